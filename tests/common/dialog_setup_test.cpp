/*
 * Checks the dialog helpers. defaultSuffixOf takes the first extension from a name filter.
 * setUpSaveDialog turns a file dialog into a save dialog with that suffix and overwrite
 * confirmation. setUpPreviewDialog sizes a print preview to most of the primary screen, with the
 * page fitted to width.
 */
#include "common/platform/dialog_setup.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <gtest/gtest.h>

using namespace common;

// A bare (*) wildcard or an empty filter yields no suffix, and a space before the parenthesis
// makes no difference.
TEST(DialogSetup, TheFiltersFirstExtensionIsTheDefaultSuffix) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"表格文件(*.grd)", u"grd"}, {u"表格文件 (*.grd)", u"grd"},
        {u"配置文件(*.ini)", u"ini"}, {u"支持的图片 (*.jpg *.bmp *.gif)", u"jpg"},
        {u"所有文件 (*)", u""},       {u"", u""},
    };
    for (const auto& [filter, suffix] : cases)
        EXPECT_EQ(defaultSuffixOf(QString::fromUtf16(filter)), QString::fromUtf16(suffix))
            << QString::fromUtf16(filter).toStdString();
}

// Typing 报表 names 报表.grd inside the dialog, so the dialog's own overwrite question covers it.
TEST(DialogSetup, SaveDialogsAddTheExtensionAndAskBeforeReplacing) {
    QFileDialog dialog;
    setUpSaveDialog(dialog, QStringLiteral("表格文件(*.grd)"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("grd"));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("表格文件(*.grd)")});
}

TEST(DialogSetup, PreviewOpensLargeWithThePageFittedToItsWidth) {
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer);
    setUpPreviewDialog(dialog);
    // Available geometry leaves out the screen's reserved areas, so the 80 percent bound is
    // measured against the room a window can take.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(dialog.width(), room.width() * 0.8);
    EXPECT_GE(dialog.height(), room.height() * 0.8);
    // The preview widget is created by the dialog itself, so the test finds it by type among the
    // dialog's children.
    auto* preview = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
}
