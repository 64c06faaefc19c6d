/*
 * Checks the toolbar pictures and tooltips. Every entry in actionIconNames must name an existing
 * action and resolve in the icon theme to an icon that can be drawn. Every toolbar button needs a
 * picture and a tooltip starting with the command's name, and the three toolbars must fit a
 * 1366-pixel-wide window without overflow buttons. Pictures compare as 20×20 images, and a
 * screenshot is saved only when SUITE_SCREENSHOT_DIR is set.
 */
#include "editor_fixture.h"

#include "telmiro/editor/action_pictures.h"

#include <QFileInfo>
#include <QIcon>
#include <QToolButton>

using namespace telmiro_testing;

namespace {
// The picture a button shows, as an image, so two pictures compare by their pixels.
QImage pictureOf(const QAction& action) {
    // QImage equality compares pixel data, so two icons drawn from the same theme entry compare
    // equal.
    return action.icon().pixmap(20, 20).toImage();
}

// Where a window's picture goes when a person wants to look at it; nothing is written otherwise.
void keepScreenshot(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("SUITE_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
}
} // namespace

TEST_F(EditorFixture, EveryPictureNameResolvesInTheShippedThemeAndNamesAnAction) {
    for (auto it = telmiro::actionIconNames().cbegin(); it != telmiro::actionIconNames().cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString() + " → " + it.value().toStdString());
        // Each key must name an existing action, so no stale picture entry survives.
        EXPECT_TRUE(action(it.key()));
        const QIcon icon = QIcon::fromTheme(it.value());
        // A missing SVG plugin leaves the icon found but undrawable, so draw it.
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(icon.pixmap(20, 20).toImage().isNull());
    }
    // The test also requires the theme's index file at that path, so a missing theme package fails
    // here.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/icons/breeze/index.theme")));
}

TEST_F(EditorFixture, EveryToolbarButtonHasAPictureAndATooltip) {
    for (int number = 1; number <= 3; ++number) {
        for (QAction* button : window->toolbar(number).actions()) {
            // Separators carry no picture or tooltip.
            if (button->isSeparator())
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(pictureOf(*button).isNull());
            // nameOf cleans the button text, and the tooltip must begin with that name.
            EXPECT_TRUE(button->toolTip().startsWith(telmiro::EditorActions::nameOf(button->text())));
            if (telmiro::actionIconNames().contains(button->objectName()))
                EXPECT_EQ(pictureOf(*button),
                          QIcon::fromTheme(telmiro::actionIconNames().value(button->objectName()))
                              .pixmap(20, 20)
                              .toImage());
        }
    }
}

TEST_F(EditorFixture, TooltipsCarryTheCommandsNameAndShortcut) {
    const struct {
        const char16_t* action;
        const char16_t* tip;
    } cases[] = {
        {u"新建", u"新建 (Ctrl+N)"},
        {u"打印", u"打印 (Ctrl+P)"},
        {u"前插入行", u"前插入行 (Ctrl+I)"},
        {u"删除行", u"删除行 (Ctrl+D)"},
        {u"另存为", u"另存为"},
        {u"工具条3按钮1", u"粗体"},
        {u"工具条1按钮10", u"恢复"},
        {u"刷新表单参考线", u"刷新表单参考线 (F5)"},
    };
    // Only the first tooltip line is compared; any status tip follows after a newline.
    for (const auto& c : cases)
        EXPECT_EQ(action(QString::fromUtf16(c.action))->toolTip().section(QLatin1Char('\n'), 0, 0),
                  QString::fromUtf16(c.tip));

    // The expected tooltip shows the "&Q." prefix dropped, the shortcut in parentheses, and the
    // status tip on a second line.
    QAction withStatus(QStringLiteral("&Q.查找"));
    withStatus.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    withStatus.setStatusTip(QStringLiteral("在表格中查找文字"));
    EXPECT_EQ(telmiro::actionToolTip(withStatus), QStringLiteral("查找 (Ctrl+F)\n在表格中查找文字"));
}

TEST_F(EditorFixture, ToolbarsFitAScreen1366PixelsWide) {
    // showNormal comes first, so the geometry is not overridden by a maximised state. The short
    // wait lets the toolbars lay out.
    window->showNormal();
    window->setGeometry(0, 0, 1366, 768);
    QTest::qWait(50);
    for (int number = 1; number <= 3; ++number) {
        QToolBar& bar = window->toolbar(number);
        SCOPED_TRACE(bar.objectName().toStdString());
        EXPECT_GE(bar.width(), bar.sizeHint().width());
        EXPECT_LE(bar.geometry().right(), window->centralWidget()->width());
        // Qt names its overflow button qt_toolbar_ext_button; if it is hidden, every button fits.
        for (auto* extension : bar.findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(extension->isVisible());
    }
    keepScreenshot(*window, QStringLiteral("telmiro-1366x768.png"));
}
