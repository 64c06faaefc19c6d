// Printer calibration: offsets per printer, the alignment test page with the typed offsets, kept on 确定.
#include "envelope_fixture.h"

#include "telmiro/envelope/envelope_designer.h"
#include "telmiro/envelope/envelope_printing.h"
#include "telmiro/printjob/alignment_page.h"
#include "telmiro/printjob/calibration_window.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace telmiro;
using namespace envelope_testing;

namespace {

// Fixture for the calibration window. Its store reads the same program directory the designer's
// calibration writes to, so offsets saved through the designer can be read back here.
class Calibration : public EnvelopeFixture {
protected:
    void TearDown() override { EXPECT_TRUE(prompter.scriptUsedUp()); }
    // Reports the missing child's name in the failure and still returns null, so callers must not
    // rely on a result after a failed lookup.
    template <typename T> static T* find(QWidget& w, const QString& name) {
        T* child = w.findChild<T*>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    static void press(QWidget& w, const QString& button) {
        QTest::mouseClick(find<QPushButton>(w, button), Qt::LeftButton);
    }

    CalibrationStore store{context.dir};
};

// The combo lists the two given printers and then kPdfPrinterKey at index 2. Choosing a printer
// loads its stored offsets, so 收发室 shows 5 and 6, while the PDF printer has none stored and shows
// 0.
TEST_F(Calibration, TestPageUsesTheTypedOffsetsWhichAreKeptOnlyOnOk) {
    ASSERT_TRUE(store.setOffset(QStringLiteral("收发室"), {5, 6}));
    CalibrationWindow window(prompter, store, {QStringLiteral("办公室"), QStringLiteral("收发室")});
    auto* printers = find<QComboBox>(window, QStringLiteral("组合框打印机"));
    EXPECT_EQ(printers->count(), 3);
    EXPECT_EQ(printers->itemText(2), kPdfPrinterKey);
    auto* x = find<QSpinBox>(window, QStringLiteral("编辑框横向偏移"));
    auto* y = find<QSpinBox>(window, QStringLiteral("编辑框纵向偏移"));
    printers->setCurrentText(QStringLiteral("收发室"));
    EXPECT_EQ(x->value(), 5);
    EXPECT_EQ(y->value(), 6);

    printers->setCurrentText(kPdfPrinterKey);
    EXPECT_EQ(x->value(), 0);
    x->setValue(30);
    y->setValue(-10);
    // The test page uses the typed offsets before they are saved. The note's left edge is
    // kAlignmentNear + 120 + 30, and the store still holds {0, 0} for the PDF printer until 确定.
    prompter.answerPrint(true);
    press(window, QStringLiteral("按钮校准页"));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    const auto words = testing_support::pdfWords(prompter.pdfs()[0]);
    const auto note = wordOf(words, QStringLiteral("十字中心应距纸张左边"));
    ASSERT_TRUE(note);
    EXPECT_NEAR(units(note->box.left()), kAlignmentNear + 120 + 30, 1);
    EXPECT_EQ(store.offset(kPdfPrinterKey), (CalibrationOffset{0, 0}));

    // 确定 writes only the selected printer's offsets and leaves 收发室's stored 5 and 6 as they were.
    press(window, QStringLiteral("按钮确定"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(store.offset(kPdfPrinterKey), (CalibrationOffset{30, -10}));
    EXPECT_EQ(store.offset(QStringLiteral("收发室")), (CalibrationOffset{5, 6}));
}

// A store rooted in a directory that does not exist cannot be written. 确定 then shows an error
// naming the store's path, and the dialog is neither accepted nor closed. The window is shown
// first so that isVisible can prove it stays.
TEST_F(Calibration, AnUnwritableStoreIsAnErrorAndTheWindowStays) {
    const CalibrationStore nowhere(common::ProgramDir(file(QStringLiteral("无此目录"))));
    CalibrationWindow window(prompter, nowhere, {});
    window.show();
    find<QSpinBox>(window, QStringLiteral("编辑框横向偏移"))->setValue(12);
    press(window, QStringLiteral("按钮确定"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("无法保存打印机校准：") + nowhere.path());
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.isVisible());
}

// The hook plays the user inside the designer's modal call. It selects the PDF printer, sets the
// vertical offset to 40 and presses 确定. The next envelope's name then prints 40 printer units
// below toPrinterUnits(200), so the offset is added after scaling.
TEST_F(Calibration, OpensFromTheDesignersMenuAndItsOffsetsMoveTheNextEnvelope) {
    context.runModal = [](QDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("组合框打印机"));
        printers->setCurrentText(kPdfPrinterKey);
        dialog.findChild<QSpinBox*>(QStringLiteral("编辑框纵向偏移"))->setValue(40);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
        return dialog.result();
    };
    EnvelopeState state;
    EnvelopeDesigner designer(context, state, table, {2, 1});
    designer.findChild<QAction*>(QStringLiteral("打印机校准"))->trigger();
    EXPECT_EQ(store.offset(kPdfPrinterKey), (CalibrationOffset{0, 40}));
    prompter.answerPrint(true);
    designer.findChild<QAction*>(QStringLiteral("打印信封"))->trigger();
    const auto name = wordOf(testing_support::pdfWords(prompter.pdfs().value(0)), cellText(2, 4));
    ASSERT_TRUE(name);
    EXPECT_NEAR(units(name->box.top()), toPrinterUnits(200) + 40, 1);
}

} // namespace
