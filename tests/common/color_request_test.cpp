/*
 * Tests the colour request window, locating its parts by object name, and checks that
 * DialogPrompter::chooseColor returns the picked colour only when OK is pressed. Because
 * chooseColor blocks in the window's event loop, answerColorRequest queues the answer on a zero
 * timer beforehand.
 */
#include "common/platform/color_request.h"
#include "common/platform/prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace common;

namespace {

// Answers the next colour request window once it is open: picks the colour, then presses the button.
void answerColorRequest(const QColor& pick, const QString& button) {
    // The timer fires once the modal window's event loop is running, so the window can be found as
    // the active modal widget.
    QTimer::singleShot(0, [pick, button] {
        auto* dialog = qobject_cast<ColorRequestDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QColorDialog*>(QStringLiteral("颜色选择器1"))->setCurrentColor(pick);
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

} // namespace

TEST(ColorRequest, TheWindowShowsThePromptAboveThePickerWithItsTwoButtons) {
    ColorRequestDialog dialog(QStringLiteral("请选择文本颜色:"), Qt::red);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("请选择颜色:"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("标签1"))->text(), QStringLiteral("请选择文本颜色:"));
    auto* picker = dialog.findChild<QColorDialog*>(QStringLiteral("颜色选择器1"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->currentColor(), QColor(Qt::red));
    // The picker is embedded without buttons of its own, so the window's two buttons are the only
    // ones.
    EXPECT_TRUE(picker->testOption(QColorDialog::NoButtons));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("确认按钮"))->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("取消按钮"))->text(), QStringLiteral("取消(&C)"));
}

TEST(ColorRequest, ThePrompterReturnsThePickedColourOnlyOnOk) {
    DialogPrompter prompter(nullptr);
    const struct {
        const char16_t* button;
        std::optional<QColor> expected;
    } cases[] = {{u"确认按钮", QColor(Qt::blue)}, {u"取消按钮", std::nullopt}};
    for (const auto& c : cases) {
        answerColorRequest(Qt::blue, QString::fromUtf16(c.button));
        EXPECT_EQ(prompter.chooseColor(Qt::red, QStringLiteral("请选择背景颜色:")), c.expected)
            << QString::fromUtf16(c.button).toStdString();
    }
}
