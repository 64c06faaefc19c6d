#include "common/text/number_text.h"
#include "editor_fixture.h"
#include "telmiro/properties/property_panel.h"
#include "telmiro/properties/reference_line.h"
#include "telmiro/widgets/color_picker.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QTabWidget>
#include <QWindow>

using namespace telmiro_testing;
using telmiro::PropertyPanel;

namespace {

// The page set-up turns the paper to landscape when told to.
class TurningPrompter : public testing_support::ScriptedPrompter {
public:
    bool pageSetup(QPrinter& printer) override {
        const bool accepted = ScriptedPrompter::pageSetup(printer);
        if (accepted && turn)
            printer.setPageOrientation(QPageLayout::Landscape);
        return accepted;
    }
    bool turn = false;
};

class PropertyPanelTest : public EditorFixture {
protected:
    // Owned, the panel is among the main window's children; unowned, a window of its own.
    PropertyPanel* panel() const {
        if (auto* owned = window->findChild<PropertyPanel*>(QStringLiteral("属性面板")))
            return owned;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* unowned = qobject_cast<PropertyPanel*>(w))
                return unowned;
        return nullptr;
    }
    PropertyPanel& open() {
        trigger(QStringLiteral("表格属性"));
        PropertyPanel* p = panel();
        EXPECT_TRUE(p && p->isVisible());
        return *p;
    }
    template <typename T> T* named(const QString& name) const {
        T* found = panel()->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QLineEdit& field(int n) const { return *named<QLineEdit>(QStringLiteral("编辑框%1").arg(n)); }
    void showTab(int index) const { named<QTabWidget>(QStringLiteral("选择夹1"))->setCurrentIndex(index); }
    void click(const QString& name) const {
        QWidget* w = named<QWidget>(name);
        ASSERT_TRUE(w && w->isVisible()) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    // Chooses a colour in a picker by keyboard, as a user steps down its list.
    static void pick(telmiro::ColorPicker& picker, const QColor& color) {
        const int index = picker.findData(color);
        ASSERT_GT(index, 0);
        picker.setCurrentIndex(index - 1);
        QTest::keyClick(&picker, Qt::Key_Down);
    }
    // Drags a block in the grid with the mouse; the panel follows once the release is recorded.
    void dragCells(int fromRow, int fromColumn, int toRow, int toColumn) const {
        const QPoint from = grid().cellRect(fromRow, fromColumn).center();
        const QPoint to = grid().cellRect(toRow, toColumn).center();
        QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid().viewport(), to);
        QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
    }
    QLabel& line() const { return window->referenceLine(); }
    telmiro::LineScale scale() const { return telmiro::lineScaleOf(grid(), *line().parentWidget()); }
    QString distanceAt(int x) const { return common::doubleText(telmiro::markedWidth(x, scale())); }
    bool canUndo() const { return action(QStringLiteral("恢复"))->isEnabled(); }
};

TEST_F(PropertyPanelTest, OpensOwnedFromTheMenuAndButton28AndUnownedFromTheWindowMenu) {
    PropertyPanel* made = panel();
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isVisible());
    clickButton(1, 28);
    ASSERT_EQ(panel(), made);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(made->windowTitle(), QStringLiteral("属性面板"));
    EXPECT_EQ(made->parentWidget(), window.get());
    EXPECT_TRUE(window->panels().contains(made));

    trigger(QStringLiteral("控制面板"));
    ASSERT_EQ(panel(), made);
    EXPECT_EQ(made->parentWidget(), nullptr);
    EXPECT_TRUE(made->isVisible());
    QPointer<PropertyPanel> unowned = made;

    // Closing ends it; the menu makes it again, owned.
    made->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(unowned.isNull());
    EXPECT_EQ(panel(), nullptr);
    PropertyPanel& again = open();
    EXPECT_EQ(again.parentWidget(), window.get());

    // An unowned panel goes with the main window.
    trigger(QStringLiteral("控制面板"));
    unowned = panel();
    window.reset();
    EXPECT_TRUE(unowned.isNull());
}

TEST_F(PropertyPanelTest, WholePageTabShowsAndSetsTheGridsOptions) {
    grid().setLineColor(Qt::red);
    grid().setPasteMayExtend(true);
    PropertyPanel& p = open();
    EXPECT_EQ(p.picker(telmiro::PanelPicker::LineColor).color(), QColor(Qt::red));
    EXPECT_EQ(p.picker(telmiro::PanelPicker::Background).color(), QColor(Qt::white));
    const struct {
        const char16_t* name;
        bool checked;
    } boxes[] = {{u"禁止调整行高", false}, {u"禁止调整列宽", false}, {u"允许粘贴扩展", true},
                 {u"允许选择块", true},    {u"显示标尺", true},      {u"空表格线", true}};
    for (const auto& box : boxes)
        EXPECT_EQ(named<QCheckBox>(QString::fromUtf16(box.name))->isChecked(), box.checked);
    EXPECT_EQ(named<QCheckBox>(QStringLiteral("空表格线"))->text(), QStringLiteral("用虚线显示空表格线"));
    // Changed meanwhile from the main window, the options show when the panel is active again.
    const auto activate = [](QWidget* w) {
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
    };
    ASSERT_TRUE(activate(window.get()));
    clickButton(2, 4);
    ASSERT_TRUE(activate(&p));
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("显示标尺"))->isChecked());
    EXPECT_FALSE(named<QCheckBox>(QStringLiteral("空表格线"))->isChecked());
    ASSERT_TRUE(activate(window.get()));
    clickButton(2, 4);
    ASSERT_TRUE(activate(&p));

    showTab(0);
    pick(*named<telmiro::ColorPicker>(QStringLiteral("表格线颜色")), Qt::blue);
    pick(*named<telmiro::ColorPicker>(QStringLiteral("背景颜色")), Qt::yellow);
    EXPECT_EQ(grid().lineColor(), QColor(Qt::blue));
    EXPECT_EQ(grid().backgroundColor(), QColor(Qt::yellow));
    for (const auto& box : boxes)
        click(QString::fromUtf16(box.name));
    EXPECT_TRUE(grid().fixedRowHeights());
    EXPECT_TRUE(grid().fixedColumnWidths());
    EXPECT_FALSE(grid().pasteMayExtend());
    EXPECT_FALSE(grid().showRuler());
    EXPECT_FALSE(grid().dashedEmptyLines());
    // The grid's options are not the document: no undo step, nothing to save.
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(window->state().modified);

    // Without block selection a drag moves the cursor only, at once; the switch is stored at exit.
    EXPECT_FALSE(grid().blockSelection());
    dragCells(1, 1, 3, 2);
    EXPECT_EQ(grid().selection(), common::CellRange({3, 2, 1, 1}));
    window.reset();
    QSettings settings(QStringLiteral("Telmiro"));
    settings.beginGroup(QStringLiteral("用户习惯"));
    EXPECT_EQ(settings.value(QStringLiteral("允许选择块")).toInt(), 0);
    EXPECT_EQ(settings.value(QStringLiteral("显示标尺")).toInt(), 0);
    EXPECT_EQ(settings.value(QStringLiteral("表格线颜色")).toUInt(), 0x0000ffu);
}

TEST_F(PropertyPanelTest, SelectionFiguresFollowTheMouseSelection) {
    doc().setRowHeight(1, 1, 56);
    doc().setRowHeight(2, 1, 60);
    doc().setRowHeight(3, 1, 80);
    doc().setMargin(common::cellAt(1, 1), 12);
    doc().commit();
    open();
    // Nothing recorded yet: the first figures stay.
    EXPECT_EQ(field(1).text(), QStringLiteral("31.2"));
    EXPECT_EQ(field(2).text(), QStringLiteral("5.8"));
    EXPECT_EQ(field(3).text(), QStringLiteral("1.2"));

    dragCells(1, 1, 3, 2);
    EXPECT_EQ(field(1).text(), QStringLiteral("51.6"));
    EXPECT_EQ(field(2).text(), QStringLiteral("19.6"));
    // The keyboard leaves the recorded selection, and so the figures, alone; the margin is the cursor's.
    QTest::keyClick(grid().viewport(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(field(1).text(), QStringLiteral("51.6"));
    // A width changed by a command shows at once.
    window->session().edit(telmiro::Snapshot::Before, [&] { doc().setColumnWidth(2, 1, 300); });
    EXPECT_EQ(field(1).text(), QStringLiteral("55.8"));
    dragCells(2, 3, 2, 3);
    EXPECT_EQ(field(1).text(), QStringLiteral("25.8"));
    EXPECT_EQ(field(2).text(), QStringLiteral("6"));
    EXPECT_EQ(field(3).text(), QStringLiteral("0.9"));
}

TEST_F(PropertyPanelTest, SelectionTabColoursFontAndMarginActOnTheSelection) {
    open();
    showTab(1);
    grid().setSelection({2, 2, 2, 2});
    pick(*named<telmiro::ColorPicker>(QStringLiteral("表格线颜色1")), Qt::red);
    EXPECT_EQ(doc().format(3, 3).textColor, qRgb(255, 0, 0));
    EXPECT_TRUE(window->state().modified);
    pick(*named<telmiro::ColorPicker>(QStringLiteral("背景颜色1")), Qt::green);
    EXPECT_EQ(doc().format(2, 2).backColor, qRgb(0, 255, 0));
    EXPECT_NE(doc().format(1, 1).backColor, qRgb(0, 255, 0));
    // Each pick is one undo step: the first undo takes the back colour off, the second the text colour.
    trigger(QStringLiteral("恢复"));
    EXPECT_NE(doc().format(2, 2).backColor, qRgb(0, 255, 0));
    EXPECT_EQ(doc().format(3, 3).textColor, qRgb(255, 0, 0));
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().format(3, 3).textColor, qRgb(0, 0, 0));

    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    font.setBold(true);
    prompter.answerFont(font);
    click(QStringLiteral("字体标签"));
    EXPECT_EQ(doc().format(2, 2).fontAttributes, 1);
    EXPECT_EQ(doc().format(2, 2).fontSize, 42);
    prompter.answerFont(std::nullopt);
    click(QStringLiteral("字号标签"));
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("font"));

    prompter.answerText(QStringLiteral("15"));
    click(QStringLiteral("边距标签"));
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("请输入边距(单位0.1MM):"));
    EXPECT_EQ(prompter.calls().back().title, QStringLiteral("单元格边距设置"));
    EXPECT_EQ(doc().format(3, 3).margin, 15);
    EXPECT_EQ(field(3).text(), QStringLiteral("1.5"));
}

TEST_F(PropertyPanelTest, LineMovesByPixelsAndMarksThePageWidth) {
    PropertyPanel& p = open();
    showTab(2);
    EXPECT_TRUE(line().isVisible());
    EXPECT_TRUE(p.showLineBox().isChecked());
    EXPECT_EQ(field(4).text(), QStringLiteral("164"));
    EXPECT_EQ(field(5).text(), QStringLiteral("251"));
    // At start-up the line stands where the printable width of the page ends.
    click(QStringLiteral("F5刷新参考线"));
    EXPECT_NEAR(common::numberOf(field(6).text()), 164, scale().millimetresPerPixel);

    // At the first column's left edge it reads 0; one pixel right, one pixel's millimetres.
    field(4).setText(QStringLiteral("0"));
    click(QStringLiteral("自动标记范围"));
    EXPECT_EQ(line().x(), scale().origin);
    EXPECT_EQ(field(6).text(), QStringLiteral("0"));
    click(QStringLiteral("右移→"));
    EXPECT_EQ(line().x(), scale().origin + 1);
    EXPECT_EQ(field(6).text(), common::doubleText(scale().millimetresPerPixel));
    click(QStringLiteral("←左移"));
    click(QStringLiteral("←左移"));
    EXPECT_EQ(line().x(), scale().origin - 1);

    // 190 mm: the line lands on the right edge of a 190 mm column, whatever the screen's scale.
    window->session().edit(telmiro::Snapshot::Before, [&] { doc().setColumnWidth(1, 1, 1900); });
    field(4).setText(QStringLiteral("190"));
    click(QStringLiteral("自动标记范围"));
    const int columnEnd =
        grid().viewport()->mapTo(line().parentWidget(), grid().cellRect(1, 1).topRight()).x() + 1;
    EXPECT_NEAR(line().x(), columnEnd, 1);
    EXPECT_EQ(field(6).text(), distanceAt(line().x()));
    EXPECT_LE(common::numberOf(field(6).text()), 190);
    EXPECT_GT(common::numberOf(field(6).text()), 190 - scale().millimetresPerPixel);
    // Text that is not a number is 0.
    field(4).setText(QStringLiteral("abc"));
    click(QStringLiteral("自动标记范围"));
    EXPECT_EQ(line().x(), scale().origin);

    field(6).clear();
    click(QStringLiteral("参考线宽度标签"));
    EXPECT_EQ(field(6).text(), QStringLiteral("0"));
}

TEST_F(PropertyPanelTest, LineIsDraggedSidewaysUnlessHidden) {
    PropertyPanel& p = open();
    showTab(2);
    field(4).setText(QStringLiteral("60"));
    click(QStringLiteral("自动标记范围"));
    // Through the window, as the mouse goes: the line keeps the mouse while the button is down.
    QWindow* screen = window->windowHandle();
    const auto onWindow = [&](const QPoint& onLine) { return line().mapTo(window.get(), onLine); };
    const QPoint start = line().pos();
    const QPoint grip = onWindow(QPoint(1, 40));
    QTest::mousePress(screen, Qt::LeftButton, {}, grip);
    QTest::mouseMove(screen, grip + QPoint(40, 25));
    QTest::mouseMove(screen, grip + QPoint(50, -30));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, grip + QPoint(50, -30));
    EXPECT_EQ(line().pos(), start + QPoint(50, 0));
    EXPECT_EQ(field(6).text(), distanceAt(line().x()));
    // A move without the button only reads the distance.
    field(6).clear();
    QTest::mouseMove(screen, onWindow(QPoint(1, 60)));
    EXPECT_EQ(line().pos(), start + QPoint(50, 0));
    EXPECT_EQ(field(6).text(), distanceAt(line().x()));

    click(QStringLiteral("选择框2"));
    EXPECT_FALSE(p.showLineBox().isChecked());
    EXPECT_FALSE(line().isVisible());
    // Hidden, it is not there to grip: the mouse reaches the grid below.
    const QPoint hidden = onWindow(QPoint(1, 40));
    QTest::mousePress(screen, Qt::LeftButton, {}, hidden);
    QTest::mouseMove(screen, hidden + QPoint(40, 0));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, hidden + QPoint(40, 0));
    EXPECT_EQ(line().pos(), start + QPoint(50, 0));
    click(QStringLiteral("选择框2"));
    EXPECT_TRUE(line().isVisible());
    QTest::mousePress(screen, Qt::LeftButton, {}, hidden);
    QTest::mouseMove(screen, hidden + QPoint(-20, 0));
    QTest::mouseRelease(screen, Qt::LeftButton, {}, hidden + QPoint(-20, 0));
    EXPECT_EQ(line().pos(), start + QPoint(30, 0));
}

TEST_F(PropertyPanelTest, PageFiguresFollowPageSetUps) {
    TurningPrompter turning;
    window.reset();
    window = std::make_unique<telmiro::MainWindow>(turning, shell, control, common::ProgramDir(dir.path()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    open();
    showTab(2);

    turning.turn = true;
    turning.answerPrint(true);
    click(QStringLiteral("设置页面"));
    EXPECT_EQ(turning.calls().back().kind, QStringLiteral("pageSetup"));
    EXPECT_EQ(field(4).text(), QStringLiteral("251"));
    EXPECT_EQ(field(5).text(), QStringLiteral("164"));
    EXPECT_TRUE(canUndo());

    // A width typed in stays through other edits and cancelled set-ups on the panel ...
    field(4).setText(QStringLiteral("190"));
    edit(1, 1, QStringLiteral("甲"));
    turning.answerPrint(false);
    click(QStringLiteral("设置页面"));
    EXPECT_EQ(field(4).text(), QStringLiteral("190"));
    // ... while 打印设置 refreshes the figures, confirmed or not.
    turning.answerPrint(false);
    trigger(QStringLiteral("打印设置"));
    EXPECT_EQ(field(4).text(), QStringLiteral("251"));
    field(6).clear();
    turning.answerPrint(false);
    clickButton(1, 6);
    EXPECT_EQ(field(6).text(), distanceAt(line().x()));

    // Undoing the turn, or opening a table on other paper, shows that page.
    trigger(QStringLiteral("恢复"));
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(field(4).text(), QStringLiteral("164"));
    common::TableDocument other(2, 2);
    common::PrintSettings a5;
    a5.paper = 3;
    other.setPrintSettings(a5);
    ASSERT_TRUE(other.saveFile(file(QStringLiteral("a5.grd"))));
    ASSERT_TRUE(window->session().openTableFile(file(QStringLiteral("a5.grd"))));
    EXPECT_EQ(field(4).text(), QStringLiteral("102"));
    EXPECT_EQ(field(5).text(), QStringLiteral("164"));
    window.reset();
    EXPECT_TRUE(turning.scriptUsedUp());
}

} // namespace
