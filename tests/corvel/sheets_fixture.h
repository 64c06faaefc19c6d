/*
 * Helpers for tests of the printed sheets: a sample incoming record with a distinct value in each
 * field, insertion of records into one of three tables, the shipped templates written into the
 * program folder, and a way to read the text printed inside a sheet cell from a PDF's words.
 * SheetsFixture opens the registry database, writes the templates, loads base info and sheet fonts
 * into state, and sets up an incoming list with a tick column. add keeps the database and the list
 * in step: each call stores one record and appends its row. Any change to the settings table must
 * be followed by reloadSettings, since state holds what was loaded.
 */
#pragma once

#include "app_fixture.h"

#include "common/table/table_document.h"
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "support/pdf_words.h"
#include "templates.h"

#include <QDir>

namespace corvel_testing {

// Table names, passed to SQL through arg() rather than bound, since a table name cannot be a
// placeholder.
inline const QString kHandling = QStringLiteral("承办文件");
inline const QString kReading = QStringLiteral("传阅文件");
inline const QString kActivity = QStringLiteral("活动文件");

// A document with a value of its own in every field, so that each box of a sheet shows which it holds.
inline corvel::IncomingRecord sampleRecord(const QString& number) {
    corvel::IncomingRecord r;
    r.number = number;
    r.sender = QStringLiteral("省政府办公厅");
    r.docNumber = QStringLiteral("省办发〔2026〕7号");
    // The last two characters of the number make titles differ between records, e.g. "20260007"
    // gives a title ending in "07".
    r.title = QStringLiteral("关于做好冬季安全生产工作的通知") + number.right(2);
    r.issued = QDate(2026, 11, 2);
    r.received = QDate(2026, 11, 5);
    r.secrecy = QStringLiteral("秘密");
    r.grade = QStringLiteral("加急");
    r.copies = QStringLiteral("3");
    r.abstract = QStringLiteral("请各单位认真贯彻落实");
    r.proposal = QStringLiteral("拟请王主任阅示");
    r.instructions = QStringLiteral("同意请办公室办理");
    r.attachments = QStringLiteral("无电子文档");
    r.departments = QStringLiteral("办公室、财务科");
    r.outcome = QStringLiteral("已按要求办结");
    r.kind = QStringLiteral("通知");
    r.pages = QStringLiteral("4");
    return r;
}

// The 18 values bind by position, so their order must follow the column list. copies goes in as an
// integer through toLongLong, so non-numeric text becomes 0. The default sheetNumber is an empty
// QVariant, used for a record that has no sheet number.
inline bool storeRecord(corvel::RegistryDb& db, const QString& table, const corvel::IncomingRecord& r,
                        const QVariant& sheetNumber = {}) {
    return db.execute(QStringLiteral("insert into %1 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                                     "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,"
                                     "审核,文件等级,文件页数,打印单号) "
                                     "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                          .arg(table),
                      {r.number, r.sender, r.docNumber, r.title, r.issued, r.received, r.secrecy, r.kind,
                       r.abstract, r.proposal, r.instructions, r.departments, r.outcome,
                       r.copies.toLongLong(), r.attachments, r.grade, r.pages, sheetNumber});
}

// The shipped templates, made by their makers, in the program folder's mb.
inline void writeTemplates(const QString& programDir) {
    // ASSERT_TRUE in a void function returns at the first failure, so no later template is
    // written.
    const QDir mb(programDir + QStringLiteral("/mb"));
    ASSERT_TRUE(mb.mkpath(QStringLiteral(".")));
    // Each maker's document is saved under its own fileName, which is the name the windows load
    // from mb.
    for (const corvel_templates::TemplateMaker& maker : corvel_templates::templateMakers())
        ASSERT_TRUE(maker.make().saveFile(mb.filePath(QString::fromUtf8(maker.fileName))));
}

// Builds the template afresh instead of reading mb, so it gives the layout even after a test has
// deleted a file; an unknown name records a failure and returns an empty document.
inline common::TableDocument shippedTemplate(const QString& fileName) {
    for (const corvel_templates::TemplateMaker& maker : corvel_templates::templateMakers())
        if (QString::fromUtf8(maker.fileName) == fileName)
            return maker.make();
    ADD_FAILURE() << "no template " << fileName.toStdString();
    return {};
}

using testing_support::pdfPages;
using testing_support::PdfWord;
using testing_support::pdfWords;

// The words printed inside a cell (its merged block) of a sheet printed at full size, top to bottom,
// without spaces.
inline QString textInCell(const std::vector<PdfWord>& words, const common::TableDocument& sheet, int row,
                          int column, int page = 1) {
    // The merged block is used so a cell that spans several columns or rows is measured whole.
    const common::CellRange cell = sheet.mergedRange(row, column);
    // Sheet lengths are converted to PDF points at 254 units per inch, e.g. a 254-unit column
    // spans 72 points.
    const double pointsPerUnit = 72.0 / 254.0;
    const common::PrintSettings& print = sheet.printSettings();
    // The rectangle runs from the block's top-left corner to the top-left corner of the first row
    // and column past it, shifted by the print margins and taken at full size with no zoom.
    const QRectF rect(
        QPointF((print.marginLeft + sheet.columnLeft(cell.column)) * pointsPerUnit,
                (print.marginTop + sheet.rowTop(cell.row)) * pointsPerUnit),
        QPointF((print.marginLeft + sheet.columnLeft(cell.column + cell.columns)) * pointsPerUnit,
                (print.marginTop + sheet.rowTop(cell.row + cell.rows)) * pointsPerUnit));
    QString text;
    // A word counts when the centre of its box lies inside the rectangle, so a word straddling a
    // border goes to exactly one cell.
    for (const PdfWord& w : words)
        if (w.page == page && rect.contains(w.box.center()))
            text += w.text;
    // Spaces are dropped, so indented cell text such as four spaces plus the instructions compares
    // equal to the bare field.
    return text.remove(QLatin1Char(' '));
}

// A registry with the shipped templates, the unit's settings loaded, and an incoming list of records.
struct SheetsFixture {
    // Supplies the database, temporary folder, context and prompter used throughout.
    AppFixture f;
    corvel::AppState state;
    corvel::ListGrid list;

    // The database is opened before the templates are written and the settings are loaded, because
    // reloadSettings reads from it.
    SheetsFixture() {
        EXPECT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        writeTemplates(f.dir.path());
        reloadSettings();
        // The tick column is what tick() marks.
        list.model().setTickColumn(true);
        list.setColumns(corvel::incomingListColumns(QStringLiteral("文件摘要或要求")));
    }

    void reloadSettings() {
        EXPECT_TRUE(corvel::loadBaseInfo(f.db, state));
        EXPECT_TRUE(corvel::loadSheetFonts(f.db, state));
    }
    // The update has no where clause, so it sets the choice on every row of 基础信息; the reload makes
    // state see it.
    void setTemplateChoice(const QString& choice) {
        ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 模板选择=?"), {choice}));
        reloadSettings();
    }

    // Stores the record in its table and shows it as the next row of the list.
    corvel::IncomingRecord add(const QString& table, const QString& number) {
        // The record stored and the row shown come from the same sampleRecord, so list rows and
        // table rows match field for field.
        const corvel::IncomingRecord r = sampleRecord(number);
        EXPECT_TRUE(storeRecord(f.db, table, r));
        list.model().appendRow(corvel::incomingListRow(r));
        return r;
    }
    void tick(std::initializer_list<int> rows) {
        for (int row : rows)
            list.model().setTicked(row, true);
    }

    QString sheetNumber(const QString& table, const QString& number) {
        EXPECT_TRUE(
            f.db.query(QStringLiteral("select 打印单号 from %1 where 文件编号=?").arg(table), {number}));
        f.db.moveFirst();
        const QString value =
            f.db.atEnd() ? QStringLiteral("<none>") : f.db.readText(QStringLiteral("打印单号"));
        f.db.closeQuery();
        return value;
    }

    // The print jobs of the prompter: kind and title, in order.
    QStringList jobs() const {
        QStringList out;
        for (const testing_support::PromptCall& call : f.prompter.calls())
            if (!call.output.isEmpty())
                out << call.kind + QLatin1Char(':') + call.title;
        return out;
    }
};

} // namespace corvel_testing
