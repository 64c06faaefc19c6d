/*
 * Tests, through the editor fixture, how the program opens a .zdb database as a table and writes
 * grid edits back into it. In the open view, records sit below a bold header row of field names
 * and each edit is written at once. In edit mode there is no header and the grid is stored only on
 * leaving, after which a new table takes its place. The tests build databases with ZdbFile and
 * work on them through raw SQLite connections to block writes, damage pages, log updates with a
 * trigger or add many records. They cover passwords, refusals with their exact messages, and the
 * rule that rows and columns stay tied to their records and fields.
 */
#include "common/zdb/zdb_file.h"
#include "editor_fixture.h"
#include "telmiro/database/database_link.h"
#include "telmiro/editor/database_commands.h"

// The macro has to be defined before the header is included to have any effect on it.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QFile>

using namespace telmiro_testing;
using common::CellRange;
using common::ZdbFile;

namespace {

const QString kOnDatabase = QStringLiteral("数据提供者 = 数据库提供者1");

class DatabaseViewTest : public EditorFixture {
protected:
    // 编号 (整数型), 名称 (文本型), 照片 (字节集型) with two records.
    QString makeDatabase(const QString& name, const QString& password = {}) {
        ZdbFile zdb;
        EXPECT_EQ(zdb.create(file(name),
                             {{QStringLiteral("编号"), common::ZdbInteger, 0},
                              {QStringLiteral("名称"), common::ZdbText, 20},
                              {QStringLiteral("照片"), common::ZdbBytes, 0}},
                             password),
                  common::ZdbError::None);
        // Only fields 1 and 2 are given values, so 照片 is left empty in both records.
        EXPECT_TRUE(zdb.appendRecords({1, 2}, {{"1", "甲"}, {"2", "乙"}}));
        return file(name);
    }
    QList<QStringList> records(const QString& path, const QString& password = {}) {
        ZdbFile zdb;
        EXPECT_EQ(zdb.open(path, password), common::ZdbError::None);
        // A failed read yields an empty list, which never equals the records expected.
        return zdb.readRecords({1, 2}).value_or(QList<QStringList>{});
    }
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 1; c <= doc().columnCount(); ++c)
            texts << doc().text(r, c);
        return texts;
    }
    // The answers are queued before the menu command runs, because the command asks for the file
    // and any passwords while it runs.
    void openThroughMenu(const QString& path, const QStringList& passwords = {}) {
        prompter.answerFile(path);
        for (const QString& password : passwords)
            prompter.answerText(password);
        trigger(QStringLiteral("用Telmiro打开数据库"));
    }
    void editThroughMenu(const QString& path) {
        prompter.answerFile(path);
        trigger(QStringLiteral("用Telmiro修改数据库"));
    }
    // Neither edited nor shown: the message, and an untitled table off the database.
    void expectRefusedBothWays(const QString& path, const QString& message) {
        editThroughMenu(path);
        openThroughMenu(path);
        ASSERT_EQ(prompter.messages().size(), 2u);
        for (const auto& shown : prompter.messages()) {
            EXPECT_EQ(shown.text, message);
            EXPECT_EQ(shown.title, QStringLiteral("错误"));
        }
        EXPECT_FALSE(window->state().inDatabaseMode());
        EXPECT_FALSE(window->state().onDatabaseProvider());
        EXPECT_FALSE(window->database().isBound());
        // 25 rows and the untitled name mark the fresh table that stays after a refusal.
        EXPECT_EQ(doc().rowCount(), 25);
        EXPECT_EQ(title(), kUntitled);
    }
};

TEST_F(DatabaseViewTest, OpenShowsRecordsBelowABoldFrozenHeaderAndWritesEditsBack) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    openThroughMenu(path);
    // The bytes field 照片 is not shown, so two columns remain: a header row plus two records.
    ASSERT_EQ(doc().columnCount(), 2);
    ASSERT_EQ(doc().rowCount(), 3);
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
    EXPECT_EQ(row(3), (QStringList{"2", "乙"}));
    EXPECT_EQ(doc().headerRows(), 1);
    // Bit 1 of the font attributes marks the header row bold, and the record rows are not bold.
    EXPECT_EQ(doc().format(1, 2).fontAttributes & 1, 1);
    EXPECT_EQ(doc().format(2, 2).fontAttributes & 1, 0);
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(pane(1, 0), kOnDatabase);
    EXPECT_FALSE(window->state().modified);
    EXPECT_TRUE(window->state().onDatabaseProvider());
    EXPECT_FALSE(window->state().inDatabaseMode());

    grid().setCellText(3, 2, QStringLiteral("丙"));
    // The edit reaches the database as soon as it is made, and the table stays unmodified.
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "丙"}}));
    EXPECT_FALSE(window->state().modified);
    // A row added at the end becomes a record.
    window->session().edit(telmiro::Snapshot::Before, [&] { doc().insertRows(doc().rowCount() + 1); });
    EXPECT_EQ(records(path).size(), 3);
    // The left button makes the cursor row the current record.
    const QRect cell = grid().cellRect(3, 1);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    // Grid row 3 is record 2 because the header takes row 1.
    EXPECT_EQ(window->database().current().currentRecord(), 2);
}

TEST_F(DatabaseViewTest, ATableOpenedAfterADatabaseShowsTheGeneralProvider) {
    ASSERT_TRUE(doc().saveFile(file(QStringLiteral("t.grd"))));
    openThroughMenu(makeDatabase(QStringLiteral("a.zdb")));
    ASSERT_EQ(pane(1, 0), kOnDatabase);
    ASSERT_TRUE(window->session().openTableFile(file(QStringLiteral("t.grd"))));
    EXPECT_FALSE(window->state().onDatabaseProvider());
    EXPECT_EQ(pane(1, 0), QStringLiteral("数据提供者 = 通用提供者1"));
}

TEST_F(DatabaseViewTest, EncryptedDatabaseAsksThreeTimesAtMost) {
    const QString path = makeDatabase(QStringLiteral("e.zdb"), QStringLiteral("口令"));
    // The first, wrong password is asked again, and the second opens the file.
    openThroughMenu(path, {QStringLiteral("错"), QStringLiteral("口令")});
    EXPECT_EQ(row(2), (QStringList{"1", "甲"}));
    EXPECT_EQ(window->database().password(), QStringLiteral("口令"));

    window->resetToNewTable();
    prompter.clear();
    openThroughMenu(path, {QStringLiteral("错"), QStringLiteral("错"), QStringLiteral("错")});
    int asked = 0;
    for (const auto& call : prompter.calls())
        asked += call.kind == QStringLiteral("password") && call.title == QStringLiteral("密码输入");
    // Only the password prompts with that title are counted. Three wrong answers end the asking
    // with one message.
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, telmiro::kWrongPasswordMessage);
    EXPECT_EQ(doc().rowCount(), 25);
    EXPECT_EQ(title(), kUntitled);
}

TEST_F(DatabaseViewTest, EditModeStoresTheGridOnLeaving) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    editThroughMenu(path);
    EXPECT_TRUE(window->state().inDatabaseMode());
    EXPECT_FALSE(window->state().onDatabaseProvider());
    EXPECT_EQ(pane(1, 0), kOnDatabase);
    EXPECT_EQ(title(), titled(path));
    // Edit mode has no header row, so two records give two rows.
    ASSERT_EQ(doc().rowCount(), 2);
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
    grid().setCellText(2, 2, QStringLiteral("改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "乙"}})); // not before leaving
    window->session().edit(telmiro::Snapshot::Before, [&] {
        doc().insertRows(3);
        doc().setText(3, 1, QStringLiteral("3"));
    });

    trigger(QStringLiteral("退出数据库修改"));
    // The row inserted above becomes a third record, its 名称 an empty text.
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "改"}, {"3", ""}}));
    EXPECT_FALSE(window->state().inDatabaseMode());
    EXPECT_EQ(doc().rowCount(), 25);
    // Leaving edit mode puts a new 25 × 8 table in place of the records.
    EXPECT_EQ(doc().columnCount(), 8);
    EXPECT_EQ(title(), kUntitled);
    EXPECT_EQ(pane(1, 0), QStringLiteral("数据提供者 = 通用提供者1"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 25"));
    // The new table leaves no trace in the database.
    edit(1, 1, QStringLiteral("表格"));
    EXPECT_EQ(records(path).size(), 3);
    // Clears the unsaved flag that the edit of the new table set.
    window->state().modified = false;
}

TEST_F(DatabaseViewTest, AFailedWriteBackKeepsTheGridAndTheDatabase) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    editThroughMenu(path);
    grid().setCellText(1, 2, QStringLiteral("改"));
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &blocker), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the program's write from getting
    // through.
    ASSERT_EQ(sqlite3_exec(blocker, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    trigger(QStringLiteral("退出数据库修改"));
    // The lock is released only after the attempt, so the second exit below can write.
    sqlite3_exec(blocker, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("写入数据库失败，数据库保持原样！"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(window->state().inDatabaseMode());
    EXPECT_EQ(doc().text(1, 2), QStringLiteral("改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "乙"}}));
    trigger(QStringLiteral("退出数据库修改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "改"}, {"2", "乙"}}));
}

// Records written back are logged by a trigger, so a test sees which ones were touched.
QString makeLoggedDatabase(const QString& path) {
    ZdbFile zdb;
    EXPECT_EQ(zdb.create(path, {{QStringLiteral("编号"), common::ZdbInteger, 0},
                                {QStringLiteral("名称"), common::ZdbText, 0},
                                {QStringLiteral("备注"), common::ZdbMemo, 0}}),
              common::ZdbError::None);
    EXPECT_TRUE(
        zdb.appendRecords({1, 2, 3}, {{"1", "甲", ""}, {"2", "", ""}, {"3", "乙丙", "注"}, {"4", "", ""}}));
    zdb.close();
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // zdb_records holds the records, and the trigger logs the rowid of each update into written.
    EXPECT_EQ(sqlite3_exec(db,
                           "create table written(record integer);"
                           "create trigger log_update after update on zdb_records "
                           "begin insert into written values(new.rowid); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

// The numbers of the records written, in order, and then of those whose 名称 is NULL.
QString writtenAndNull(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QStringList parts;
    for (const char* sql : {"select record from written order by rowid",
                            "select rowid from zdb_records where 名称 is null order by rowid"}) {
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &select, nullptr), SQLITE_OK);
        QStringList numbers;
        while (sqlite3_step(select) == SQLITE_ROW)
            numbers << QString::number(sqlite3_column_int64(select, 0));
        sqlite3_finalize(select);
        parts << numbers.join(QLatin1Char(','));
    }
    sqlite3_close(db);
    // For example "1,2/1,4": records 1 and 2 were written, and records 1 and 4 have a NULL 名称.
    return parts.join(QLatin1Char('/'));
}

// Only fields whose text changed are written, whether Chinese, empty or NULL before; an empty text
// becomes NULL.
TEST_F(DatabaseViewTest, WritesBackExactlyTheRecordsThatChanged) {
    for (const bool editMode : {true, false}) {
        const QString path =
            makeLoggedDatabase(file(editMode ? QStringLiteral("edit.zdb") : QStringLiteral("open.zdb")));
        editMode ? editThroughMenu(path) : openThroughMenu(path);
        // In the open view the header takes row 1, so the first record is in row 2.
        const int first = editMode ? 1 : 2;
        grid().setCellText(first, 2, QString());                  // 甲 → empty
        grid().setCellText(first + 1, 2, QStringLiteral("丁"));   // NULL → 丁
        grid().setCellText(first + 2, 2, QStringLiteral("乙丙")); // the same text
        grid().setCellText(first + 3, 3, QString());              // NULL stays empty
        if (editMode) {
            EXPECT_EQ(writtenAndNull(path), QStringLiteral("/2,4")) << "nothing before leaving";
            trigger(QStringLiteral("退出数据库修改"));
        }
        // Record 1 (甲 to empty, now NULL) and record 2 (NULL to 丁) are written. Record 3 keeps its
        // text and record 4 stays empty over NULL, so neither is written.
        EXPECT_EQ(writtenAndNull(path), QStringLiteral("1,2/1,4")) << editMode;
        ZdbFile zdb;
        ASSERT_EQ(zdb.open(path), common::ZdbError::None);
        EXPECT_EQ(zdb.readRecords({1, 2, 3}).value_or(QList<QStringList>{}),
                  (QList<QStringList>{{"1", "", ""}, {"2", "丁", ""}, {"3", "乙丙", "注"}, {"4", "", ""}}))
            << editMode;
    }
}

// A file whose structure reads well but whose records do not is refused, so that no grid with part of
// its records could be written back over them.
TEST_F(DatabaseViewTest, UnreadableRecordsAreRefusedAndTheFileLeftAlone) {
    const QString path = file(QStringLiteral("damaged.zdb"));
    {
        ZdbFile zdb;
        ASSERT_EQ(zdb.create(path, {{QStringLiteral("名称"), common::ZdbText, 0}}), common::ZdbError::None);
        QList<QStringList> records;
        for (int r = 0; r < 400; ++r)
            records.append({QStringLiteral("记录").repeated(20) + QString::number(r)});
        ASSERT_TRUE(zdb.appendRecords({1}, records));
    }
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    const QByteArray header = damaged.read(18);
    // The page size is the big-endian 16-bit value at offset 16 of the SQLite file header.
    const int pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
    ASSERT_GT(damaged.size(), 4 * pageSize);
    damaged.seek(damaged.size() - pageSize);
    // Only the last page is overwritten with 0xff, so the first pages and the structure still
    // read.
    damaged.write(QByteArray(pageSize, '\xff'));
    damaged.seek(0);
    // The whole damaged file is kept so that any later write to it can be detected.
    const QByteArray before = damaged.readAll();
    damaged.close();

    expectRefusedBothWays(path, QStringLiteral("文件不是数据库文件或已损坏，无法打开！"));
    // Leaving edit mode when it was never entered must not touch the file either.
    trigger(QStringLiteral("退出数据库修改"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), before);
}

TEST_F(DatabaseViewTest, DroppedAndNamedFilesAndHostileOnes) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    window->openDroppedFiles({path});
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
    EXPECT_EQ(title(), titled(path));

    QFile junk(file(QStringLiteral("junk.zdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The explicit length keeps the NUL after the SQLite header text, which would otherwise end
    // the string.
    junk.write(QByteArray("SQLite format 3\0garbage that is no database at all", 48).repeated(40));
    junk.close();
    window->openDroppedFiles({junk.fileName()});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("文件不是数据库文件或已损坏，无法打开！"));
    // The refused drop leaves the database shown before in the grid.
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
}

TEST_F(DatabaseViewTest, ANamedDatabaseShowsItsRecordsWithoutHeader) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    // A file named at start opens as in edit mode, with the records and no header row.
    window->start({path});
    EXPECT_EQ(pane(1, 0), kOnDatabase);
    ASSERT_EQ(doc().rowCount(), 2);
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
    EXPECT_EQ(doc().headerRows(), 0);
    // A missing named file leaves the grid as it was.
    window->start({file(QStringLiteral("missing.zdb"))});
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
}

} // namespace

TEST_F(DatabaseViewTest, MoreRecordsThanATableHoldsAreRefusedAsSuch) {
    const QString path = file(QStringLiteral("large.zdb"));
    {
        ZdbFile zdb;
        ASSERT_EQ(zdb.create(path, {{QStringLiteral("编号"), common::ZdbInteger, 0}}),
                  common::ZdbError::None);
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    // A recursive query inserts kMaxRows + 1 records, one more than a table can hold.
    const QByteArray fill =
        QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where "
                       "i < %1) insert into zdb_records select i from n")
            .arg(common::kMaxRows + 1)
            .toUtf8();
    EXPECT_EQ(sqlite3_exec(raw, fill.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    expectRefusedBothWays(path, QStringLiteral("数据库的记录多于表格能容纳的1000000行，无法打开！"));
}

// Rows keep their records and columns their fields: commands that would move them are refused, inserted
// rows become records at the end, and fields are found by the names in the header row.
TEST_F(DatabaseViewTest, RecordsAndFieldsNeverShiftUnderTheirRows) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    {
        ZdbFile zdb;
        ASSERT_EQ(zdb.open(path), common::ZdbError::None);
        ASSERT_TRUE(zdb.appendRecords({1, 2}, {{"3", "丙"}}));
    }
    const QList<QStringList> original{{"1", "甲"}, {"2", "乙"}, {"3", "丙"}};
    openThroughMenu(path);
    struct Refusal {
        const char* item;
        CellRange selection;
        QString message;
    };
    // Selections are given as row, column, row count and column count. The second one lies on the
    // header row.
    const Refusal refusals[] = {
        {"删除行", {3, 1, 1, 1}, QStringLiteral("数据库不能删除行,记录请在数据库中删除!")},
        {"删除行", {1, 1, 1, 2}, QStringLiteral("数据库不能删除行,记录请在数据库中删除!")}, // the header row
        {"前插入列", {2, 1, 1, 1}, QStringLiteral("数据库不能插入列,请先修改数据库结构!")},
        {"后插入列", {2, 2, 1, 1}, QStringLiteral("数据库不能插入列,请先修改数据库结构!")},
        {"删除列", {2, 1, 1, 1}, QStringLiteral("数据库不能删除列,请先修改数据库结构!")},
    };
    for (const Refusal& r : refusals) {
        grid().setSelection(r.selection);
        trigger(QString::fromUtf8(r.item));
        EXPECT_EQ(prompter.messages().back().text, r.message) << r.item;
        EXPECT_EQ(records(path), original) << r.item;
        // A header row and three records make four rows, and none of the refused commands may
        // change that.
        EXPECT_EQ(doc().rowCount(), 4) << r.item;
        EXPECT_EQ(doc().columnCount(), 2) << r.item;
    }

    // 前插入行 in the middle: a new record at the end; undone, the grid loses the row again.
    grid().setCursorCell(2, 2);
    trigger(QStringLiteral("前插入行"));
    // The new row goes to the end, row 5, not above the cursor.
    EXPECT_EQ(grid().cursorRow(), 5);
    grid().setCellText(5, 2, QStringLiteral("丁"));
    // The fourth record gets 丁 and an empty 编号, and the first three are untouched.
    EXPECT_EQ(records(path).value(3), (QStringList{"", "丁"}));
    EXPECT_EQ(records(path).mid(0, 3), original);

    // Columns moved under their names are written by name.
    window->session().edit(telmiro::Snapshot::Before, [&] {
        for (int r = 1; r <= doc().rowCount(); ++r) {
            const QString first = doc().text(r, 1);
            doc().setText(r, 1, doc().text(r, 2));
            doc().setText(r, 2, first);
        }
        doc().setText(3, 1, QStringLiteral("乙改"));
    });
    // 乙改 lands in column 1, now headed 名称, and is written to 名称 of record 2.
    EXPECT_EQ(records(path).value(1), (QStringList{"2", "乙改"}));
    EXPECT_EQ(records(path).value(0), (QStringList{"1", "甲"}));

    // A header that no longer names a field: nothing is written, and the user is told.
    grid().setCellText(1, 1, QStringLiteral("别名"));
    grid().setCellText(2, 1, QStringLiteral("甲改"));
    // Pending events are processed before the database and the message are checked.
    QApplication::processEvents();
    EXPECT_EQ(records(path).value(0), (QStringList{"1", "甲"}));
    EXPECT_EQ(prompter.messages().back().text, QStringLiteral("写入数据库失败！"));
}

TEST_F(DatabaseViewTest, EditModeKeepsRecordsInPlace) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    editThroughMenu(path);
    grid().setCursorCell(1, 1);
    trigger(QStringLiteral("删除行"));
    EXPECT_EQ(prompter.messages().back().text, QStringLiteral("数据库不能删除行,记录请在数据库中删除!"));
    trigger(QStringLiteral("前插入行"));
    // In edit mode there is no header, so the inserted row goes to the end, row 3.
    EXPECT_EQ(grid().cursorRow(), 3);
    grid().setCellText(3, 2, QStringLiteral("丙"));
    trigger(QStringLiteral("退出数据库修改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "乙"}, {"", "丙"}}));
}
