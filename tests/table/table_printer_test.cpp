/*
 * Prints sample tables through the table printer into PDFs that the scripted prompter collects,
 * then checks those PDFs. Page text comes back through pdfText, text positions through pdftotext
 * -bbox, paper size through pdfinfo and ink through a pdftoppm render. register60 gives a 60-row
 * table whose row labels show which rows land on which page, and SetupPrompter plays the user in
 * the page set-up dialog. Table lengths are tenths of a millimetre, so a height of 100 is 10 mm.
 */
#include "common/table/paper.h"
#include "common/table/table_printer.h"
#include "sample_documents.h"
#include "support/scripted_prompter.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;
using testing_support::pdfText;
using testing_support::ScriptedPrompter;

namespace {
// 60 rows of 10 mm: 25 on the first A4 page; each row's first cell names it.
TableDocument register60() {
    // Row 1 holds the column headings and becomes the repeated header. Rows 2 to 60 each carry
    // "第N行" in column 1, so a page's row range can be read off its first and last labels. Each
    // column is 400, that is 40 mm.
    TableDocument doc(60, 3);
    doc.setRowHeight(1, 60, 100);
    doc.setColumnWidth(1, 3, 400);
    doc.setText(1, 1, QStringLiteral("序号"));
    doc.setText(1, 2, QStringLiteral("文件标题"));
    for (int r = 2; r <= 60; ++r) {
        doc.setText(r, 1, QStringLiteral("第%1行").arg(r));
        doc.setText(r, 2, QStringLiteral("标题%1").arg(r));
    }
    doc.addLines(doc.all(), 63);
    doc.setHeaderRows(1);
    return doc;
}

QStringList pages(const QString& pdf) {
    // The text marks each page's end with a form feed, and SkipEmptyParts drops the empty piece
    // after the last one, so the list length is the page count.
    return pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

QString pdfInfo(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    // Waits at most 30 seconds; if pdfinfo fails or is absent, the output is empty and the checks
    // on it fail instead of hanging.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page set-up dialog as a user would fill it.
class SetupPrompter : public ScriptedPrompter {
public:
    // Records the layout the printer arrived with before overwriting it, so a test can check both
    // what the dialog was shown and what came back.
    bool pageSetup(QPrinter& printer) override {
        seen = printSettingsFrom(printer, {});
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(10, 12, 14, 16), QPageLayout::Millimeter);
        // accept plays the user's answer; false stands for a cancelled dialog.
        return accept;
    }
    bool accept = true;
    PrintSettings seen;
};
} // namespace

TEST(TablePrinter, PrintsTheRightRowsOnEachPageWithRepeatedHeader) {
    ScriptedPrompter prompter;
    // With no options and no dialog, the document goes straight to the printer, which the prompter
    // records as a directPrint call.
    ASSERT_TRUE(printDocument(prompter, register60()));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("directPrint"));
    const QStringList text = pages(prompter.pdfs()[0]);
    // Page 1 holds header row 1 plus rows 2 to 25: 25 rows of 10 mm on A4.
    ASSERT_EQ(text.size(), 3);
    EXPECT_TRUE(text[0].contains(QStringLiteral("第2行")));
    EXPECT_TRUE(text[0].contains(QStringLiteral("第25行")));
    EXPECT_FALSE(text[0].contains(QStringLiteral("第26行")));
    // 24 rows fit below the repeated header on the following pages.
    EXPECT_TRUE(text[1].contains(QStringLiteral("文件标题")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("第26行")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("第49行")));
    EXPECT_FALSE(text[1].contains(QStringLiteral("第50行")));
    // Page 3 repeats the header too and ends with row 60, so it carries rows 50 to 60, 11 data
    // rows.
    EXPECT_TRUE(text[2].contains(QStringLiteral("序号")));
    EXPECT_TRUE(text[2].contains(QStringLiteral("第60行")));
    EXPECT_TRUE(pdfInfo(prompter.pdfs()[0]).contains(QStringLiteral("(A4)")));
}

TEST(TablePrinter, HonoursPaperOrientationCopiesTitleAndPageChoice) {
    TableDocument doc = register60();
    PrintSettings s = doc.printSettings();
    // Paper code 1 with orientation 1 comes out as landscape A3, 1191 x 842 points in pdfinfo.
    s.paper = 1;
    s.orientation = 1;
    s.copies = 2;
    s.title = QStringLiteral("收文登记簿");
    doc.setPrintSettings(s);
    ScriptedPrompter prompter;
    PrintOptions options;
    // Only page 2 is printed, but copies is 2, so the PDF holds two pages and the loop below
    // checks both.
    options.firstPage = 2;
    options.lastPage = 2;
    ASSERT_TRUE(printDocument(prompter, doc, options));
    const QString pdf = prompter.pdfs()[0];
    EXPECT_TRUE(
        pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Page size:\\s+1191 x 842 pts \\(A3\\)"))));
    const QStringList text = pages(pdf);
    // Landscape A3 holds 24 rows a page with the title: page 2 starts at row 25.
    ASSERT_EQ(text.size(), 2);
    for (const QString& page : text) {
        EXPECT_TRUE(page.contains(QStringLiteral("收文登记簿")));
        EXPECT_TRUE(page.contains(QStringLiteral("第25行")));
        EXPECT_FALSE(page.contains(QStringLiteral("第24行")));
    }
    // An explicit title wins over the settings' one.
    options = {};
    options.title = QStringLiteral("打印单打印");
    ASSERT_TRUE(printDocument(prompter, doc, options));
    EXPECT_TRUE(pdfText(prompter.pdfs()[1]).contains(QStringLiteral("打印单打印")));
    EXPECT_FALSE(pdfText(prompter.pdfs()[1]).contains(QStringLiteral("收文登记簿")));
}

TEST(TablePrinter, PrintDialogAndPreview) {
    const TableDocument doc = register60();
    ScriptedPrompter prompter;
    prompter.answerPrint(false);
    // The fourth argument shows the print dialog first; a refusal returns false and writes no PDF.
    EXPECT_FALSE(printDocument(prompter, doc, {}, true));
    EXPECT_TRUE(prompter.pdfs().isEmpty());
    prompter.answerPrint(true);
    EXPECT_TRUE(printDocument(prompter, doc, {}, true));
    previewDocument(prompter, doc);
    ASSERT_EQ(prompter.pdfs().size(), 2);
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("preview"));
    // The preview paints the same pages as printing, so both PDFs read back alike page for page.
    EXPECT_EQ(pages(prompter.pdfs()[1]), pages(prompter.pdfs()[0]));
    // Every scripted answer must have been asked for by the calls above.
    EXPECT_TRUE(prompter.scriptUsedUp());
}

TEST(TablePrinter, PlacesTextsAtTheirPositionsOnPaper) {
    TableDocument doc(3, 3);
    doc.setColumnWidth(1, 3, 300);
    doc.setRowHeight(1, 3, 100);
    // Top-left alignment with a 2 mm cell margin puts the text's corner at a known spot, inset
    // from its cell's corner.
    doc.setAlignment(doc.all(), alignment::TopLeft);
    doc.setMargin(doc.all(), 20);
    doc.setText(3, 2, QStringLiteral("ABC"));
    ScriptedPrompter prompter;
    ASSERT_TRUE(printDocument(prompter, doc));
    QProcess process;
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("bbox.html"));
    // -bbox writes an HTML page giving each word's box in points, measured from the page's
    // top-left corner.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), prompter.pdfs()[0], html});
    ASSERT_TRUE(process.waitForFinished(30000));
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString bbox = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>ABC<")).match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // Left margin 23 mm + column 1 (30 mm) + cell margin 2 mm; top 23 + 20 + 2 mm.
    constexpr double kPointsPerMillimetre = 72 / 25.4;
    // 55 mm is about 155.9 points and 45 mm about 127.6; 1.5 points of slack absorbs the rounding
    // of the word box.
    EXPECT_NEAR(m.captured(1).toDouble(), 55 * kPointsPerMillimetre, 1.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 45 * kPointsPerMillimetre, 1.5);
}

TEST(TablePrinter, PageSetupWritesTheChosenLayoutBack) {
    TableDocument doc = register60();
    PrintSettings s = doc.printSettings();
    s.scale = 80;
    s.copies = 2;
    s.title = QStringLiteral("标题");
    doc.setPrintSettings(s);
    SetupPrompter prompter;
    ASSERT_TRUE(runPageSetup(prompter, doc));
    // The dialog is handed the document's current layout: paper code 2, the 23 mm default left
    // margin as 230, and the two copies.
    EXPECT_EQ(prompter.seen.paper, 2);
    EXPECT_EQ(prompter.seen.marginLeft, 230);
    EXPECT_EQ(prompter.seen.copies, 2);
    const PrintSettings after = doc.printSettings();
    // The dialog's landscape A3 and millimetre margins come back as paper 1, orientation 1 and
    // tenths of a millimetre, so 10 mm becomes 100.
    EXPECT_EQ(after.paper, 1);
    EXPECT_EQ(after.orientation, 1);
    EXPECT_EQ(after.marginLeft, 100);
    EXPECT_EQ(after.marginTop, 120);
    EXPECT_EQ(after.marginRight, 140);
    EXPECT_EQ(after.marginBottom, 160);
    // Copies, scale and title are not touched by page set-up and keep the values set beforehand.
    EXPECT_EQ(after.copies, 2);
    EXPECT_EQ(after.scale, 80);
    EXPECT_EQ(after.title, QStringLiteral("标题"));
    prompter.accept = false;
    doc.setPrintSettings(s);
    // A cancelled dialog returns false and leaves the settings exactly as s set them.
    EXPECT_FALSE(runPageSetup(prompter, doc));
    EXPECT_EQ(doc.printSettings(), s);
}

// Bold reaches paper even where the installed face has no bold weight of its own, and the text still
// reads back once.
TEST(TablePrinter, BoldTextIsBoldOnPaper) {
    // Default row heights and font size, as in a new table.
    TableDocument doc = table_testing::uniformTable(2, 1, kDefaultRowHeight, 1200);
    for (int r = 1; r <= 2; ++r)
        doc.setText(r, 1, QStringLiteral("粗体文字测试"));
    // Only row 1 is bold; row 2 is the regular control in the same font and size.
    doc.setFontAttributes(cellAt(1, 1), font_bits::Bold);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bold.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    applyPrintSettings(printer, doc.printSettings());
    // Painting straight onto the QPrinter bypasses the prompter, so no title moves the rows from
    // where inkOfRow expects them.
    ASSERT_TRUE(paintDocument(printer, doc));
    // Each text is extracted exactly once per row, so however bold is drawn, it adds no second
    // copy to the text layer.
    EXPECT_EQ(pdfText(pdf).count(QStringLiteral("粗体文字测试")), 2);

    QProcess render;
    // Renders the page at 150 dpi in grey into a single file; pdftoppm adds .png to the given
    // name.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    // 150 pixels per inch over 254 tenths of a millimetre per inch, so the 1200-wide column spans
    // about 709 pixels.
    const double pixelsPerUnit = 150 / 254.0;
    const auto inkOfRow = [&](int row) {
        const PrintSettings& p = doc.printSettings();
        // The band runs from the row's top edge to its bottom edge, moved one pixel inward at each
        // end, leaving out anything drawn on the boundary itself.
        const int top = int((p.marginTop + (row - 1) * kDefaultRowHeight) * pixelsPerUnit) + 1;
        const int bottom = int((p.marginTop + row * kDefaultRowHeight) * pixelsPerUnit) - 1;
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = int(p.marginLeft * pixelsPerUnit); x < int((p.marginLeft + 1200) * pixelsPerUnit);
                 ++x)
                n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    const int bold = inkOfRow(1);
    const int regular = inkOfRow(2);
    // Regular text must show more than 100 ink pixels, so a blank render cannot pass; bold must
    // then carry more than 15% more ink.
    EXPECT_GT(regular, 100);
    EXPECT_GT(bold, regular * 115 / 100) << bold << " against " << regular;
}
