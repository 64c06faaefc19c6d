#include "support/pdf_words.h"
#include "telmiro/printjob/calibration.h"
#include "toolpanel_fixture.h"

#include <QCheckBox>

using namespace telmiro_testing;

namespace {

constexpr QRgb kMark = 0xffffc0;
// A position read back from the PDF, in 0.1 mm, is within this of where it belongs.
constexpr double kTolerance = 1.0;

double units(double points) {
    return points * 254.0 / 72.0;
}

// A receipt: captions in column 1, the amount (1, 2) and a crossed-out box (2, 2) marked; columns
// 30 mm, rows 10 mm, texts from the top left 2 mm inside.
class OverlayPrint : public ToolPanelFixture {
protected:
    void SetUp() override {
        ToolPanelFixture::SetUp();
        common::TableDocument form(3, 3);
        form.setColumnWidth(1, 3, 300);
        form.setRowHeight(1, 3, 100);
        form.setAlignment(form.all(), common::alignment::TopLeft);
        form.setMargin(form.all(), 20);
        form.addLines(form.all(), common::line_bits::All & ~common::line_bits::SingleDiagonal);
        form.setText(1, 1, QStringLiteral("金额"));
        form.setText(2, 1, QStringLiteral("备注"));
        form.setBackColor({1, 2, 2, 1}, kMark);
        form.setBackColor({3, 1, 1, 3}, qRgb(0xee, 0xee, 0xee));
        form.addLines({1, 1, 2, 2}, common::line_bits::Cross);
        form.addLines({2, 2, 1, 1}, common::line_bits::SingleDiagonal);
        ASSERT_TRUE(form.saveFile(file(QStringLiteral("数据/模板/收据.grd"))));
        writeCategories({QStringLiteral("单据")});
        auto r = record(QStringLiteral("收据"), QStringLiteral("单据"), QStringLiteral("数据/模板/收据.grd"));
        r.top = 10;
        r.left = 20;
        r.markColor = kMark;
        writeTemplates({r});
        const telmiro::CalibrationStore calibration{common::ProgramDir(dir.path())};
        ASSERT_TRUE(calibration.setOffset(telmiro::kPdfPrinterKey, {30, -20}));

        openPanel();
        doubleClick(QStringLiteral("收据"));
        // The filled copy: every cell has a text, and the table grew a row and a column.
        for (int row = 1; row <= 3; ++row)
            for (int column = 1; column <= 3; ++column)
                doc().setText(row, column, QStringLiteral("R%1C%2").arg(row).arg(column));
        doc().setText(1, 2, QStringLiteral("1234.50"));
        doc().insertRows(4);
        doc().insertColumns(4);
        doc().setText(4, 4, QStringLiteral("beyond"));
        click(QStringLiteral("按钮5"));
    }
    void TearDown() override {
        window->state().modified = false;
        ToolPanelFixture::TearDown();
    }
};

TEST_F(OverlayPrint, OnlyMarkedTextsPrintWhereTheirCellsAreWithTheCalibration) {
    click(QStringLiteral("按钮10"));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    const auto words = testing_support::pdfWords(prompter.pdfs()[0]);
    QStringList texts;
    for (const auto& w : words)
        texts << w.text;
    EXPECT_EQ(texts, (QStringList{"1234.50", "R2C2"}));
    ASSERT_EQ(words.size(), 2u);
    // Left margin 20 mm + column 1 + cell margin 2 mm + calibration 3 mm; top 10 mm + 2 mm − 2 mm.
    EXPECT_NEAR(units(words[0].box.left()), 200 + 300 + 20 + 30, kTolerance);
    EXPECT_NEAR(units(words[0].box.top()), 100 + 20 - 20, kTolerance);
    EXPECT_NEAR(units(words[1].box.left()), 200 + 300 + 20 + 30, kTolerance);
    EXPECT_NEAR(units(words[1].box.top()), 100 + 100 + 20 - 20, kTolerance);
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(testing_support::pdfPages(prompter.pdfs()[0]), 1);

    // The overlay copy: backgrounds and lines gone but the single diagonal; grown to the main table.
    const common::TableDocument& copy = panel()->scratch();
    EXPECT_EQ(copy.rowCount(), 4);
    EXPECT_EQ(copy.columnCount(), 4);
    EXPECT_EQ(copy.lines(2, 2), common::line_bits::SingleDiagonal);
    EXPECT_EQ(copy.lines(1, 1), 0);
    EXPECT_FALSE(copy.format(3, 1).hasBackColor());
    EXPECT_FALSE(copy.format(1, 2).hasBackColor());
    // The main document is not touched.
    EXPECT_TRUE(doc().format(1, 2).hasBackColor());
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("R1C1"));
}

TEST_F(OverlayPrint, PreviewShowsTheSamePage) {
    control<QCheckBox>(QStringLiteral("选择框1"))->setChecked(true);
    click(QStringLiteral("按钮10"));
    ASSERT_EQ(prompter.calls().back().kind, QStringLiteral("preview"));
    const auto words = testing_support::pdfWords(prompter.pdfs()[0]);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, QStringLiteral("1234.50"));
    EXPECT_NEAR(units(words[0].box.left()), 550, kTolerance);
}

TEST_F(OverlayPrint, UnreadableTemplatePrintsWhatTheScratchHeld) {
    click(QStringLiteral("按钮10"));
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("数据/模板/收据.grd"))));
    doc().setText(1, 2, QStringLiteral("99"));
    click(QStringLiteral("按钮10"));
    ASSERT_EQ(prompter.pdfs().size(), 2);
    const auto words = testing_support::pdfWords(prompter.pdfs()[1]);
    // The copy made last has no marks left: nothing prints, and nothing is reported.
    EXPECT_TRUE(words.empty());
    EXPECT_TRUE(prompter.messages().empty());
}

} // namespace
