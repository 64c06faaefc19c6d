/*
 * Exercises the workbook reader and the 导入承办数据 menu action that loads Sheet1 of a chosen workbook
 * into 承办文件. readWorksheet must give the same SheetTable for .xls and .xlsx. decodeXlsReply must
 * check a reply from the .xls reading process as strictly as a file, and refuse cells beyond the
 * grid or sheets that are too large. ImportWindow drives the action: it queues the file answer,
 * then any later answers, then triggers the action. It then reads back row counts, import entries
 * in 操作日志 and stored rows. The import tests check the backup before import, the refusal of
 * duplicate numbers, that failures leave 承办文件 and the audit log unchanged, that a cancelled
 * progress writes nothing, and that the user decides when the backup fails.
 */
#include "app_fixture.h"

using testing_support::PromptCall;

#include "corvel/admin/handling_import.h"
#include "corvel/admin/workbook_formats.h"
#include "corvel/admin/workbook_sheet.h"
#include "corvel/db/audit_trail.h"

#include <QAction>
#include <QDir>

using namespace corvel;
using namespace corvel_testing;

namespace {

QString fixtureBook(const char* name) {
    // CORVEL_IMPORT_FIXTURES is a string literal joined with "/" at compile time, and the fixture
    // file name is appended to it.
    return QStringLiteral(CORVEL_IMPORT_FIXTURES "/") + QString::fromUtf8(name);
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0) {
    // The hour and minute default to 0, so at(2026, 3, 2) is midnight, the value a date-only cell
    // reads as.
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

struct ImportWindow : StartedWindow {
    ImportWindow() : StartedWindow(0) {}
    // answers: what the dialogs after the file dialog are told.
    void import(const char* name, const std::function<void()>& answers = {}) {
        // The file answer is queued first because the file dialog is the first prompt. The
        // optional answers then cover the dialogs that follow it.
        f.prompter.answerFile(fixtureBook(name));
        if (answers)
            answers();
        w->findChild<QAction*>(QStringLiteral("导入承办数据"))->trigger();
    }
    qint64 count(const QString& table) {
        // value_or(-1) makes a missing table or failed count show as -1 rather than as an empty
        // table.
        return f.db.scalarInteger(QStringLiteral("select count(*) from %1").arg(table)).value_or(-1);
    }
    qint64 imports() {
        return f.db
            .scalarInteger(QStringLiteral("select count(*) from 操作日志 where 操作=?"), {audit::kImport})
            .value_or(-1);
    }
    QString lastMessage() {
        const auto m = f.prompter.messages();
        return m.empty() ? QString() : m.back().text;
    }
    // One stored row of 承办文件 as text, fields joined by "|".
    QString stored(const QString& number) {
        // typeof(份数) is prefixed to the value, so "integer2" proves that copies are stored as an
        // integer and not as text or real. The query is closed after reading so the next query
        // starts clean.
        EXPECT_TRUE(f.db.query(
            QStringLiteral(
                "select 文件标题||'|'||发文日期||'|'||收文日期||'|'||紧急程度||'|'||审核||'|'||"
                "typeof(份数)||份数||'|'||文件等级||'|'||文件页数 as v from 承办文件 where 文件编号=?"),
            {number}));
        const QString out = f.db.readText(QStringLiteral("v"));
        f.db.closeQuery();
        return out;
    }
};

} // namespace

TEST(CorvelWorkbook, BothFormatsGiveTheSameTable) {
    for (const char* name : {"handling.xls", "handling.xlsx"}) {
        SheetTable sheet;
        ASSERT_EQ(readWorksheet(fixtureBook(name), QStringLiteral("Sheet1"), sheet), SheetReadError::None)
            << name;
        // Both formats must give 18 columns and 3 data rows. An empty cell reads as a null
        // QVariant, and a whole number reads as qint64.
        ASSERT_EQ(sheet.columns.size(), 18) << name;
        EXPECT_EQ(sheet.columns.front(), QStringLiteral("文件编号"));
        EXPECT_EQ(sheet.columns.back(), QStringLiteral("文件页数"));
        ASSERT_EQ(sheet.rows.size(), 3u) << name;
        const QVariantList& first = sheet.rows[0];
        EXPECT_EQ(first[0], QVariant(QStringLiteral("20260101"))) << name;
        EXPECT_EQ(first[3], QVariant(QStringLiteral("关于'安全生产'的通知"))) << name;
        EXPECT_EQ(first[4], QVariant(at(2026, 3, 2))) << name;
        EXPECT_EQ(first[5], QVariant(at(2026, 3, 5, 9, 30))) << name;
        EXPECT_EQ(first[13], QVariant()) << name;
        EXPECT_EQ(first[14], QVariant(qint64(2))) << name;
        EXPECT_EQ(sheet.rows[1][14], QVariant(qint64(1))) << name << ": a whole number is an integer";
        EXPECT_EQ(first[17], QVariant(qint64(12))) << name;
    }
}

TEST(CorvelWorkbook, TheXlsxReaderTakesWhatOtherProgramsWrite) {
    SheetTable sheet;
    ASSERT_EQ(readWorksheet(fixtureBook("handmade.xlsx"), QStringLiteral("Sheet1"), sheet),
              SheetReadError::None);
    // A column without a header text is named F plus its 1-based position, e.g. the fifth column
    // becomes "F5".
    EXPECT_EQ(sheet.columns,
              (QStringList{QStringLiteral("文件编号"), QStringLiteral("文件标题"), QStringLiteral("收文日期"),
                           QStringLiteral("份数"), QStringLiteral("F5"), QStringLiteral("说明")}));
    ASSERT_EQ(sheet.rows.size(), 2u) << "the empty row is left out";
    EXPECT_EQ(sheet.rows[0], (QVariantList{QStringLiteral("20260201"), QStringLiteral("内联文字"),
                                           at(2027, 3, 2), qint64(2), QVariant(), qint64(1)}));
    EXPECT_EQ(sheet.rows[1],
              (QVariantList{qint64(20260202), QVariant(), at(2027, 3, 2, 12), 2.5, QVariant(), QVariant()}));
    // A text file named .xls and a missing file both give Unreadable, while a workbook without
    // Sheet1 gives NoSuchSheet. The same sheet object is reused for every case.
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("text.xls")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("文件编号\t标题\n");
    text.close();
    for (const auto& [path, error] :
         {std::pair{fixtureBook("no_sheet1.xls"), SheetReadError::NoSuchSheet},
          std::pair{fixtureBook("no_sheet1.xlsx"), SheetReadError::NoSuchSheet},
          std::pair{text.fileName(), SheetReadError::Unreadable},
          std::pair{dir.filePath(QStringLiteral("missing.xlsx")), SheetReadError::Unreadable}})
        EXPECT_EQ(readWorksheet(path, QStringLiteral("Sheet1"), sheet), error) << path.toStdString();
}

TEST(CorvelWorkbook, CellsBeyondTheGridAreRefusedAndOneFarCellStaysOneCell) {
    // Every refused workbook must leave sheet.rows empty, so no partial table survives an error.
    const std::pair<const char*, SheetReadError> cases[] = {
        {"beyond_row.xlsx", SheetReadError::BeyondGrid},
        {"beyond_last_row.xlsx", SheetReadError::BeyondGrid},
        {"beyond_column.xlsx", SheetReadError::BeyondGrid},
        {"beyond_int_column.xlsx", SheetReadError::BeyondGrid},
        {"beyond_next_column.xlsx", SheetReadError::BeyondGrid},
        {"wide_rows.xlsx", SheetReadError::TooLarge},
        {"cut_short.xlsx", SheetReadError::Unreadable},
    };
    for (const auto& [name, error] : cases) {
        SheetTable sheet;
        EXPECT_EQ(readWorksheet(fixtureBook(name), QStringLiteral("Sheet1"), sheet), error) << name;
        EXPECT_TRUE(sheet.rows.empty()) << name;
    }
    SheetTable sheet;
    ASSERT_EQ(readWorksheet(fixtureBook("last_cell.xlsx"), QStringLiteral("Sheet1"), sheet),
              SheetReadError::None);
    // One cell in the last column yields all 16384 columns. The row is padded with null values up
    // to that cell, which holds 7.
    ASSERT_EQ(sheet.columns.size(), 16384);
    EXPECT_EQ(sheet.columns.front(), QStringLiteral("文件编号"));
    EXPECT_EQ(sheet.columns.back(), QStringLiteral("F16384"));
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].front(), QVariant());
    EXPECT_EQ(sheet.rows[0].back(), QVariant(qint64(7)));
}

TEST(CorvelWorkbook, TheXlsReadersReplyIsCheckedAsAFileWouldBe) {
    using namespace corvel::workbook;
    // A reply built by hand: a header carrying the error code, then cells given as row, column,
    // kind and value. Row 0 is the header line, so cells[1] to cells[3] are row 1's values, and
    // the DateText value is parsed into a QDateTime.
    QByteArray good = xlsReplyHeader(SheetReadError::None);
    appendXlsCell(good, 0, 0, XlsValueKind::Text, QStringLiteral("文件编号"));
    appendXlsCell(good, 1, 0, XlsValueKind::Integer, qint64(20260101));
    appendXlsCell(good, 1, 1, XlsValueKind::DateText, QStringLiteral("2026-03-02 13:45:00"));
    appendXlsCell(good, 1, 2, XlsValueKind::Number, 2.5);
    SheetCells cells;
    ASSERT_EQ(decodeXlsReply(good, cells), SheetReadError::None);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].value, QVariant(qint64(20260101)));
    EXPECT_EQ(cells[2].value, QVariant(at(2026, 3, 2, 13, 45)));
    EXPECT_EQ(cells[3].value, QVariant(2.5));

    QByteArray beyond = xlsReplyHeader(SheetReadError::None);
    // Row index kSheetRowLimit lies just past the allowed rows, so the reply must be refused as
    // BeyondGrid.
    appendXlsCell(beyond, kSheetRowLimit, 0, XlsValueKind::Integer, qint64(1));
    QByteArray unknownKind = xlsReplyHeader(SheetReadError::None);
    appendXlsCell(unknownKind, 0, 0, XlsValueKind::Integer, qint64(1));
    // The byte nine from the end, just before the integer cell's last eight bytes, is set to 9,
    // which gives that cell a kind the decoder must reject.
    unknownKind[unknownKind.size() - 9] = char(9);
    // In order: an empty reply, a replaced four-byte start, a reply cut by 3 bytes, an unknown
    // kind, and a row beyond the grid. Then a header that reports NoSuchSheet, which is passed
    // through, and an unknown error code 77, which becomes Unreadable.
    const std::pair<QByteArray, SheetReadError> cases[] = {
        {QByteArray(), SheetReadError::Unreadable},
        {QByteArray("XLS0") + good.mid(4), SheetReadError::Unreadable},
        {good.chopped(3), SheetReadError::Unreadable},
        {unknownKind, SheetReadError::Unreadable},
        {beyond, SheetReadError::BeyondGrid},
        {xlsReplyHeader(SheetReadError::NoSuchSheet), SheetReadError::NoSuchSheet},
        {xlsReplyHeader(SheetReadError(77)), SheetReadError::Unreadable},
    };
    for (const auto& [reply, error] : cases) {
        SheetCells none;
        EXPECT_EQ(decodeXlsReply(reply, none), error) << reply.toHex().toStdString();
    }

    // A damaged .xls is refused by the reading process, and this one goes on.
    QTemporaryDir dir;
    QFile damaged(dir.filePath(QStringLiteral("damaged.xls")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    QFile sound(fixtureBook("handling.xls"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    QByteArray bytes = sound.readAll();
    // The first 512 bytes are kept and every seventh byte after them is set to 0xff. Only some
    // error is required, not a particular one.
    for (qsizetype i = 512; i < bytes.size(); i += 7)
        bytes[i] = char(0xff);
    damaged.write(bytes);
    damaged.close();
    SheetTable sheet;
    EXPECT_NE(readWorksheet(damaged.fileName(), QStringLiteral("Sheet1"), sheet), SheetReadError::None);
}

TEST(CorvelImport, TheMenuImportsEitherFormatAfterABackup) {
    for (const char* name : {"handling.xls", "handling.xlsx"}) {
        ImportWindow t;
        t.import(name);
        // The first prompt is the file dialog, and its filter text is recorded as the title.
        const PromptCall& open = t.f.prompter.calls().front();
        EXPECT_EQ(open.kind, QStringLiteral("openFile"));
        EXPECT_EQ(open.title, QStringLiteral("Excel文档 (*.xls *.xlsx);;所有文件 (*)"));
        ASSERT_EQ(t.f.prompter.messages().size(), 1u) << name;
        EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("承办数据导入成功！"));
        EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("信息："));
        EXPECT_EQ(t.f.prompter.messages()[0].icon, common::MessageIcon::None);
        EXPECT_EQ(t.count(QStringLiteral("承办文件")), 3);
        // The stored row shows that date cells keep their times and that text with a quote is
        // stored literally.
        EXPECT_EQ(
            t.stored(QStringLiteral("20260101")),
            QStringLiteral(
                "关于'安全生产'的通知|2026-03-02 00:00:00|2026-03-05 09:30:00|通知|a.pdf|integer2|特急|12"))
            << name;
        EXPECT_EQ(t.stored(QStringLiteral("20260102")).section(QLatin1Char('|'), 0, 0),
                  QStringLiteral("完成率100%的报告"));
        EXPECT_EQ(QDir(t.f.file(QStringLiteral("backup"))).entryList(QDir::Files).size(), 1) << name;
        EXPECT_FALSE(t.f.prompter.calls().size() > 2) << "no progress window for a few rows";
        EXPECT_EQ(t.imports(), 1) << name;

        t.f.prompter.clear();
        // Importing the same workbook again is refused on the first number that already exists,
        // with a warning, and the count stays at 3.
        t.import(name);
        EXPECT_EQ(t.lastMessage(), QStringLiteral("编号“20260101”的承办件已经登记，承办数据没有导入。"));
        EXPECT_EQ(t.f.prompter.messages().back().icon, common::MessageIcon::Warning);
        EXPECT_EQ(t.count(QStringLiteral("承办文件")), 3);
    }
}

TEST(CorvelImport, FailuresImportNothingAndSaySo) {
    struct Case {
        const char* file;
        const char* message;
        common::MessageIcon icon;
        // Before the import the test itself creates cbtemp empty at 650, so -1 is compared with 0
        // at 657.
        qint64 scratchRows; // -1: cbtemp stays as before
    };
    const Case cases[] = {
        {"no_sheet1.xls", "承办数据导入失败了！", common::MessageIcon::Critical, -1},
        {"no_sheet1.xlsx", "承办数据导入失败了！", common::MessageIcon::Critical, -1},
        {"missing_column.xlsx", "数据已经导入，但未能复制到承办文件表中", common::MessageIcon::None, 3},
        {"bad_copies.xls", "数据已经导入，但未能复制到承办文件表中", common::MessageIcon::None, 1},
        {"twice.xls", "表格中编号“20260401”出现了不止一次，承办数据没有导入。", common::MessageIcon::Warning,
         2},
    };
    for (const Case& c : cases) {
        ImportWindow t;
        // Each case starts with an empty cbtemp and one existing document, 20250001. After the
        // failure 承办文件 must still hold only that row, and no import entry may be logged.
        ASSERT_TRUE(t.f.db.execute(QStringLiteral("create table cbtemp (x)")));
        ASSERT_TRUE(t.f.db.execute(QStringLiteral("insert into 承办文件(文件编号) values ('20250001')")));
        t.import(c.file);
        ASSERT_EQ(t.f.prompter.messages().size(), 1u) << c.file;
        EXPECT_EQ(t.lastMessage(), QString::fromUtf8(c.message)) << c.file;
        EXPECT_EQ(t.f.prompter.messages().back().icon, c.icon) << c.file;
        EXPECT_EQ(t.count(QStringLiteral("承办文件")), 1) << c.file;
        EXPECT_EQ(t.count(QStringLiteral("cbtemp")), c.scratchRows < 0 ? 0 : c.scratchRows) << c.file;
        EXPECT_EQ(t.imports(), 0) << c.file;
    }
    ImportWindow t;
    // An empty file answer stands for a cancelled file dialog. No message follows and no backup
    // folder is made, so the backup happens only after a file is chosen.
    t.f.prompter.answerFile(QString());
    t.w->findChild<QAction*>(QStringLiteral("导入承办数据"))->trigger();
    EXPECT_TRUE(t.f.prompter.messages().empty());
    EXPECT_FALSE(QDir(t.f.file(QStringLiteral("backup"))).exists());
}

TEST(CorvelImport, ASheetBeyondTheGridOrTooLargeIsRefusedWithItsPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"beyond_row.xlsx",
         "“%1”中有超出工作表范围（1048576行、16384列）的单元格，文件已损坏，承办数据没有导入。"},
        {"wide_rows.xlsx", "“%1”的工作表太大（超过2000000个单元格），承办数据没有导入。"},
    };
    for (const auto& [name, message] : cases) {
        ImportWindow t;
        t.import(name);
        ASSERT_EQ(t.f.prompter.messages().size(), 1u) << name;
        // The message template takes the full path of the chosen workbook, and a file that is
        // beyond the grid and one that is too large get different texts.
        EXPECT_EQ(t.lastMessage(), QString::fromUtf8(message).arg(fixtureBook(name))) << name;
        EXPECT_EQ(t.f.prompter.messages().back().title, QStringLiteral("温馨提示"));
        EXPECT_EQ(t.f.prompter.messages().back().icon, common::MessageIcon::Warning);
        EXPECT_EQ(t.count(QStringLiteral("承办文件")), 0) << name;
        EXPECT_EQ(t.imports(), 0) << name;
    }
}

TEST(CorvelImport, ALongImportShowsProgressAndACancelWritesNothing) {
    ImportWindow t;
    t.f.prompter.cancelProgressAt(200);
    t.import("many_rows.xlsx");
    EXPECT_EQ(t.lastMessage(), QStringLiteral("承办数据导入已取消，没有导入任何数据。"));
    EXPECT_EQ(t.count(QStringLiteral("承办文件")), 0);
    // An empty optional means the count query failed, so a cancelled import leaves no cbtemp table
    // behind.
    EXPECT_FALSE(t.f.db.scalarInteger(QStringLiteral("select count(*) from cbtemp")))
        << "no scratch table either";
    const auto progress =
        std::find_if(t.f.prompter.calls().begin(), t.f.prompter.calls().end(),
                     [](const PromptCall& c) { return c.kind == QStringLiteral("progress"); });
    ASSERT_NE(progress, t.f.prompter.calls().end());
    EXPECT_EQ(progress->text, QStringLiteral("正在导入承办数据……"));

    // The second run of the same workbook must import all 400 rows, so the cancelled run left
    // nothing that blocks it.
    t.import("many_rows.xlsx");
    EXPECT_EQ(t.lastMessage(), QStringLiteral("承办数据导入成功！"));
    EXPECT_EQ(t.count(QStringLiteral("承办文件")), 400);
}

TEST(CorvelImport, WithoutABackupTheUserDecides) {
    ImportWindow t;
    // A plain file named backup makes the backup fail. The queued No then stops the import with
    // 承办文件 still empty, and the queued Yes lets the import run.
    QFile blocker(t.f.file(QStringLiteral("backup")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.import("handling.xls", [&t] { t.f.prompter.answerNo(); });
    EXPECT_EQ(t.f.prompter.calls().back().text,
              QStringLiteral("导入前的数据备份没有成功，仍要导入承办数据吗？"));
    EXPECT_EQ(t.count(QStringLiteral("承办文件")), 0);
    t.import("handling.xls", [&t] { t.f.prompter.answerYes(); });
    EXPECT_EQ(t.lastMessage(), QStringLiteral("承办数据导入成功！"));
    EXPECT_EQ(t.count(QStringLiteral("承办文件")), 3);
}
