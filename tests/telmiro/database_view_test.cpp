#include "common/zdb/zdb_file.h"
#include "editor_fixture.h"
#include "telmiro/editor/database_commands.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>

using namespace telmiro_testing;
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
        EXPECT_TRUE(zdb.appendRecords({1, 2}, {{"1", "甲"}, {"2", "乙"}}));
        return file(name);
    }
    QList<QStringList> records(const QString& path, const QString& password = {}) {
        ZdbFile zdb;
        EXPECT_EQ(zdb.open(path, password), common::ZdbError::None);
        return zdb.readRecords({1, 2}).value_or(QList<QStringList>{});
    }
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 1; c <= doc().columnCount(); ++c)
            texts << doc().text(r, c);
        return texts;
    }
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
};

TEST_F(DatabaseViewTest, OpenShowsRecordsBelowABoldFrozenHeaderAndWritesEditsBack) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    openThroughMenu(path);
    ASSERT_EQ(doc().columnCount(), 2);
    ASSERT_EQ(doc().rowCount(), 3);
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
    EXPECT_EQ(row(3), (QStringList{"2", "乙"}));
    EXPECT_EQ(doc().headerRows(), 1);
    EXPECT_EQ(doc().format(1, 2).fontAttributes & 1, 1);
    EXPECT_EQ(doc().format(2, 2).fontAttributes & 1, 0);
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(pane(1, 0), kOnDatabase);
    EXPECT_FALSE(window->state().modified);
    EXPECT_TRUE(window->state().onDatabaseProvider());
    EXPECT_FALSE(window->state().inDatabaseMode());

    grid().setCellText(3, 2, QStringLiteral("丙"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "丙"}}));
    EXPECT_FALSE(window->state().modified);
    // A row added at the end becomes a record.
    window->session().edit(telmiro::Snapshot::Before, [&] { doc().insertRows(doc().rowCount() + 1); });
    EXPECT_EQ(records(path).size(), 3);
    // The left button makes the cursor row the current record.
    const QRect cell = grid().cellRect(3, 1);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(window->database().current().currentRecord(), 2);
}

TEST_F(DatabaseViewTest, EncryptedDatabaseAsksThreeTimesAtMost) {
    const QString path = makeDatabase(QStringLiteral("e.zdb"), QStringLiteral("口令"));
    openThroughMenu(path, {QStringLiteral("错"), QStringLiteral("口令")});
    EXPECT_EQ(row(2), (QStringList{"1", "甲"}));
    EXPECT_EQ(window->database().password(), QStringLiteral("口令"));

    window->resetToNewTable();
    prompter.clear();
    openThroughMenu(path, {QStringLiteral("错"), QStringLiteral("错"), QStringLiteral("错")});
    int asked = 0;
    for (const auto& call : prompter.calls())
        asked += call.kind == QStringLiteral("password") && call.title == QStringLiteral("密码输入");
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(prompter.messages().empty());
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
    ASSERT_EQ(doc().rowCount(), 2);
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
    grid().setCellText(2, 2, QStringLiteral("改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "乙"}})); // not before leaving
    window->session().edit(telmiro::Snapshot::Before, [&] {
        doc().insertRows(3);
        doc().setText(3, 1, QStringLiteral("3"));
    });

    trigger(QStringLiteral("退出数据库修改"));
    EXPECT_EQ(records(path), (QList<QStringList>{{"1", "甲"}, {"2", "改"}, {"3", ""}}));
    EXPECT_FALSE(window->state().inDatabaseMode());
    EXPECT_EQ(doc().rowCount(), 25);
    EXPECT_EQ(doc().columnCount(), 8);
    EXPECT_EQ(title(), kUntitled);
    EXPECT_EQ(pane(1, 0), QStringLiteral("数据提供者 = 通用提供者1"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 25"));
    // The new table leaves no trace in the database.
    edit(1, 1, QStringLiteral("表格"));
    EXPECT_EQ(records(path).size(), 3);
    window->state().modified = false;
}

TEST_F(DatabaseViewTest, AFailedWriteBackKeepsTheGridAndTheDatabase) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    editThroughMenu(path);
    grid().setCellText(1, 2, QStringLiteral("改"));
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    trigger(QStringLiteral("退出数据库修改"));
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

TEST_F(DatabaseViewTest, DroppedAndNamedFilesAndHostileOnes) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    window->openDroppedFiles({path});
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
    EXPECT_EQ(title(), titled(path));

    QFile junk(file(QStringLiteral("junk.zdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray("SQLite format 3\0garbage that is no database at all", 48).repeated(40));
    junk.close();
    window->openDroppedFiles({junk.fileName()});
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("文件不是数据库文件或已损坏，无法打开！"));
    EXPECT_EQ(row(1), (QStringList{"编号", "名称"}));
}

TEST_F(DatabaseViewTest, ANamedDatabaseShowsItsRecordsWithoutHeader) {
    const QString path = makeDatabase(QStringLiteral("a.zdb"));
    window->start({path});
    EXPECT_EQ(pane(1, 0), kOnDatabase);
    ASSERT_EQ(doc().rowCount(), 2);
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
    EXPECT_EQ(doc().headerRows(), 0);
    window->start({file(QStringLiteral("missing.zdb"))});
    EXPECT_EQ(row(1), (QStringList{"1", "甲"}));
}

} // namespace
