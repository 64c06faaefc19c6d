// The year register: its shipped template, how a result is cut into pages, and the pages printed and
// previewed through the prompter, read back from the PDFs.
#include "query_fixture.h"
#include "sheets_fixture.h"

#include "common/table/table_document.h"
#include "corvel/incoming/register_print.h"
#include "corvel/widgets/list_reading.h"

#include <QLabel>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The fixture's setup runs before the window opens: it writes the templates into the program
// folder and stores `documents` documents in the handling table. The pagination and print tests
// below size the register from that count.
struct RegisterWindow : QueryWindow {
    explicit RegisterWindow(int documents)
        : QueryWindow([documents](AppFixture& f) {
              writeTemplates(f.dir.path());
              storeDocs(f.db, kHandlingTable, QString(), documents);
          }) {}

    // Queries everything and prints the register; the print jobs in order.
    std::vector<testing_support::PromptCall> print() {
        click("选择框全显");
        click("查询");
        // Clearing after the query drops any prompts the query raised, so the returned list holds
        // only the calls caused by the print button.
        f.prompter.clear();
        click("按钮5");
        return f.prompter.calls();
    }
};

// The tests read each form feed in the extracted PDF text as the end of one page, so a one-page
// PDF gives 1.
int pagesOf(const QString& text) {
    return int(text.count(QLatin1Char('\f')));
}

} // namespace

// Each expected page reads {number, first running number, lines, direct}. A page holds 15 lines,
// and page n starts at 15(n−1)+1. Every page but the last is printed directly and the last is
// previewed. At 30 documents the second page is full, so a third page with first 31 and 0 lines is
// still produced as the preview. At 44 the pages hold 15 + 15 + 14.
TEST(RegisterPages, FullPagesPrintTheLastIsPreviewed) {
    const struct {
        int documents;
        std::vector<RegisterPage> pages;
    } cases[] = {
        {1, {{1, 1, 1, false}}},
        {15, {{1, 1, 15, false}}},
        {16, {{1, 1, 15, true}, {2, 16, 1, false}}},
        {30, {{1, 1, 15, true}, {2, 16, 15, true}, {3, 31, 0, false}}},
        {44, {{1, 1, 15, true}, {2, 16, 15, true}, {3, 31, 14, false}}},
    };
    for (const auto& c : cases) {
        const std::vector<RegisterPage> pages = registerPages(c.documents);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.documents;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].number, c.pages[i].number) << c.documents;
            EXPECT_EQ(pages[i].first, c.pages[i].first) << c.documents;
            EXPECT_EQ(pages[i].lines, c.pages[i].lines) << c.documents;
            EXPECT_EQ(pages[i].direct, c.pages[i].direct) << c.documents;
        }
    }
}

// Rows 1 and 20 span all seven columns. Row 4 holds the headings, and rows 5 to 19 give the
// fifteen empty bordered lines that match the 15 lines a page in registerPages.
TEST(RegisterTemplate, AnA4LandscapeYearRegister) {
    const common::TableDocument doc = shippedTemplate(QStringLiteral("swdjb.grd"));
    ASSERT_EQ(doc.rowCount(), 20);
    ASSERT_EQ(doc.columnCount(), 7);
    EXPECT_EQ(doc.mergedRange(1, 1), (common::CellRange{1, 1, 1, 7}));
    EXPECT_EQ(doc.mergedRange(20, 1), (common::CellRange{20, 1, 1, 7}));
    const QStringList headings{QStringLiteral("序号"),     QStringLiteral("收文日期"),
                               QStringLiteral("发文单位"), QStringLiteral("发文字号"),
                               QStringLiteral("文件标题"), QStringLiteral("发文日期"),
                               QStringLiteral("承办部门")};
    for (int c = 1; c <= 7; ++c) {
        EXPECT_EQ(doc.text(4, c), headings[c - 1]);
        EXPECT_EQ(doc.format(4, c).fontName, QStringLiteral("黑体"));
        for (int r = 5; r <= 19; ++r) {
            EXPECT_TRUE(doc.text(r, c).isEmpty());
            // Only the border bits are masked out, so other line bits may also be set. The border
            // bits must all be present.
            EXPECT_EQ(doc.lines(r, c) & common::line_bits::Border, common::line_bits::Border)
                << r << "," << c;
            EXPECT_EQ(doc.format(r, c).fontName, QStringLiteral("宋体"));
        }
    }
    EXPECT_EQ(doc.format(1, 1).fontName, QStringLiteral("黑体"));
    const common::PrintSettings& print = doc.printSettings();
    EXPECT_EQ(print.paper, 2);
    EXPECT_TRUE(print.landscape());
    // The whole sheet fits one page.
    EXPECT_LE(doc.totalWidth(), 2970 - print.marginLeft - print.marginRight);
    EXPECT_LE(doc.totalHeight(), 2100 - print.marginTop - print.marginBottom);
}

// Fifteen documents fill page one exactly, and since it is also the last page it is previewed,
// with no direct print.
TEST(RegisterPrint, FifteenDocumentsArePreviewedOnPageOne) {
    RegisterWindow t(15);
    const auto jobs = t.print();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].kind, QStringLiteral("preview"));
    const QString text = testing_support::pdfText(jobs[0].output);
    EXPECT_EQ(pagesOf(text), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("测试单位2026年度文件登记簿")));
    EXPECT_TRUE(text.contains(QStringLiteral("第1页")));
    for (int i = 1; i <= 15; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("文件%1").arg(i))) << i;
    for (const char* heading :
         {"序号", "收文日期", "发文单位", "发文字号", "文件标题", "发文日期", "承办部门"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    // A line: running number, received date, sender, number, title, issued date, department.
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("15\\s+2026年11月3日\\s+省政府\\s+省发1号\\s+文件15\\s+2026年11月2日\\s+办公室"))))
        << text.toStdString();
}

// The sixteenth document starts page two, so page one is full and printed directly and page two,
// with one line, is previewed.
TEST(RegisterPrint, SixteenDocumentsPrintPageOneAndPreviewPageTwo) {
    RegisterWindow t(16);
    const auto jobs = t.print();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].kind, QStringLiteral("directPrint"));
    EXPECT_EQ(jobs[1].kind, QStringLiteral("preview"));
    const QString first = testing_support::pdfText(jobs[0].output);
    const QString second = testing_support::pdfText(jobs[1].output);
    EXPECT_EQ(pagesOf(first), 1);
    EXPECT_EQ(pagesOf(second), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("第1页")));
    EXPECT_TRUE(first.contains(QStringLiteral("文件15")));
    EXPECT_FALSE(first.contains(QStringLiteral("文件16")));
    EXPECT_TRUE(second.contains(QStringLiteral("第2页")));
    // The word boundary makes the line start at running number 16 rather than match inside a
    // longer number.
    EXPECT_TRUE(second.contains(QRegularExpression(QStringLiteral("\\b16\\s+2026年11月3日"))));
    EXPECT_TRUE(second.contains(QStringLiteral("文件16")));
    EXPECT_FALSE(second.contains(QStringLiteral("文件15")));
    // The trailing space tells document 1 apart from 文件16, whose title also begins with 文件1.
    EXPECT_FALSE(second.contains(QStringLiteral("文件1 ")));
    EXPECT_TRUE(second.contains(QStringLiteral("测试单位2026年度文件登记簿")));
}

// Thirty documents fill two pages, which are printed. The previewed third page has headings but no
// document title, which the 文件\d pattern checks.
TEST(RegisterPrint, ThirtyDocumentsPrintTwoPagesAndPreviewAnEmptyThird) {
    RegisterWindow t(30);
    const auto jobs = t.print();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].kind, QStringLiteral("directPrint"));
    EXPECT_EQ(jobs[1].kind, QStringLiteral("directPrint"));
    EXPECT_EQ(jobs[2].kind, QStringLiteral("preview"));
    const QString second = testing_support::pdfText(jobs[1].output);
    EXPECT_TRUE(second.contains(QStringLiteral("第2页")));
    EXPECT_TRUE(second.contains(QStringLiteral("文件16")));
    EXPECT_TRUE(second.contains(QStringLiteral("文件30")));
    EXPECT_FALSE(second.contains(QStringLiteral("文件15")));
    const QString third = testing_support::pdfText(jobs[2].output);
    EXPECT_TRUE(third.contains(QStringLiteral("第3页")));
    EXPECT_FALSE(third.contains(QRegularExpression(QStringLiteral("文件\\d"))));
    EXPECT_TRUE(third.contains(QStringLiteral("序号")));
}

// Printing an empty result stops at one plain message before any page is made.
TEST(RegisterPrint, AnEmptyResultOrAMissingTemplateIsReported) {
    RegisterWindow t(0);
    const auto jobs = t.print();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].kind, QStringLiteral("message"));
    EXPECT_EQ(jobs[0].text, QStringLiteral("请按条件全部查询后，再打印生成收文登记表！"));
    EXPECT_EQ(jobs[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(jobs[0].icon, common::MessageIcon::None);

    RegisterWindow u(3);
    // Deleting mb/swdjb.grd after the window opens makes the print fail at reading the template,
    // with a single message.
    ASSERT_TRUE(QFile::remove(u.f.file(QStringLiteral("mb/swdjb.grd"))));
    const auto missing = u.print();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].kind, QStringLiteral("message"));
    EXPECT_TRUE(missing[0].text.startsWith(QStringLiteral("无法读取收文登记簿模板")));
}

// directPrint is overridden to fail and records no call. With 30 documents, the first job is page
// one's direct print, so the run stops there and only the warning naming page 1 is recorded.
// printIncomingRegister is called directly with a context built from the fixture's, with this
// prompter in place of the fixture's.
TEST(RegisterPrint, APageThePrinterRefusesIsReportedAndEndsTheRun) {
    class RefusingPrinter : public testing_support::ScriptedPrompter {
    public:
        bool directPrint(QPrinter&) override { return false; }
    };
    RegisterWindow t(30);
    t.click("选择框全显");
    t.click("查询");
    RefusingPrinter prompter;
    CorvelContext context{
        t.f.context.db,      prompter,        t.f.context.clock,           t.f.context.shell,
        t.f.context.control, t.f.context.dir, t.f.context.databasePassword};
    printIncomingRegister(context, t.w->state(), t.grid().model());
    ASSERT_EQ(prompter.calls().size(), 1u) << "nothing more is printed or previewed";
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("第1页没有打印出来，请检查打印机后再打印。"));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(prompter.calls()[0].icon, common::MessageIcon::Warning);
}

// kProgressRows + 1 rows makes the print show a progress window. The progress call is recorded
// first, then one directPrint per full page.
TEST(RegisterPrint, ALongResultShowsItsProgressAndACancelStopsBetweenPages) {
    RegisterWindow t(kProgressRows + 1);
    t.click("选择框全显");
    t.click("查询");
    t.f.prompter.clear();
    // Cancelled once a hundred rows are read: the six full pages before are printed, nothing is previewed.
    t.f.prompter.cancelProgressAt(100);
    t.click("按钮5");
    const auto jobs = t.f.prompter.calls();
    ASSERT_EQ(jobs.size(), 7u);
    EXPECT_EQ(jobs[0].kind, QStringLiteral("progress"));
    EXPECT_EQ(jobs[0].text, QStringLiteral("正在打印收文登记簿……"));
    EXPECT_EQ(jobs[0].title, QStringLiteral("打印收文登记簿"));
    for (std::size_t i = 1; i < jobs.size(); ++i)
        EXPECT_EQ(jobs[i].kind, QStringLiteral("directPrint")) << i;
    const QString sixth = testing_support::pdfText(jobs[6].output);
    EXPECT_TRUE(sixth.contains(QStringLiteral("第6页")));
    // Page six holds documents 76 to 90.
    EXPECT_TRUE(sixth.contains(QStringLiteral("文件90")));
}
