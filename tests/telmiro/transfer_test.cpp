/*
 * Drives the editor's CSV and .zdb import and export actions through EditorFixture and checks the
 * files written, the table read back and the messages shown. Each test queues the prompter's
 * answers (file path, yes or no, text) before calling trigger, in the order the action asks for
 * them. fillTable builds a table of awkward content. texts reads back a rectangle of cells. bytes
 * reads a whole file, or gives an empty array when the file cannot be opened.
 */
#include "common/text/gbk.h"
#include "common/zdb/zdb_file.h"
#include "editor_fixture.h"

#include <QDir>
#include <QFile>

using namespace telmiro_testing;

namespace {

const QString kErrorTitle = QStringLiteral("错误");

class TransferTest : public EditorFixture {
protected:
    // Quotes, commas, a line break and Chinese text, in a merged block and beside it.
    void fillTable() {
        edit(1, 1, QStringLiteral("名称"));
        edit(1, 2, QStringLiteral("说明"));
        edit(2, 1, QStringLiteral("甲,乙"));
        edit(2, 2, QStringLiteral("他说\"好\""));
        edit(3, 1, QStringLiteral("第一行\r\n第二行"));
        edit(3, 3, QStringLiteral("隐藏"));
        // The merge runs inside a session edit with Snapshot::Before, so it is an undoable change
        // like the typed cells; after it, the text in (3, 3) appears in neither export.
        window->session().edit(telmiro::Snapshot::Before, [&] { doc().merge({3, 2, 1, 2}); });
    }
    // Rows and columns are 1-based, matching doc().text, so texts(3, 2) covers cells (1, 1) to (3,
    // 2).
    QList<QStringList> texts(int rows, int columns) const {
        QList<QStringList> all;
        for (int r = 1; r <= rows; ++r) {
            QStringList row;
            for (int c = 1; c <= columns; ++c)
                row << doc().text(r, c);
            all << row;
        }
        return all;
    }
    QByteArray bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Row 3 holds an empty second cell, because the merged block shows nothing there.
    const QList<QStringList> expected{{QStringLiteral("名称"), QStringLiteral("说明")},
                                      {QStringLiteral("甲,乙"), QStringLiteral("他说\"好\"")},
                                      {QStringLiteral("第一行\r\n第二行"), QString()}};
};

TEST_F(TransferTest, CsvRoundTripsInBothEncodings) {
    // The first pass answers Yes for UTF-8; the second answers No and gets GBK. New at the end of
    // each pass gives the second pass a fresh table.
    for (const bool utf8 : {true, false}) {
        fillTable();
        // The UTF-8 path has no extension, and the test expects the export to add ".csv"; the GBK
        // path keeps its own name.
        const QString path = file(utf8 ? QStringLiteral("表") : QStringLiteral("gbk.csv"));
        prompter.answerFile(path);
        // This answer is consumed after the file dialog and picks the encoding.
        utf8 ? prompter.answerYes() : prompter.answerNo();
        trigger(QStringLiteral("导出为CSV逗号分隔文件"));
        // written is both the file checked here and the file imported below.
        const QString written = utf8 ? path + QStringLiteral(".csv") : path;
        const QByteArray content = bytes(written);
        const QString csv =
            QStringLiteral("名称,说明\r\n\"甲,乙\",\"他说\"\"好\"\"\"\r\n\"第一行\r\n第二行\",\r\n");
        // The covered cell of the merged block is left out; what shows is exported.
        EXPECT_EQ(content, utf8 ? QByteArray("\xEF\xBB\xBF") + csv.toUtf8() : common::toGbk(csv));

        prompter.answerNo(); // do not save the modified table
        prompter.answerFile(written);
        trigger(QStringLiteral("导入CSV逗号分隔文件"));
        // The import gives 25 rows even though the CSV holds only 3 lines.
        EXPECT_EQ(doc().rowCount(), 25);
        EXPECT_EQ(texts(3, 2), expected);
        // An imported table counts as modified, so the title gets a trailing '*'.
        EXPECT_TRUE(title().endsWith(QLatin1Char('*')));
        prompter.answerNo();
        trigger(QStringLiteral("新建"));
    }
    // Neither pass may show a message, not even one about quoting or encoding.
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TransferTest, ExportFailuresAreSaidAndLeaveNoFile) {
    // The emoji lies outside GBK; that failure becomes the first of four expected messages.
    edit(1, 1, QStringLiteral("表情\U0001F600"));
    prompter.answerFile(file(QStringLiteral("a.csv")));
    // No selects GBK, which cannot hold the emoji.
    prompter.answerNo();
    trigger(QStringLiteral("导出为CSV逗号分隔文件"));
    // The folder does not exist, so a UTF-8 export fails when the file is written.
    prompter.answerFile(file(QStringLiteral("没有的文件夹/b.csv")));
    prompter.answerYes();
    trigger(QStringLiteral("导出为CSV逗号分隔文件"));
    // A .zdb export asks no encoding question, so only the path is queued.
    prompter.answerFile(file(QStringLiteral("没有的文件夹/c.zdb")));
    trigger(QStringLiteral("导出为Pellan数据库"));
    prompter.answerNo(); // not saving the modified table
    prompter.answerFile(file(QStringLiteral("none.csv")));
    // Importing a missing file gives the "打开文件失败！" message.
    trigger(QStringLiteral("导入CSV逗号分隔文件"));
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, QStringLiteral("表格中有GBK编码无法表示的字符，请改用UTF-8编码导出！"));
    EXPECT_EQ(messages[1].text, QStringLiteral("导出文件失败！"));
    EXPECT_EQ(messages[2].text, QStringLiteral("导出文件失败！"));
    EXPECT_EQ(messages[3].text, QStringLiteral("打开文件失败！"));
    for (const auto& m : messages) {
        EXPECT_EQ(m.title, kErrorTitle);
        EXPECT_EQ(m.icon, common::MessageIcon::Critical);
    }
    // The refused GBK export must leave no partial a.csv behind.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("a.csv"))));
    // The failed import leaves the table as it was.
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("表情\U0001F600"));
}

TEST_F(TransferTest, DatabaseExportNamesFieldsByTheFirstRowAndReplacesAnOldFile) {
    fillTable();
    // A repeated header text becomes "名称_2", so the field names stay unique.
    edit(1, 3, QStringLiteral("名称"));
    const QString path = file(QStringLiteral("出.zdb"));
    // An existing file at the target path must be replaced by a valid database.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    prompter.answerFile(path);
    trigger(QStringLiteral("导出为Pellan数据库"));
    common::ZdbFile zdb;
    ASSERT_EQ(zdb.open(path), common::ZdbError::None);
    ASSERT_EQ(zdb.fieldCount(), 3);
    EXPECT_EQ(zdb.fieldName(1), QStringLiteral("名称"));
    EXPECT_EQ(zdb.fieldName(3), QStringLiteral("名称_2"));
    EXPECT_EQ(zdb.fieldType(2), common::ZdbText);
    // Row 1 supplies the field names, so records start at row 2; the third field is empty in both
    // rows.
    EXPECT_EQ(zdb.readRecords({1, 2, 3}).value(),
              (QList<QStringList>{{QStringLiteral("甲,乙"), QStringLiteral("他说\"好\""), QString()},
                                  {QStringLiteral("第一行\r\n第二行"), QString(), QString()}}));
    EXPECT_TRUE(prompter.messages().empty());
    // No hidden file whose name contains ".telmiro" may remain in the folder after the export.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".telmiro")),
              QStringList());
}

TEST_F(TransferTest, DatabaseImportAppendsBelowTheTextAndRefusesForeignFiles) {
    common::ZdbFile zdb;
    const QString path = file(QStringLiteral("入.zdb"));
    ASSERT_EQ(zdb.create(path,
                         {{QStringLiteral("编号"), common::ZdbInteger, 0},
                          {QStringLiteral("照片"), common::ZdbBytes, 0},
                          {QStringLiteral("名称"), common::ZdbText, 0}},
                         QStringLiteral("口令")),
              common::ZdbError::None);
    // Only fields 1 and 3 get values; the bytes field 照片 is left unset.
    ASSERT_TRUE(zdb.appendRecords({1, 3}, {{"1", "甲"}, {"2", "乙"}}));
    zdb.close();

    // Into an empty table the field names come first.
    prompter.answerFile(path);
    prompter.answerText(QStringLiteral("口令"));
    trigger(QStringLiteral("导入Pellan数据库"));
    // The bytes field is skipped, so only 编号 and 名称 become columns.
    EXPECT_EQ(texts(3, 2), (QList<QStringList>{{QStringLiteral("编号"), QStringLiteral("名称")},
                                               {QStringLiteral("1"), QStringLiteral("甲")},
                                               {QStringLiteral("2"), QStringLiteral("乙")}}));
    // Then below the last row holding text, growing the table past its last row.
    edit(25, 1, QStringLiteral("末行"));
    prompter.answerFile(path);
    prompter.answerText(QStringLiteral("口令"));
    trigger(QStringLiteral("导入Pellan数据库"));
    // A table that is not empty gets no name row. The two records land in rows 26 and 27, below
    // "末行" in row 25, so the table grows from 25 to 27 rows.
    EXPECT_EQ(doc().rowCount(), 27);
    EXPECT_EQ(doc().text(27, 2), QStringLiteral("乙"));
    // 恢复 undoes the whole import in one step, shrinking the table back to 25 rows.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().rowCount(), 25);

    const QString foreign = file(QStringLiteral("foreign.zdb"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file begins with the SQLite header but is not a database this code opens.
    f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(2000, 'x'));
    f.close();
    prompter.answerFile(foreign);
    // No password answer is queued; the file is refused before any password prompt.
    trigger(QStringLiteral("导入Pellan数据库"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("文件不是数据库文件或已损坏，无法打开！"));
    EXPECT_EQ(doc().rowCount(), 25);
}

} // namespace
