// What the tab "发文登记管理" puts on paper and into a workbook: the processing note, the list print and
// the export, read back from the PDF and the .xlsx written.
#include "outgoing_fixture.h"
#include "sheets_fixture.h"

#include "corvel/outgoing/outgoing_note.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace corvel;
using namespace corvel_testing;

namespace {

// A comma-separated list with a main-text entry, two numbered attachments, a blank entry and a
// trailing comma. The note shows only the attachments, as 1、通知；2、人员名单；, with the blank entry
// skipped and everything from the first dot of each name dropped.
const QString kEdocs = QStringLiteral(
    "X发〔2026〕1号【正文】稿.doc,X发〔2026〕1号附件1、通知.doc, ,X发〔2026〕1号附件2、人员名单.v2.xls,");

// The window with the shipped templates and one document listed; its electronic list has two attachments.
struct NoteWindow : OutgoingWindow {
    // The templates are written before the window starts. Then one document is seeded with a 16:30
    // send time.
    NoteWindow() : OutgoingWindow([](AppFixture& f) { writeTemplates(f.dir.path()); }) {
        seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("关于春季防火的通知"),
             QDateTime(QDate(2026, 11, 2), QTime(16, 30)));
        // The update has no condition, so every row gets the list; only the seeded row exists
        // here.
        EXPECT_TRUE(f.db.execute(QStringLiteral("update 制发文件 set 附件=?"), {kEdocs}));
        queryAll();
        // The log is cleared so each test counts only its own messages.
        f.prompter.clear();
    }
};

// Pixels of the first page that are clearly red, at a low resolution.
int redPixels(const QString& pdf) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess render;
    // Renders page 1 only, at 40 dpi, into PNG files named from prefix. pdftoppm adds the page
    // number to the name, hence the pattern below.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    EXPECT_TRUE(render.waitForFinished(30000));
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page*.png")});
    EXPECT_EQ(pages.size(), 1);
    // If rendering failed, pages is empty, value(0) is an empty name and the null image counts 0
    // pixels.
    const QImage image(dir.filePath(pages.value(0)));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Clearly red means strong red with weak green and blue, so grey text and black lines
            // do not count.
            red += c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    return red;
}

QString unzipped(const QString& archive, const QString& member) {
    QProcess unzip;
    // unzip -p writes one archive member to standard output without extracting files.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

TEST(OutgoingNote, PreviewsTheCurrentRowOnTheShippedTemplateWithRedLines) {
    NoteWindow t;
    // With no row selected, one information message is shown and nothing is printed.
    t.click("按钮打印处理笺");
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("请查询或选中需要打印的文件，然后再打印。"));
    EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(t.f.prompter.messages()[0].icon, common::MessageIcon::Information);

    t.clickRow(1);
    t.f.prompter.clear();
    t.click("按钮打印处理笺");
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    const testing_support::PromptCall& job = t.f.prompter.calls()[0];
    ASSERT_EQ(job.kind, QStringLiteral("preview")) << "never printed without the preview";

    // Cell positions come from the shipped template, so textInCell places each PDF word in the
    // template's grid.
    const common::TableDocument note = shippedTemplate(QStringLiteral("fwmbz.grd"));
    const std::vector<PdfWord> words = pdfWords(job.output);
    // Worked: row 9, column 4 joins kind and number as 通知X发〔2026〕1号. The 16:30 of the send time is
    // dropped from 2026年11月2日. Row 4, column 3 lists only the two attachments of kEdocs.
    const struct {
        int row;
        int column;
        const char* text;
    } cells[] = {{1, 1, "测试单位公文文稿处理笺"},
                 {2, 9, "加急"},
                 {3, 3, "关于春季防火的通知"},
                 {4, 3, "1、通知；2、人员名单；"},
                 {5, 3, "各科室"},
                 {6, 2, "县财政局"},
                 {9, 4, "通知X发〔2026〕1号"},
                 {9, 9, "12"},
                 {11, 1, "财务科"},
                 {14, 8, "主动公开"},
                 {15, 8, "秘密"},
                 {19, 7, "2026年11月2日"}};
    for (const auto& c : cells)
        EXPECT_EQ(textInCell(words, note, c.row, c.column), QString::fromUtf8(c.text))
            << c.row << "," << c.column;
    // The template's own captions are there; the signer and the copy to superiors are not printed.
    const QString text = testing_support::pdfText(job.output);
    for (const char* caption : {"发文范围", "文种及字号", "拟稿单位", "公开属性", "发文日期"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // Signer and report-to values are in the record but do not appear on the note.
    EXPECT_FALSE(text.contains(QStringLiteral("张三")));
    EXPECT_FALSE(text.contains(QStringLiteral("市政府")));
    // More than 500 clearly red pixels at 40 dpi show that the red lines are drawn.
    EXPECT_GT(redPixels(job.output), 500);
    EXPECT_TRUE(t.f.prompter.messages().empty());
    EXPECT_EQ(t.stored("附件"), QStringList{kEdocs}) << "the note changes no record";
}

TEST(OutgoingNote, AMainTextAloneLeavesTheAttachmentBoxEmpty) {
    OutgoingRecord record;
    record.copies = QStringLiteral("五份");
    record.attachments = QStringLiteral("X发1号【正文】稿.doc,");
    // Without a window, outgoingNoteFill returns the note's 12 cell writes, and the unit name
    // passed in forms the heading.
    const SheetFill fill = outgoingNoteFill(record, QStringLiteral("某单位"));
    ASSERT_EQ(fill.size(), 12u);
    EXPECT_EQ(fill[0], (CellWrite{1, 1, QStringLiteral("某单位公文文稿处理笺")}));
    // The only entry is the main text, so the attachment cell at row 4, column 3 gets an empty
    // string.
    EXPECT_EQ(fill[3], (CellWrite{4, 3, QString()}));
    EXPECT_EQ(fill[7], (CellWrite{9, 9, QStringLiteral("0")})) << "a count that is no number prints as 0";
}

TEST(OutgoingNote, AMissingTemplateIsReported) {
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"));
    t.queryAll();
    t.clickRow(1);
    t.f.prompter.clear();
    t.click("按钮打印处理笺");
    // No templates were written, so loading fails: one message with the default title and no PDF.
    expectMessages(t.f.prompter, {{QStringLiteral("公文文稿处理笺模板读入失败"), kDefaultTitle}});
    EXPECT_TRUE(t.f.prompter.pdfs().isEmpty());
}

TEST(OutgoingList, PrintsTheListUnderItsTitleInPreview) {
    OutgoingWindow t;
    t.click("按钮15");
    // The list is empty before any query, so the print button does nothing.
    EXPECT_TRUE(t.f.prompter.calls().empty()) << "an empty list prints nothing";

    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("防火通知"));
    t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("经费请示"));
    t.queryAll();
    t.click("按钮15");
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    const testing_support::PromptCall& job = t.f.prompter.calls()[0];
    ASSERT_EQ(job.kind, QStringLiteral("preview"));

    const QString text = testing_support::pdfText(job.output);
    for (const char* shown : {"测试单位制发文件查询清单", "序号", "发文时间", "发文字号", "文件标题", "抄送",
                              "X发〔2026〕1号", "防火通知", "X发〔2026〕2号", "经费请示", "2026年11月2日"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("附件名称"))) << "hidden columns are not printed";

    // The title stands above the header, centred and larger.
    const std::vector<PdfWord> words = pdfWords(job.output);
    // Returns the first word with exactly this text. A missing word records a failure and yields
    // an empty PdfWord, so the comparisons below still run.
    const auto word = [&words](const QString& text) {
        for (const PdfWord& w : words)
            if (w.text == text)
                return w;
        ADD_FAILURE() << text.toStdString();
        return PdfWord{};
    };
    const PdfWord title = word(QStringLiteral("测试单位制发文件查询清单"));
    const PdfWord header = word(QStringLiteral("发文字号"));
    // y grows downward, so a title bottom above the header top means the title is printed higher
    // on the page.
    EXPECT_LT(title.box.bottom(), header.box.top());
    EXPECT_GT(title.box.height(), header.box.height() * 1.5);
    // 842 points is the long side of A4, so 421 is the middle of a landscape page, with 40 points
    // of slack.
    EXPECT_NEAR(title.box.center().x(), 842.0 / 2, 40.0) << "landscape A4, centred";
}

TEST(OutgoingList, CharactersBeyondTheBasicCjkBlockArePrinted) {
    // 𠀀 (U+20000, extension B) is common in names; the interface face lacks it, the fallback face has it.
    const QString rare = QStringLiteral("关于𠀀家村道路的通知");
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"), rare);
    t.queryAll();
    t.click("按钮15");
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    const QString pdf = t.f.prompter.calls()[0].output;
    // Qt writes no text mapping for characters beyond the basic plane, so pdftotext reads a space there:
    // the face embedded for it shows the glyph is drawn.
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("家村道路的通知"))) << text.toStdString();
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString embedded = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(embedded.contains(QStringLiteral("HanaMin")))
        << "the glyph comes from the fallback face, embedded in the PDF:\n"
        << embedded.toStdString();
}

TEST(OutgoingList, ExportsTheListToAWorkbook) {
    OutgoingWindow t;
    // The path where the export is expected; the button takes no path from the user.
    const QString workbook = t.f.file(QStringLiteral("查询记录.xlsx"));
    t.click("按钮10");
    EXPECT_TRUE(t.f.prompter.calls().empty());
    EXPECT_TRUE(opened(t.f.shell).isEmpty());
    // With nothing listed, no file is written and nothing is opened.
    EXPECT_FALSE(QFileInfo::exists(workbook)) << "an empty list exports nothing";

    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("防火通知"));
    t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("经费请示"));
    t.queryAll();
    t.click("按钮10");
    ASSERT_TRUE(QFileInfo::exists(workbook));
    // The written workbook is handed to the shell exactly once.
    EXPECT_EQ(opened(t.f.shell), QStringList{workbook});
    EXPECT_TRUE(t.f.prompter.calls().empty());

    const QString strings = unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    for (const char* text :
         {"序号", "发文时间", "拟稿处室", "印刷份数", "发文字号", "附件名称", "抄送", "X发〔2026〕1号",
          "防火通知", "X发〔2026〕2号", "经费请示", "2026年11月2日", "正文无"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString sheet = unzipped(workbook, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The two documents fill rows up to 3, and no fourth row is written.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"3\"")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<row r=\"4\"")));
    // P is the 16th letter, so a cell reference P1 means the header spans sixteen columns.
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"P1\""))) << "all 16 columns";
}

TEST(OutgoingList, PrintAndExportLeaveRegisteringAndModifying) {
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"));
    t.queryAll();
    t.startModifying(1);
    ASSERT_EQ(t.caption("按钮修改1"), QStringLiteral("保存"));
    // Exporting ends modifying: the caption returns to 修改 and the title box becomes read-only
    // again.
    t.click("按钮10");
    EXPECT_EQ(t.caption("按钮修改1"), QStringLiteral("修改"));
    EXPECT_TRUE(t.edit("编辑框标题1")->isReadOnly());

    t.click("按钮登记1");
    ASSERT_EQ(t.caption("按钮登记1"), QStringLiteral("保存"));
    // Printing the list ends registering in the same way, and the caption returns to 登记.
    t.click("按钮15");
    EXPECT_EQ(t.caption("按钮登记1"), QStringLiteral("登记"));
}
