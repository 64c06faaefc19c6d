/*
 * Tests of the editor window as built: the starting document and state, the named child widgets
 * and how they are laid out on resize, the menu bar, shortcuts, toolbar order and enabled
 * commands. They also cover the check and drop-down buttons, the draggable ruler picture, the
 * print reference line, the grid's context menu and the help command. Everything goes through
 * EditorFixture helpers such as action(), pane(), clickButton() and trigger(), plus the prompter
 * and shell fakes that record what the window asked for.
 */
#include "editor_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using namespace telmiro_testing;

// The first table is 25 rows by 8 columns, each column 258 wide, every cell with a white
// background, at zoom 120 and with no undo steps.
TEST_F(EditorFixture, FreshStartShowsAnUntitledTableOfWhiteCells) {
    EXPECT_EQ(title(), kUntitled);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(doc().rowCount(), 25);
    EXPECT_EQ(doc().columnCount(), 8);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(doc().columnWidth(c), 258) << c;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 8; ++c)
            ASSERT_EQ(doc().format(r, c).backColor, qRgb(255, 255, 255)) << r << "," << c;
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
    EXPECT_FALSE(action(QStringLiteral("重复"))->isEnabled());
    EXPECT_EQ(grid().zoom(), 120);
    EXPECT_EQ(pane(1, 0), QStringLiteral("数据提供者 = 通用提供者1"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 25"));
    EXPECT_EQ(pane(1, 5), QStringLiteral("总列数 = 8"));
    EXPECT_EQ(pane(2, 7), QStringLiteral("未修改"));
    EXPECT_FALSE(window->state().modified);
    EXPECT_TRUE(window->state().appendOnEnter);
    EXPECT_FALSE(window->state().equalRowHeights);
}

// A table from 新建 has the same size, but its columns are 256 wide instead of 258.
TEST_F(EditorFixture, NewTableHasNarrowerColumnsThanTheFirstOne) {
    trigger(QStringLiteral("新建"));
    EXPECT_EQ(title(), kUntitled);
    EXPECT_EQ(doc().rowCount(), 25);
    EXPECT_EQ(doc().columnCount(), 8);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(doc().columnWidth(c), 256) << c;
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 25"));
    EXPECT_EQ(pane(1, 5), QStringLiteral("总列数 = 8"));
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
}

// File name, Database mode, title and the row-count pane are all set by hand here, so the test
// shows that 新建 resets each of them, putting the pane back to 25 rows.
TEST_F(EditorFixture, NewAfterAFileClearsNameModeAndCounts) {
    doc().insertRows(1, 5);
    doc().commit();
    window->state().currentFile = file(QStringLiteral("old.grd"));
    window->state().mode = telmiro::DocumentMode::Database;
    window->setFileTitle(window->state().currentFile);
    window->statusPanes(1).setText(4, QStringLiteral("总行数 = 30"));
    trigger(QStringLiteral("新建"));
    EXPECT_TRUE(window->state().currentFile.isEmpty());
    EXPECT_EQ(window->state().mode, telmiro::DocumentMode::Table);
    EXPECT_EQ(title(), kUntitled);
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 25"));
}

// Every control is looked up by object name, and 图形按钮1 to 图形按钮9 must all exist.
TEST_F(EditorFixture, ControlsCarryTheirNamesAndTheSizeHandlerLaysThemOut) {
    for (const char16_t* name :
         {u"表格1", u"编辑框1", u"组合框1", u"组合框2", u"颜色选择器1", u"颜色选择器2", u"图片框1",
          u"图片框3", u"透明标签1", u"状态条1", u"状态条2", u"工具条1", u"工具条2", u"工具条3"})
        EXPECT_TRUE(window->findChild<QWidget*>(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
    for (int n = 1; n <= 9; ++n)
        EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("图形按钮%1").arg(n))) << n;
    EXPECT_TRUE(window->findChild<QObject*>(QStringLiteral("时钟1")));
    auto* input = window->findChild<QLineEdit*>(QStringLiteral("编辑框1"));
    bool labelled = false;
    for (QLabel* label : window->findChildren<QLabel*>())
        labelled |= label->text() == QStringLiteral("输入框") && label->buddy() == input;
    EXPECT_TRUE(labelled);

    // Three sizes, including a small one that drives the widths below to their lower clamps.
    for (const QSize size : {QSize(1000, 700), QSize(1280, 760), QSize(400, 300)}) {
        // A maximized window ignores resize(), so the window is put back to the normal state
        // first.
        window->setWindowState(Qt::WindowNoState);
        window->resize(size);
        QWidget* client = window->centralWidget();
        // Lets pending resize events be handled before the sizes are read.
        QTest::qWait(0);
        const int w = client->width();
        const int h = client->height();
        // The grid sits 5 px in from each side with its top at 84 and 124 px less than the client
        // height; a 990×640 client gives a grid of 980×516 at (5, 84).
        EXPECT_EQ(static_cast<QWidget&>(grid()).geometry(), QRect(5, 84, w - 10, h - 124)) << w << "x" << h;
        // The input box takes the width minus 134, and never less than 0.
        EXPECT_EQ(input->width(), std::max(0, w - 134));
        auto* bar2 = window->findChild<QWidget*>(QStringLiteral("状态条2"));
        // Pane 0 of 状态条2 takes what is left after 655 px, at least 1 (w = 400 gives 1); panes 7
        // and 3 stay at 65 and 105.
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("状态条2面板0"))->width(), std::max(1, w - 655));
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("状态条2面板7"))->width(), 65);
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("状态条2面板3"))->width(), 105);
        // Status bar 2 sits on the client's bottom edge.
        EXPECT_EQ(bar2->geometry().bottom(), h - 1);
    }
    // 组合框2 lists the font sizes in this order.
    const auto* sizes = window->findChild<QComboBox*>(QStringLiteral("组合框2"));
    QStringList items;
    for (int i = 0; i < sizes->count(); ++i)
        items << sizes->itemText(i);
    EXPECT_EQ(items.join(QLatin1Char(',')),
              QStringLiteral("6,8,9,10,11,12,14,16,18,20,22,24,26,28,36,48,72"));
}

TEST_F(EditorFixture, MenuBarHoldsEveryMenuWithItsShortcuts) {
    QStringList menus;
    for (QAction* a : window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(
        menus,
        (QStringList{QStringLiteral("&F.文件"), QStringLiteral("&B.编辑"), QStringLiteral("&D.单元格"),
                     QStringLiteral("&T.工具"), QStringLiteral("&E.Pel数据库"), QStringLiteral("&G.表单"),
                     QStringLiteral("&X.信封打印"), QStringLiteral("&W.窗口"), QStringLiteral("&H.帮助")}));
    // Each action, found by name, must carry exactly this shortcut; 另存为 must have none.
    const std::pair<const char16_t*, QKeySequence> shortcuts[] = {
        {u"新建", QKeySequence(QStringLiteral("Ctrl+N"))},
        {u"打开", QKeySequence(QStringLiteral("Ctrl+O"))},
        {u"保存", QKeySequence(QStringLiteral("Ctrl+S"))},
        {u"打印", QKeySequence(QStringLiteral("Ctrl+P"))},
        {u"恢复", QKeySequence(QStringLiteral("Ctrl+Z"))},
        {u"重复", QKeySequence(QStringLiteral("Ctrl+Y"))},
        {u"剪切", QKeySequence(QStringLiteral("Ctrl+X"))},
        {u"复制", QKeySequence(QStringLiteral("Ctrl+C"))},
        {u"粘贴", QKeySequence(QStringLiteral("Ctrl+V"))},
        {u"前插入行", QKeySequence(QStringLiteral("Ctrl+I"))},
        {u"删除行", QKeySequence(QStringLiteral("Ctrl+D"))},
        {u"刷新表单参考线", QKeySequence(QStringLiteral("F5"))},
        {u"另存为", QKeySequence()},
    };
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(action(QString::fromUtf16(name))->shortcut(), keys)
            << QString::fromUtf16(name).toStdString();

    // Item texts of the 显示比例 menu, in order.
    QStringList zoom;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("显示比例"))->actions())
        zoom << a->text();
    EXPECT_EQ(zoom,
              (QStringList{QStringLiteral("&1. 50%"), QStringLiteral("&2. 80%"), QStringLiteral("&3. 100%"),
                           QStringLiteral("&4. 120%"), QStringLiteral("&5. 150%"), QStringLiteral("&6. 180%"),
                           QStringLiteral("&7. 200%"), QStringLiteral("&8. 页面宽度"),
                           QStringLiteral("&8. 自定义")}));
    // Object names of the 行列 menu's items, with separators skipped.
    QStringList rows;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("行列"))->actions())
        if (!a->isSeparator())
            rows << a->objectName();
    EXPECT_EQ(rows.join(QLatin1Char(',')),
              QStringLiteral(
                  "前插入行,后插入行,删除行,置行高,锁表头行数,前插入列,后插入列,删除列,置列宽,锁表头列数"));
}

// Each listed action, found by name, must be enabled right after startup.
TEST_F(EditorFixture, OnlyCommandsThatExistAreEnabled) {
    const QStringList enabled{QStringLiteral("新建"),
                              QStringLiteral("打开"),
                              QStringLiteral("保存"),
                              QStringLiteral("另存为"),
                              QStringLiteral("打印设置"),
                              QStringLiteral("打印"),
                              QStringLiteral("打印预览"),
                              QStringLiteral("退出"),
                              QStringLiteral("刷新表单参考线"),
                              QStringLiteral("关于Telmiro"),
                              QStringLiteral("关于累加计算特色介绍"),
                              QStringLiteral("关于函数面板特色介绍"),
                              QStringLiteral("关于属性面板特色介绍"),
                              QStringLiteral("关于信封打印特色介绍"),
                              QStringLiteral("关于表单面板特色介绍"),
                              QStringLiteral("组合"),
                              QStringLiteral("分解"),
                              QStringLiteral("剪切"),
                              QStringLiteral("上左"),
                              QStringLiteral("50%"),
                              QStringLiteral("自定义"),
                              QStringLiteral("查找"),
                              QStringLiteral("→横向累加计算"),
                              QStringLiteral("等比填充一列"),
                              QStringLiteral("用Telmiro打开数据库"),
                              QStringLiteral("退出数据库修改"),
                              QStringLiteral("导入CSV逗号分隔文件"),
                              QStringLiteral("导出为Pellan数据库"),
                              QStringLiteral("表格属性"),
                              QStringLiteral("控制面板"),
                              QStringLiteral("函数面板"),
                              QStringLiteral("工具面板"),
                              QStringLiteral("显示表单面板")};
    for (const QString& name : enabled)
        EXPECT_TRUE(action(name)->isEnabled()) << name.toStdString();
}

TEST_F(EditorFixture, ToolbarButtonsComeInTheirOrder) {
    // Joins a toolbar's action names with separators as "|". Unnamed buttons are named 工具条N按钮M,
    // where M counts separators too: on 工具条1, 新建 to 另存为 are 1 to 4, the separator is 5, the print
    // buttons are 6 to 8, then another separator, so 工具条1按钮10 is the tenth slot.
    const auto names = [this](int number) {
        QStringList out;
        const auto& bar = *window->findChild<QToolBar*>(QStringLiteral("工具条%1").arg(number));
        for (QAction* a : bar.actions())
            out << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(
        names(1),
        QStringLiteral("新建,打开,保存,另存为,|,打印设置,打印预览,打印,|,工具条1按钮10,工具条1按钮11,|,剪切,"
                       "复制,粘贴,|,组合,分解,|,|,"
                       "锁表头行数,锁表头列数,→横向累加计算,↓纵向累加计算,→↓横纵累加计算,添加数据,|,表格属性,"
                       "工具条1按钮29,工具条1按钮30,|,信封打印模板管理,关于Telmiro,显示表单面板"));
    EXPECT_EQ(names(2),
              QStringLiteral(
                  "计算器,万年历,|,工具条2按钮4,工具条2按钮5,工具条2按钮6,工具条2按钮7,|,前插入行,后插入行,"
                  "删除行,工具条2按钮12,工具条2按钮13,前插入列,后插入列,删除列,工具条2按钮17,工具条2按钮18,"
                  "|,工具条2按钮20,工具条2按钮21,工具条2按钮22,工具条2按钮23,交替背景颜色,交叉加框,|,"
                  "工具条2按钮27,工具条2按钮28"));
    EXPECT_EQ(names(3),
              QStringLiteral(
                  "工具条3按钮1,工具条3按钮2,工具条3按钮3,工具条3按钮4,工具条3按钮5,工具条3按钮6,|,|,|,"
                  "工具条3按钮10,工具条3按钮11,工具条3按钮12,工具条3按钮13,工具条3按钮14,工具条3按钮15,|,"
                  "工具条3按钮17"));
}

// Button 27 of 工具条2 toggles appendOnEnter and button 28 turns on equalRowHeights; a second click
// on 27 turns appendOnEnter back on.
TEST_F(EditorFixture, CheckButtonsMirrorTheEditorState) {
    clickButton(2, 27);
    EXPECT_FALSE(window->state().appendOnEnter);
    clickButton(2, 28);
    EXPECT_TRUE(window->state().equalRowHeights);
    clickButton(2, 27);
    EXPECT_TRUE(window->state().appendOnEnter);
}

TEST_F(EditorFixture, RulerButtonTogglesRulerAndDashedLinesTogether) {
    // Dashed lines are turned off first so the test shows the button sets them to match the ruler
    // rather than toggling each flag on its own.
    grid().setDashedEmptyLines(false);
    ASSERT_TRUE(grid().showRuler());
    clickButton(2, 4);
    EXPECT_FALSE(grid().showRuler());
    EXPECT_FALSE(grid().dashedEmptyLines());
    clickButton(2, 4);
    EXPECT_TRUE(grid().showRuler());
    EXPECT_TRUE(grid().dashedEmptyLines());
}

TEST_F(EditorFixture, RulerPictureDragsWithTheLeftButtonAndHidesOnTheRight) {
    QWidget* ruler = window->findChild<QWidget*>(QStringLiteral("图片框3"));
    ASSERT_TRUE(ruler->isVisible());
    const QPoint start = ruler->pos();
    // Press at (10, 5), move to (40, 25) with the left button held, release there: the picture
    // should move by (30, 20).
    QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(10, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 25), ruler->mapToGlobal(QPointF(40, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The move event carries LeftButton in its held buttons and is sent straight to the picture,
    // so it is seen as a drag.
    QApplication::sendEvent(ruler, &move);
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(40, 25));
    EXPECT_EQ(ruler->pos(), start + QPoint(30, 20));
    QTest::mouseClick(ruler, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_FALSE(ruler->isVisible());
}

TEST_F(EditorFixture, DropDownButtonsPopUpTheirMenus) {
    // Button numbers on 工具条2 and the menu each one pops up.
    const std::pair<int, const char16_t*> popups[] = {{5, u"智能填充"},      {6, u"单元格类型"},
                                                      {20, u"输入方式"},     {21, u"边框或线条"},
                                                      {22, u"写入图片数据"}, {23, u"显示比例"}};
    for (const auto& [button, name] : popups) {
        auto* menu = window->findChild<QMenu*>(QString::fromUtf16(name));
        ASSERT_TRUE(menu);
        clickButton(2, button);
        EXPECT_TRUE(menu->isVisible()) << button;
        menu->hide();
    }
    // Button 30 of 工具条1 pops up 语言转换.
    clickButton(1, 30);
    auto* conversion = window->findChild<QMenu*>(QStringLiteral("语言转换"));
    EXPECT_TRUE(conversion->isVisible());
    conversion->hide();
}

TEST_F(EditorFixture, ReferenceLineMarksThePrintableWidthAndF5KeepsIt) {
    QWidget* line = window->findChild<QWidget*>(QStringLiteral("透明标签1"));
    QWidget* ruler = window->findChild<QWidget*>(QStringLiteral("图片框3"));
    // The line is 3 px wide and its top is at 84, level with the top of the grid.
    EXPECT_EQ(line->width(), 3);
    EXPECT_EQ(line->y(), 84);
    // A4 less two 23 mm margins: 164 mm from the first column's left edge, where the ruler's zero is.
    EXPECT_NEAR(line->x() - ruler->x(), 1640 * grid().dotsPerUnit(), 1.0);
    // F5 nudges the line one pixel left and back, which repaints it where it was.
    struct MoveCounter : QObject {
        int moves = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            moves += event->type() == QEvent::Move;
            return false;
        }
    } counter;
    line->installEventFilter(&counter);
    const QPoint before = line->pos();
    QTest::keyClick(&grid(), Qt::Key_F5);
    // Two moves, one left and one back, end where the line started.
    EXPECT_EQ(counter.moves, 2);
    EXPECT_EQ(line->pos(), before);
}

TEST_F(EditorFixture, RightClickInTheGridPopsUpTheEditMenu) {
    auto* edit = window->findChild<QMenu*>(QStringLiteral("编辑"));
    ASSERT_TRUE(edit);
    // A right click in cell (3, 3) pops up the 编辑 menu, which holds 恢复; a left click in the same
    // place leaves it hidden.
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, grid().cellRect(3, 3).center());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->actions().contains(action(QStringLiteral("恢复"))));
    edit->hide();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().cellRect(3, 3).center());
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(EditorFixture, TheArrowOfButtonSevenShowsThePalette) {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("工具条2"));
    // Button 7 of 工具条2 is a split button whose arrow has its own popup mode.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(telmiro::toolbarButton(*bar, 7)));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    QWidget* palette = window->findChild<QWidget*>(QStringLiteral("图片框1"));
    ASSERT_TRUE(palette);
    ASSERT_FALSE(palette->isVisible());
    // A click 3 px from the right edge lands on the arrow, which shows the palette 图片框1 instead of
    // the button's menu.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    EXPECT_TRUE(palette->isVisible());
    EXPECT_FALSE(button->menu()->isVisible());
}

// The manual beside the program opens in the desktop's browser; a desktop that cannot open it says so.
TEST_F(EditorFixture, HelpOpensTheManualBesideTheProgram) {
    // The manual's expected path: the file of this name that the fixture's file() gives.
    const QString manual = file(QStringLiteral("Telmiro说明书.html"));
    auto* help = window->findChild<QMenu*>(QStringLiteral("帮助"));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->actions().first(), action(QStringLiteral("使用说明")));
    // F1 asks the shell fake to open the manual and shows no message while the shell reports
    // success.
    QTest::keyClick(&grid(), Qt::Key_F1);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].kind, QStringLiteral("openFile"));
    EXPECT_EQ(shell.calls[0].args, QStringList{manual});
    EXPECT_TRUE(prompter.messages().empty());

    // With the shell reporting failure, 使用说明 gives one critical 错误 message that names the manual's
    // path.
    shell.succeed = false;
    trigger(QStringLiteral("使用说明"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              QStringLiteral("无法打开“%1”，请检查该文件是否存在以及系统是否有可打开它的程序。").arg(manual));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Critical);
}
