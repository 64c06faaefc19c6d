// Envelopes printed to real PDFs and read back with pdftotext: every field where the factors put it.
#include "envelope_fixture.h"

#include "telmiro/envelope/envelope_fill.h"
#include "telmiro/envelope/envelope_printing.h"
#include "telmiro/printjob/alignment_page.h"
#include "telmiro/printjob/printer_job.h"

#include <QPrinter>

using namespace telmiro;
using namespace envelope_testing;
using testing_support::PdfWord;

namespace {

// Tolerance of a position read back from a PDF: 0.1 mm.
constexpr double kTolerance = 1.0;

// Fixture for the print tests: the calibration store lives in the temporary program folder, and
// the job prints through the scripted prompter, which collects each PDF it is asked to write.
// SetUp fills the layout from row 3, so every field has text before a test prints.
class EnvelopePrint : public EnvelopeFixture {
protected:
    void SetUp() override {
        // Row 3's sample postcode "100083" repeats 0, so wordOf would find the first "0" for
        // several boxes; six distinct digits let each box's word be found on its own.
        table.setText(3, 1, QStringLiteral("123456"));
        fillEnvelopeFromRow(layout, state, table, 3, QStringLiteral("1"));
    }

    // Every non-empty field printed at its position, offset by the calibration.
    void expectPositions(const QString& pdf, CalibrationOffset offset = {}) const {
        // pdftotext reports points; units turns them into 0.1 mm, the same scale toPrinterUnits
        // gives the layout's pixel positions, so the two compare directly.
        const std::vector<PdfWord> words = testing_support::pdfWords(pdf);
        for (int i = 0; i < kFieldCount; ++i) {
            const EnvelopeField& f = layout[fieldAt(i)];
            const auto word = wordOf(words, f.text);
            // Each of the kFieldCount fields must be found by its text, so a field without text
            // fails here too.
            ASSERT_TRUE(word) << f.text.toStdString() << " is missing from " << pdf.toStdString();
            EXPECT_NEAR(units(word->box.left()), toPrinterUnits(f.left) + offset.x, kTolerance)
                << f.text.toStdString();
            EXPECT_NEAR(units(word->box.top()), toPrinterUnits(f.top) + offset.y, kTolerance)
                << f.text.toStdString();
        }
    }

    EnvelopeLayout layout = initialLayout();
    EnvelopeState state;
    CalibrationStore calibration{context.dir};
    QPrinter printer{QPrinter::HighResolution};
    // The job takes its page and offset from the layout and the calibration store, and asks the
    // prompter for the print dialog.
    PrinterJob job{printer, prompter, calibration};
};

// Name at pixel (100, 60) should land at 265, 159 in 0.1 mm, the same values toPrinterUnits gives
// in the rules test; cellText(3, 4) is the name text of row 3.
TEST_F(EnvelopePrint, SingleEnvelopeAfterThePrintDialogAtTwoPointSixFive) {
    layout[Field::Name].left = 100;
    layout[Field::Name].top = 60;
    prompter.answerPrint(true);
    ASSERT_TRUE(printEnvelope(job, layout));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    expectPositions(prompter.pdfs()[0]);
    const auto name = wordOf(testing_support::pdfWords(prompter.pdfs()[0]), cellText(3, 4));
    ASSERT_TRUE(name);
    EXPECT_NEAR(units(name->box.left()), 265, kTolerance);
    EXPECT_NEAR(units(name->box.top()), 159, kTolerance);
    // The first recorded prompter call is the print dialog, so the single envelope asks before it
    // prints.
    EXPECT_EQ(prompter.calls()[0].kind, QStringLiteral("print"));
}

// A cancelled dialog returns false but leaves failed() false, which keeps a cancel apart from a
// printing error.
TEST_F(EnvelopePrint, CancelledDialogPrintsNothingAndIsNoFailure) {
    prompter.answerPrint(false);
    EXPECT_FALSE(printEnvelope(job, layout));
    EXPECT_FALSE(job.failed());
    EXPECT_TRUE(prompter.pdfs().isEmpty());
}

// The two cases differ in both paper and orientation; for each, one single and one batch print
// must give the same page, the same words in the same order, and positions within 0.5 mm of each
// other.
TEST_F(EnvelopePrint, BatchAndSingleEnvelopesOfOneLayoutLandTogether) {
    const struct {
        int paper;
        bool landscape;
    } cases[] = {{kPaperA4, false}, {kPaperA3, true}};
    for (const auto& c : cases) {
        layout.paperCode = c.paper;
        layout.landscape = c.landscape;
        // Setting B5 on the printer first shows that the page size comes from the layout and not
        // from the printer.
        printer.setPageSize(QPageSize(QPageSize::B5)); // the printer's own paper plays no part
        prompter.clear();
        prompter.answerPrint(true);
        ASSERT_TRUE(printEnvelope(job, layout));
        ASSERT_TRUE(printBatchEnvelope(job, layout));
        ASSERT_EQ(prompter.pdfs().size(), 2);
        const QString single = prompter.pdfs()[0];
        const QString batch = prompter.pdfs()[1];
        expectPositions(batch);
        EXPECT_EQ(testing_support::pdfPageSize(batch), testing_support::pdfPageSize(single));
        const auto singleWords = testing_support::pdfWords(single);
        const auto batchWords = testing_support::pdfWords(batch);
        ASSERT_EQ(batchWords.size(), singleWords.size());
        for (size_t i = 0; i < batchWords.size(); ++i) {
            EXPECT_EQ(batchWords[i].text, singleWords[i].text);
            EXPECT_NEAR(units(batchWords[i].box.left()), units(singleWords[i].box.left()), 5) << i;
            EXPECT_NEAR(units(batchWords[i].box.top()), units(singleWords[i].box.top()), 5) << i;
        }
    }
}

TEST_F(EnvelopePrint, PaperAndOrientationOfTheDesignerReachThePage) {
    const struct {
        int paper;
        bool landscape;
        QPageSize::PageSizeId size;
    } cases[] = {
        {kPaperA3, true, QPageSize::A3}, {kPaperA4, false, QPageSize::A4}, {kPaperA4, true, QPageSize::A4}};
    for (const auto& c : cases) {
        layout.paperCode = c.paper;
        layout.landscape = c.landscape;
        prompter.clear();
        prompter.answerPrint(true);
        ASSERT_TRUE(printEnvelope(job, layout));
        QSizeF expected = QPageSize(c.size).size(QPageSize::Point);
        if (c.landscape)
            expected.transpose();
        // value(0) gives an empty path when no PDF was written, so a missing print fails the
        // comparison without indexing past the end.
        const QSizeF page = testing_support::pdfPageSize(prompter.pdfs().value(0));
        EXPECT_NEAR(page.width(), expected.width(), 1) << c.paper << c.landscape;
        EXPECT_NEAR(page.height(), expected.height(), 1) << c.paper << c.landscape;
    }
}

// A stub PrintJob records each text with the font last set, so the test can check fonts without
// rendering a page.
TEST_F(EnvelopePrint, PostcodeDigitsAllTakeTheFirstBoxsFont) {
    // A recording job shows which font each text was written in.
    struct Recorder : PrintJob {
        bool begin(const JobSetup&) override { return true; }
        void setFont(const QFont& f) override { font = f; }
        void setColor(const QColor&) override {}
        void text(int, int, const QString& t) override { written.push_back({t, font}); }
        void line(int, int, int, int) override {}
        bool end() override { return true; }
        bool failed() const override { return false; }
        QFont font;
        std::vector<std::pair<QString, QFont>> written;
    } recorder;
    // Post3 and Post1 are given different fonts; every postcode box must still be written in
    // Post1's font, while the other fields keep their own.
    layout[Field::Post3].font.bold = false;
    layout[Field::Post3].font.size = 30;
    layout[Field::Post1].font.italic = true;
    ASSERT_TRUE(printBatchEnvelope(recorder, layout));
    ASSERT_EQ(recorder.written.size(), size_t(kFieldCount));
    for (int i = 0; i < kFieldCount; ++i) {
        const auto& [text, font] = recorder.written[size_t(i)];
        const EnvelopeField& f = layout[fieldAt(i)];
        EXPECT_EQ(text, f.text);
        // The first kPostcodeBoxes fields in fieldAt order are the postcode boxes.
        const FieldFont expected = i < kPostcodeBoxes ? layout[Field::Post1].font : f.font;
        EXPECT_EQ(fromQFont(font), expected) << i;
    }
}

TEST_F(EnvelopePrint, CalibrationOfThePrinterMovesEveryField) {
    // The PDF printer's offset (35, -20) must be applied and the other printer's (400, 400)
    // ignored, so a wrong lookup would shift every field by 40 mm.
    ASSERT_TRUE(calibration.setOffset(kPdfPrinterKey, {35, -20}));
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("其他打印机"), {400, 400}));
    ASSERT_TRUE(printBatchEnvelope(job, layout));
    EXPECT_EQ(job.offset(), (CalibrationOffset{35, -20}));
    expectPositions(prompter.pdfs().value(0), {35, -20});
}

TEST_F(EnvelopePrint, CalibrationStoreKeepsOffsetsPerPrinterAndClampsThem) {
    EXPECT_EQ(calibration.offset(QStringLiteral("办公室")), (CalibrationOffset{0, 0}));
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("办公室"), {12, -7}));
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("收发室"), {-3, 4}));
    // A fresh store on the same folder reads the earlier offset, so setOffset persists it.
    EXPECT_EQ(CalibrationStore(context.dir).offset(QStringLiteral("办公室")), (CalibrationOffset{12, -7}));
    EXPECT_EQ(calibration.offset(QStringLiteral("收发室")), (CalibrationOffset{-3, 4}));
    // Each coordinate of (9000, -9000) is clamped to ±kMaxCalibrationOffset.
    ASSERT_TRUE(calibration.setOffset(QStringLiteral("办公室"), {9000, -9000}));
    EXPECT_EQ(calibration.offset(QStringLiteral("办公室")),
              (CalibrationOffset{kMaxCalibrationOffset, -kMaxCalibrationOffset}));
}

TEST_F(EnvelopePrint, AlignmentPageShowsItsDistancesWhereTheyAreWritten) {
    prompter.answerPrint(true);
    // The x offset of 50 must appear in the left edge of the distance text, on top of
    // kAlignmentNear + 120.
    job.overrideOffset(CalibrationOffset{50, 30});
    ASSERT_TRUE(printAlignmentPage(job, QStringLiteral("办公室"), true));
    const std::vector<PdfWord> words = testing_support::pdfWords(prompter.pdfs().value(0));
    const auto near = wordOf(words, QStringLiteral("十字中心应距纸张左边"));
    ASSERT_TRUE(near);
    EXPECT_NEAR(units(near->box.left()), kAlignmentNear + 120 + 50, kTolerance);
    EXPECT_TRUE(wordOf(words, QStringLiteral("打印机：办公室")));
    // The alignment page is checked to be A4 wide, whatever layout is in use.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    EXPECT_NEAR(testing_support::pdfPageSize(prompter.pdfs().value(0)).width(), a4.width(), 1);
}

} // namespace
