// Export of a list grid: the workbook read back from its parts, the text-file fallback byte by byte,
// and the button of the query tab.
#include "query_fixture.h"

#include "common/text/gbk.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_reading.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Prints one part of the workbook through the external unzip -p. After 30 seconds or on a nonzero
// exit it returns empty, so later contains-checks fail instead of the test hanging.
QString workbookPart(const QString& workbook, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, part});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of a workbook's cells in their order (written inline, as rows stream to disk).
QStringList sheetTexts(const QString& workbook) {
    QStringList strings;
    // Captures the text of each <t> element, so header and data cells come out in sheet order.
    const QRegularExpression item(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    for (const QRegularExpressionMatch& m :
         item.globalMatch(workbookPart(workbook, QStringLiteral("xl/worksheets/sheet1.xml"))))
        strings << m.captured(1);
    return strings;
}

std::vector<testing_support::RecordingShell::Call> openedFiles(const testing_support::RecordingShell& shell) {
    std::vector<testing_support::RecordingShell::Call> files;
    for (const auto& call : shell.calls)
        if (call.kind == QStringLiteral("openFile"))
            files.push_back(call);
    return files;
}

// This note ends every text-table fallback, after a blank line.
const QString kNote =
    QStringLiteral("友情提示：本表是非标准excel表，请在修改后，选择'另存为...',保存为excel表格类型文件");

} // namespace

TEST(GridExport, TheQueryResultBecomesAWorkbookWithEveryCellBordered) {
    QueryWindow t([](AppFixture& f) { storeDocs(f.db, kHandlingTable, QString(), 3); });
    // A grid without data rows exports nothing, says nothing and writes nothing.
    t.click("按钮12");
    EXPECT_TRUE(t.f.prompter.calls().empty());
    EXPECT_TRUE(openedFiles(t.f.shell).empty());
    EXPECT_FALSE(QFileInfo::exists(t.f.file(QStringLiteral("查询记录.xlsx"))));

    t.click("查询");
    t.click("按钮12");
    // The workbook goes to a fixed name in the fixture's directory and is opened once through the
    // shell, with no prompt.
    const QString workbook = t.f.file(QStringLiteral("查询记录.xlsx"));
    EXPECT_TRUE(t.f.prompter.calls().empty());
    ASSERT_EQ(openedFiles(t.f.shell).size(), 1u);
    EXPECT_EQ(openedFiles(t.f.shell)[0].args, QStringList{workbook});

    const QStringList strings = sheetTexts(workbook);
    for (const ListColumn& column : queryGridColumns())
        EXPECT_TRUE(strings.contains(column.header)) << column.header.toStdString();
    for (const char* text : {"20260001", "20260003", "文件2", "2026年11月3日", "省政府", "无电子文档", "7"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // The header's first and last cells, and the last data row, all in a bordered style.
    const QString sheet = workbookPart(workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The query grid has 15 columns, A to O, and three records fill rows 2 to 4 under the header.
    // So O4 is the last cell, there is no A5 and no P1, and every cell checked uses style 1.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>收文编号</t>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"O1\" s=\"1\" t=\"inlineStr\">")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"O4\" s=\"1\" t=\"inlineStr\">")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"A5\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"P1\"")));
    const QString styles = workbookPart(workbook, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("<left style=\"thin\">")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<bottom style=\"thin\">")));

    // A second export replaces the first.
    t.check("选择框标题查", QStringLiteral("文件1"));
    t.click("查询");
    t.click("按钮12");
    EXPECT_FALSE(sheetTexts(workbook).contains(QStringLiteral("20260002")));
    EXPECT_TRUE(sheetTexts(workbook).contains(QStringLiteral("20260001")));
}

TEST(GridExport, WithoutAWorkbookTheQueryFallsBackToATextTable) {
    QueryWindow t([](AppFixture& f) {
        SeedDoc d{QStringLiteral("20260001"), QStringLiteral("两行\n的标题")};
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, d));
    });
    // Something that is not a file stands where the workbook goes.
    ASSERT_TRUE(QDir().mkpath(t.f.file(QStringLiteral("查询记录.xlsx/占位"))));
    t.click("查询");
    t.click("按钮12");

    // One information message explains the fallback. The text table then goes to the .xls name,
    // and that file is the one opened.
    const std::vector<testing_support::PromptCall> shown = t.f.prompter.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("Excel程序创建失败(未安装)！将保存为非标准表格文件，请编辑后， 另存为标准表格文件。"));
    EXPECT_EQ(shown[0].title, QStringLiteral("友情提示"));
    EXPECT_EQ(shown[0].icon, common::MessageIcon::Information);

    const QString path = t.f.file(QStringLiteral("查询记录.xls"));
    ASSERT_EQ(openedFiles(t.f.shell).size(), 1u);
    EXPECT_EQ(openedFiles(t.f.shell)[0].args, QStringList{path});
    const QByteArray bytes = readFile(path);
    QString header;
    for (const ListColumn& column : queryGridColumns())
        header += column.header + QLatin1Char('\t');
    // The row has fifteen cells, each followed by a tab; the line break inside the title became a
    // space.
    const QString row =
        QStringLiteral("20260001\t2026年11月3日\t省政府\t省发1号\t两行 的标题\t秘密\t3\t摘要\t拟办\t"
                       "无电子文档\t批示\t办公室\t办结\t2026年11月2日\t7\t");
    // The file is GBK bytes: the header line, CRLF, the row, CRLF, a blank line, then the note.
    EXPECT_EQ(bytes,
              common::toGbk(header + QStringLiteral("\r\n") + row + QStringLiteral("\r\n\r\n") + kNote));
    EXPECT_TRUE(bytes.startsWith(common::toGbk(QStringLiteral("收文编号\t收文日期\t"))));
}

TEST(GridExport, TheOutgoingListHasNoFallbackAndLeavesTheMessageToItsCaller) {
    AppFixture f;
    ListGrid grid;
    grid.setColumns(outgoingGridColumns());
    grid.setColumnWidthPx(11, 0);
    // The row supplies only two of the columns' values and still exports.
    grid.model().appendRow({QStringLiteral("1"), QStringLiteral("2026年1月5日")});
    ASSERT_TRUE(QDir().mkpath(f.file(QStringLiteral("查询记录.xlsx/占位"))));
    // With ExportFallback::None, a failed workbook returns Failed, shows nothing and writes no
    // .xls, which leaves the message to the caller.
    EXPECT_EQ(exportGridToSpreadsheet(grid, f.context, ExportFallback::None), ExportResult::Failed);
    EXPECT_TRUE(f.prompter.calls().empty());
    EXPECT_FALSE(QFileInfo::exists(f.file(QStringLiteral("查询记录.xls"))));

    // Once the blocking directory is removed, the same call writes the workbook.
    ASSERT_TRUE(QDir(f.file(QStringLiteral("查询记录.xlsx"))).removeRecursively());
    EXPECT_EQ(exportGridToSpreadsheet(grid, f.context, ExportFallback::None), ExportResult::Workbook);
    const QStringList strings = sheetTexts(f.file(QStringLiteral("查询记录.xlsx")));
    EXPECT_TRUE(strings.contains(QStringLiteral("附件名称")));
    EXPECT_TRUE(strings.contains(QStringLiteral("抄送")));
    EXPECT_TRUE(strings.contains(QStringLiteral("2026年1月5日")));

    // Written but with nothing to open it: the user learns where it is.
    f.shell.succeed = false;
    // The result stays Workbook when opening fails, and the one message carries the path in native
    // separators.
    EXPECT_EQ(exportGridToSpreadsheet(grid, f.context, ExportFallback::None), ExportResult::Workbook);
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_TRUE(f.prompter.messages()[0].text.contains(
        QDir::toNativeSeparators(f.file(QStringLiteral("查询记录.xlsx")))));
}

// writeTextTable writes the header, then lets the callback push rows through put. Tabs and
// line-break characters inside a cell become one space each, so 'c\r\nd' becomes 'c  d'. Every
// cell ends in a tab and every line in CRLF.
TEST(GridExport, TextTableKeepsEveryRowOnOneLine) {
    GridTable table;
    table.header = {QStringLiteral("甲"), QStringLiteral("乙")};
    table.rows = {{QStringLiteral("a\tb"), QStringLiteral("c\r\nd")}, {QString(), QStringLiteral("丙")}};
    QBuffer out;
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The callback stops at the first row that put refuses and returns false.
    EXPECT_TRUE(writeTextTable(out, table, [&table](const std::function<bool(const QStringList&)>& put) {
        for (const QStringList& row : table.rows)
            if (!put(row))
                return false;
        return true;
    }));
    EXPECT_EQ(common::fromGbk(out.data()),
              QStringLiteral("甲\t乙\t\r\na b\tc  d\t\r\n\t丙\t\r\n\r\n") + kNote);
}

// kProgressRows + 1 records make the export show a progress prompt. The header is row 1, so the
// last data row is kProgressRows + 2, and no row reaches kProgressRows + 3.
TEST(GridExport, ALongResultIsStreamedWithProgressAndACancelLeavesTheOldFile) {
    QueryWindow t([](AppFixture& f) { storeDocs(f.db, kHandlingTable, QString(), kProgressRows + 1); });
    t.click("选择框全显");
    t.click("查询");
    t.click("按钮12");
    const QString workbook = t.f.file(QStringLiteral("查询记录.xlsx"));
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("progress"));
    EXPECT_EQ(t.f.prompter.calls()[0].title, QStringLiteral("导出至Excel"));
    ASSERT_EQ(openedFiles(t.f.shell).size(), 1u);
    const QString sheet = workbookPart(workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"%1\"").arg(kProgressRows + 2)));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"%1\"").arg(kProgressRows + 3)));
    EXPECT_TRUE(sheet.contains(QStringLiteral("文件%1<").arg(kProgressRows + 1)));

    // Cancelled half way: the workbook of the last export stays as it was, nothing is opened or left over.
    const QByteArray before = readFile(workbook);
    t.f.prompter.cancelProgressAt(kProgressRows / 2);
    t.click("按钮12");
    EXPECT_EQ(readFile(workbook), before);
    EXPECT_EQ(openedFiles(t.f.shell).size(), 1u);
    EXPECT_EQ(QDir(t.f.dir.path()).entryList({QStringLiteral("查询记录*")}, QDir::Files),
              QStringList{QStringLiteral("查询记录.xlsx")});
    EXPECT_TRUE(t.f.prompter.messages().empty());
}
