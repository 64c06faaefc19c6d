// The envelope designer driven as a user drives it: labels, handle, property panel, menus and toolbar.
#include "envelope_fixture.h"

#include "telmiro/envelope/envelope_designer.h"
#include "telmiro/envelope/envelope_template.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace telmiro;
using namespace envelope_testing;

namespace {

// Fixture for the designer. SetUp opens it on row 3 and waits until the window is exposed, so
// geometry, grabs and mouse mapping work on real widgets.
class Designer : public EnvelopeFixture {
protected:
    void SetUp() override { open(); }

    // Can be called again after designer.reset() to simulate a restart on the same state and
    // program directory.
    void open(TableCursor cursor = {3, 1}) {
        designer = std::make_unique<EnvelopeDesigner>(context, state, table, cursor);
        designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.get()));
    }
    void TearDown() override { EXPECT_TRUE(prompter.scriptUsedUp()); }

    // Records the missing name as a failure and returns null instead of stopping the test.
    template <typename T = QWidget> T* find(const QString& name) const {
        T* w = designer->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void trigger(const QString& name) const { find<QAction>(name)->trigger(); }
    // Clicks a toolbar button by its command's name.
    void click(const QString& name) const {
        QWidget* button = find<QToolBar>(QStringLiteral("工具条1"))->widgetForAction(find<QAction>(name));
        ASSERT_TRUE(button) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Sends the event straight to the widget without the platform. A move carries no button of its
    // own, while a press or release carries the left one. held gives the buttons down during the
    // event, which is none after a release.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    static void press(QWidget* w, QPoint at) { mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
    static void drag(QWidget* w, QPoint at) { mouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
    static void hover(QWidget* w, QPoint at) { mouse(w, QEvent::MouseMove, at, Qt::NoButton); }
    static void release(QWidget* w, QPoint at) { mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }
    QLabel* label(Field field) const { return &designer->fieldLabel(field); }
    // A press and release at the same point without a move selects a field without dragging it.
    void select(Field field) const {
        press(label(field), {2, 2});
        release(label(field), {2, 2});
    }
    // Reads the layout model, while label() gives the widget on screen. The tests check both, so
    // that the model and its drawing agree.
    const EnvelopeField& field(Field f) const { return designer->layout()[f]; }
    QString box(int k) const { return find<QLineEdit>(QStringLiteral("编辑框%1").arg(k))->text(); }
    // Clicks the arrow child named 上 or 下 in the spin control named after the box plus 微调. On 编辑框5
    // and 编辑框6 these arrows open the font and colour dialogs, whose answers the tests script
    // beforehand.
    void spin(const QString& box, const QString& arrow) const {
        QTest::mouseClick(find<QWidget>(box + QStringLiteral("微调"))->findChild<QToolButton*>(arrow),
                          Qt::LeftButton);
    }
    // Texts of every field label, in field order, for comparison with rowTexts.
    QStringList shownTexts() const {
        QStringList all;
        for (int i = 0; i < kFieldCount; ++i)
            all << designer->fieldLabel(fieldAt(i)).text();
        return all;
    }
    // A file that cannot be opened records a failure and yields an empty array.
    QByteArray contents(const QString& path) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // Shared with the designer, which writes the current row, the fixed sender and the template
    // path into it.
    EnvelopeState state{1, true, 4, QString()};
    std::unique_ptr<EnvelopeDesigner> designer;
};

// Opening shows row 3 with nothing selected, A4 paper, no envelope size and portrait orientation.
// It releases the fixed sender and resets the sender box to 1. The geometries are the initial
// layout's positions on the canvas 图片框3.
TEST_F(Designer, OpensOnTheCursorRowWithTheInitialLayoutAndSenderReleased) {
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("信封打印"));
    EXPECT_EQ(shownTexts(), rowTexts(3));
    EXPECT_EQ(state.currentRow, 3);
    EXPECT_FALSE(state.fixedSender);
    EXPECT_FALSE(designer->selection());
    EXPECT_EQ(find<QComboBox>(QStringLiteral("组合框1"))->currentText(), QStringLiteral("A4纸"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("组合框2"))->currentIndex(), -1);
    EXPECT_TRUE(find<QAction>(QStringLiteral("竖打"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("选择框"))->isChecked());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("发件人编辑框"))->text(), QStringLiteral("1"));
    EXPECT_EQ(label(Field::Post1)->geometry(), QRect(44, 60, 32, 32));
    EXPECT_EQ(label(Field::SenderPostcode)->geometry(), QRect(576, 408, 208, 32));
    EXPECT_EQ(find<QWidget>(QStringLiteral("图片框3"))->geometry(), QRect(8, 33, 816, 424));
    EXPECT_EQ(find<QWidget>(QStringLiteral("图片框1"))->geometry(), QRect(24, 200, 114, 208));
    QStringList menus;
    for (QAction* a : find<QMenuBar>(QString())->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"信封模板", "编辑", "选择", "对齐", "尺寸", "显示", "帮助"}));
    EXPECT_FALSE(find<QAction>(QStringLiteral("邮编宽度相等"))->isEnabled());
}

// The label is pressed at y 5 and dragged to y 15, so Post1's top moves from 60 to 70 and
// postcodes 2 to 6 follow to the same top. The release at the old point and the buttonless hover
// afterwards must not move anything back. 编辑框2 shows the new top.
TEST_F(Designer, DraggingTheFirstPostcodeDownBringsTheOthersAlong) {
    QLabel* first = label(Field::Post1);
    press(first, {5, 5});
    drag(first, {5, 15});
    release(first, {5, 5});
    EXPECT_EQ(field(Field::Post1).top, 70);
    EXPECT_EQ(first->pos(), QPoint(44, 70));
    hover(first, {6, 6});
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(field(postcodeBox(k)).top, 70) << k;
        EXPECT_EQ(label(postcodeBox(k))->y(), 70) << k;
    }
    EXPECT_EQ(designer->selection(), Field::Post1);
    EXPECT_EQ(box(2), QStringLiteral("70"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("标签目标"))->text(), QStringLiteral("邮编1"));
}

// The handle sits 2 pixels inside the bottom-right corner: 44 + 32 - 2 = 74 and 60 + 32 - 2 = 90.
// A drag of 8 in each direction makes every postcode box 40 by 40.
TEST_F(Designer, DraggingTheHandleOfTheFirstPostcodeResizesAllSix) {
    select(Field::Post1);
    QWidget* handle = find<QWidget>(QStringLiteral("画板右下"));
    ASSERT_TRUE(handle->isVisible());
    EXPECT_EQ(handle->pos(), QPoint(74, 90));
    press(handle, {1, 1});
    drag(handle, {1 + 8, 1 + 8});
    release(handle, {1, 1});
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(QSize(field(postcodeBox(k)).width, field(postcodeBox(k)).height), QSize(40, 40)) << k;
        EXPECT_EQ(label(postcodeBox(k))->size(), QSize(40, 40)) << k;
    }
    // Another field's handle resizes that field alone.
    select(Field::Phone);
    // Phone sits at 280,248 with size 272×40. A drag of -100,+10 gives 172×50, and the postcode
    // boxes keep their 40.
    EXPECT_EQ(handle->pos(), QPoint(280 + 272 - 2, 248 + 40 - 2));
    press(handle, {0, 0});
    drag(handle, {-100, 10});
    release(handle, {0, 0});
    EXPECT_EQ(QSize(field(Field::Phone).width, field(Field::Phone).height), QSize(172, 50));
    EXPECT_EQ(field(Field::Post1).width, 40);
}

// The menu action 对方地址2 selects Address2. The arrow of 编辑框5 opens the scripted font and colour
// dialogs, which change Address2's font and colour but leave Address1 on the initial font and
// black.
TEST_F(Designer, FontDialogChangesTheSelectedAddressOnlyWithItsColour) {
    trigger(QStringLiteral("对方地址2"));
    ASSERT_EQ(designer->selection(), Field::Address2);
    QFont chosen(QStringLiteral("宋体"), 14);
    chosen.setBold(true);
    prompter.answerFont(chosen);
    prompter.answerColor(QColor(Qt::red));
    spin(QStringLiteral("编辑框5"), QStringLiteral("上"));
    EXPECT_EQ(field(Field::Address2).font,
              (FieldFont{QStringLiteral("宋体"), 14, true, false, false, false}));
    EXPECT_EQ(field(Field::Address2).color, QColor(Qt::red));
    EXPECT_TRUE(label(Field::Address2)->font().bold());
    EXPECT_EQ(field(Field::Address1).font, initialLayout()[Field::Address1].font);
    EXPECT_EQ(field(Field::Address1).color, QColor(Qt::black));
    // The boxes show the new font after the next selection.
    EXPECT_EQ(box(5), QStringLiteral("黑体"));
    trigger(QStringLiteral("对方地址2"));
    EXPECT_EQ(box(5), QStringLiteral("宋体"));
    EXPECT_EQ(box(6), QStringLiteral("14"));

    // A postcode box takes the font for all six; a cancelled dialog changes nothing.
    select(Field::Post5);
    prompter.answerFont(QFont(QStringLiteral("仿宋_GB2312"), 20));
    prompter.answerColor(std::nullopt);
    spin(QStringLiteral("编辑框6"), QStringLiteral("下"));
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(field(postcodeBox(k)).font.size, 20) << k;
    EXPECT_EQ(field(Field::Post1).color, QColor(Qt::black));
    prompter.answerFont(std::nullopt);
    spin(QStringLiteral("编辑框6"), QStringLiteral("上"));
    EXPECT_EQ(field(Field::Post1).font.size, 20);
}

// Typing 50 into the height box resizes Address1 at once. Emptying the box keeps the last height
// rather than setting 0.
TEST_F(Designer, TypedAndSpunGeometry) {
    select(Field::Address1);
    QLineEdit* height = find<QLineEdit>(QStringLiteral("编辑框4"));
    height->selectAll();
    QTest::keyClicks(height, "50");
    EXPECT_EQ(field(Field::Address1).height, 50);
    EXPECT_EQ(label(Field::Address1)->height(), 50);
    height->selectAll();
    QTest::keyClick(height, Qt::Key_Backspace);
    EXPECT_EQ(field(Field::Address1).height, 50);

    // Two up clicks on the left box and one down click on the top box give left 106 and top 100.
    // The box shows the model's value.
    spin(QStringLiteral("编辑框1"), QStringLiteral("上"));
    spin(QStringLiteral("编辑框1"), QStringLiteral("上"));
    spin(QStringLiteral("编辑框2"), QStringLiteral("下"));
    EXPECT_EQ(field(Field::Address1).left, 106);
    EXPECT_EQ(field(Field::Address1).top, 100);
    EXPECT_EQ(box(1), QStringLiteral("106"));

    // The handle follows what was typed and spun, so a mouse move over the canvas keeps it.
    height->setText(QStringLiteral("60"));
    spin(QStringLiteral("编辑框3"), QStringLiteral("上"));
    const EnvelopeField typed = field(Field::Address1);
    EXPECT_EQ(typed.height, 60);
    EXPECT_EQ(find<QWidget>(QStringLiteral("画板右下"))->pos(), handlePosition(typed));
    hover(find<QWidget>(QStringLiteral("图片框3")), {400, 300});
    EXPECT_EQ(field(Field::Address1).height, 60);
    EXPECT_EQ(field(Field::Address1).width, typed.width);

    // Spinning near the limits stops there instead of wrapping around.
    find<QLineEdit>(QStringLiteral("编辑框1"))->setText(QStringLiteral("9223372036854775807"));
    spin(QStringLiteral("编辑框1"), QStringLiteral("上"));
    EXPECT_EQ(field(Field::Address1).left, kMaxGeometry);
    find<QLineEdit>(QStringLiteral("编辑框1"))->setText(QStringLiteral("106"));

    // Pressing the canvas empties the geometry boxes and keeps the selection.
    press(find<QWidget>(QStringLiteral("图片框3")), {400, 300});
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(box(k).isEmpty()) << k;
    EXPECT_EQ(designer->selection(), Field::Address1);
    EXPECT_EQ(field(Field::Address1).left, 106);
}

// Pressing the inner 图片框2 raises the outer panel to the last child of the client area, above the
// postcode label. Dragging by +30,-20 moves it from 24,200 to 54,180, and the field selection is
// untouched.
TEST_F(Designer, PropertyPanelIsRaisedAndDraggedByItsBackground) {
    select(Field::Post1); // 标签邮1 is raised over the panel
    QWidget* panel = find<QWidget>(QStringLiteral("图片框1"));
    QWidget* inner = find<QWidget>(QStringLiteral("图片框2"));
    press(inner, {60, 190});
    EXPECT_EQ(designer->client().children().last(), panel);
    drag(inner, {90, 170});
    release(inner, {90, 170});
    EXPECT_EQ(panel->pos(), QPoint(24 + 30, 200 - 20));
    EXPECT_EQ(designer->selection(), Field::Post1);
}

// With nothing selected, the target label reports an empty text. After SenderAddress is selected
// it reports that field's key 址3 under the title 信息：.
TEST_F(Designer, TargetLabelTellsTheSelectedKey) {
    QWidget* target = find<QWidget>(QStringLiteral("标签目标"));
    QTest::mouseClick(target, Qt::LeftButton);
    select(Field::SenderAddress);
    QTest::mouseClick(target, Qt::LeftButton);
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].text, QString());
    EXPECT_EQ(prompter.messages()[1].text, QStringLiteral("址3"));
    EXPECT_EQ(prompter.messages()[1].title, QStringLiteral("信息："));
}

// Post6 is typed to 300 and Post1 stays at 44, so the step is (300 - 44) / 5 = 51.2, cut to 51.
// The boxes between land at 95, 146, 197 and 248, and Post6 keeps 300.
TEST_F(Designer, AlignmentSpacingAndBorderCommands) {
    select(Field::Post6);
    QLineEdit* left = find<QLineEdit>(QStringLiteral("编辑框1"));
    left->setText(QStringLiteral("300"));
    click(QStringLiteral("邮编水平等距(1-6)"));
    QList<int> lefts;
    for (int k = 1; k <= 6; ++k)
        lefts << label(postcodeBox(k))->x();
    EXPECT_EQ(lefts, (QList<int>{44, 95, 146, 197, 248, 300}));
    // The 1-2 spacing repeats the gap between Post1 and Post2, which is now 51, so Post6 moves to
    // 44 + 5 × 51 = 299.
    click(QStringLiteral("邮编水平等距(1-2)"));
    EXPECT_EQ(label(Field::Post6)->x(), 44 + 5 * 51);

    select(Field::Address2);
    // 左对齐地址 puts Address2 at 104 and does not take the typed 10.
    left->setText(QStringLiteral("10"));
    trigger(QStringLiteral("左对齐地址"));
    EXPECT_EQ(label(Field::Address2)->x(), 104);

    trigger(QStringLiteral("显示所有边框"));
    for (int i = 0; i < kFieldCount; ++i)
        EXPECT_EQ(designer->fieldLabel(fieldAt(i)).frameShape(), QFrame::Box) << i;
    trigger(QStringLiteral("隐藏所有边框"));
    EXPECT_EQ(label(Field::Name)->frameShape(), QFrame::NoFrame);
}

// The name 我的信封 is saved with .ini added. The saved template and the setup ini in the program
// directory must match byte for byte, because 取回上次模板 reads the setup ini.
TEST_F(Designer, SavedTemplateAndSetupIniAreIdenticalAndTheLastTemplateComesBackAfterARestart) {
    select(Field::Name);
    find<QLineEdit>(QStringLiteral("编辑框3"))->setText(QStringLiteral("300"));
    prompter.answerFile(file(QStringLiteral("我的信封")));
    click(QStringLiteral("保存模板"));
    const QString saved = file(QStringLiteral("我的信封.ini"));
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("信息打印 - ") + saved);
    EXPECT_EQ(state.templatePath, saved);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("保存模板完成!"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("信息："));
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入欲保存到的模板文件名："));
    EXPECT_EQ(contents(saved), contents(setupIniPath(context.dir)));

    // After the restart the designer opens on the initial width of 216. The last template is
    // applied only when 取回上次模板 is pressed, and the title returns to the plain one.
    designer.reset();
    open();
    EXPECT_EQ(field(Field::Name).width, 216);
    click(QStringLiteral("取回上次模板"));
    EXPECT_EQ(field(Field::Name).width, 300);
    EXPECT_EQ(label(Field::Name)->width(), 300);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("信封打印"));
}

// With no setup ini the command changes nothing and does not create the file.
TEST_F(Designer, LastTemplateWithoutSetupIniDoesNothing) {
    trigger(QStringLiteral("使用最近一次模板"));
    EXPECT_EQ(label(Field::Post1)->geometry(), QRect(44, 60, 32, 32));
    EXPECT_FALSE(QFile::exists(setupIniPath(context.dir)));
}

// A path inside a missing directory cannot be written. The save shows a critical error and keeps
// the old title and the empty template path.
TEST_F(Designer, AFailedSaveIsAnErrorAndNoSuccess) {
    prompter.answerFile(file(QStringLiteral("无此目录/模板.ini")));
    trigger(QStringLiteral("保存信封模板"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              QStringLiteral("无法写入模板文件：") + file(QStringLiteral("无此目录/模板.ini")));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
    EXPECT_EQ(prompter.messages()[0].icon, common::MessageIcon::Critical);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("信封打印"));
    EXPECT_TRUE(state.templatePath.isEmpty());
    // A cancelled dialog ends silently.
    prompter.answerFile(QString());
    trigger(QStringLiteral("保存信封模板"));
    EXPECT_EQ(prompter.messages().size(), 1u);
}

// The loaded template's A3 paper code is not applied. Paper stays A4 in both the combo and the
// layout, and loading writes no setup ini.
TEST_F(Designer, LoadingATemplateSetsTitleAndPathAndLeavesPaperAndSetupAlone) {
    EnvelopeLayout other = initialLayout();
    other[Field::Phone].left = 11;
    other.paperCode = kPaperA3;
    const QString path = file(QStringLiteral("别的.ini"));
    ASSERT_TRUE(saveEnvelopeTemplate(other, path));
    prompter.answerFile(path);
    click(QStringLiteral("打开模板"));
    EXPECT_EQ(label(Field::Phone)->x(), 11);
    EXPECT_EQ(designer->windowTitle(), QStringLiteral("信息打印 - ") + path);
    EXPECT_EQ(state.templatePath, path);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("组合框1"))->currentText(), QStringLiteral("A4纸"));
    EXPECT_EQ(designer->layout().paperCode, kPaperA4);
    EXPECT_FALSE(QFile::exists(setupIniPath(context.dir)));
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入欲打开来的模板文件名："));
}

// The answer false to the print dialog prints nothing. The next print is landscape A3, so the page
// width equals A3's height. The name's left is 304 scaled by 2.65 into printer units.
TEST_F(Designer, PrintsOnTheChosenPaperAndOrientationAfterTheDialog) {
    find<QComboBox>(QStringLiteral("组合框1"))->setCurrentText(QStringLiteral("A3纸"));
    click(QStringLiteral("横打"));
    EXPECT_TRUE(designer->layout().landscape);
    EXPECT_FALSE(find<QAction>(QStringLiteral("竖打"))->isChecked());
    prompter.answerPrint(false);
    click(QStringLiteral("打印信封"));
    EXPECT_TRUE(prompter.pdfs().isEmpty());
    prompter.answerPrint(true);
    click(QStringLiteral("打印信封"));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    const QSizeF a3 = QPageSize(QPageSize::A3).size(QPageSize::Point);
    const QSizeF page = testing_support::pdfPageSize(prompter.pdfs()[0]);
    EXPECT_NEAR(page.width(), a3.height(), 1);
    EXPECT_NEAR(page.height(), a3.width(), 1);
    const auto name = wordOf(testing_support::pdfWords(prompter.pdfs()[0]), cellText(3, 4));
    ASSERT_TRUE(name);
    EXPECT_NEAR(units(name->box.left()), int(304 * double(2.65f)), 1);
    EXPECT_TRUE(prompter.messages().empty());
}

// The designer draws each field through the printer's own text drawing: a colour shows on both.
TEST_F(Designer, AFieldsColourShowsOnScreenAndOnPaper) {
    trigger(QStringLiteral("对方姓名"));
    prompter.answerFont(toQFont(field(Field::Name).font));
    prompter.answerColor(QColor(200, 0, 0));
    spin(QStringLiteral("编辑框5"), QStringLiteral("上"));
    // Counts clearly red pixels: red above 120 while both green and blue stay below 90.
    const auto reddish = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 120 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return count;
    };
    // The name label, grabbed from the screen, shows the red. Address1, which keeps black, shows
    // none.
    EXPECT_GT(reddish(label(Field::Name)->grab().toImage()), 20);
    EXPECT_EQ(reddish(label(Field::Address1)->grab().toImage()), 0);
    prompter.answerPrint(true);
    click(QStringLiteral("打印信封"));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    // The page is rendered at 72 dpi, so one pixel is one point and the word boxes index the image
    // directly. The box is widened by 2 pixels on each side.
    const QImage paper = testing_support::pdfPageImage(prompter.pdfs()[0], 72);
    ASSERT_FALSE(paper.isNull());
    // The red is where the name prints (points from the top left, as the page image's pixels at 72 dpi).
    const auto name = wordOf(testing_support::pdfWords(prompter.pdfs()[0]), cellText(3, 4));
    ASSERT_TRUE(name);
    const int nearName = reddish(paper.copy(name->box.toAlignedRect().adjusted(-2, -2, 2, 2)));
    EXPECT_GT(nearName, 20);
    // At least 90% of the page's red pixels must lie around the name.
    EXPECT_GE(nearName * 10, reddish(paper) * 9);
}

// 72 / 25.4 is points per millimetre. The 5号 size gives a portrait 110 × 220 mm page, and the 7号
// size in landscape gives 230 × 160 mm.
TEST_F(Designer, AnEnvelopeSizeIsThePageUntilAPaperIsChosen) {
    auto* sizes = find<QComboBox>(QStringLiteral("组合框2"));
    auto* paper = find<QComboBox>(QStringLiteral("组合框1"));
    // Clears the prompter before each print, so value(0) is always the PDF just printed.
    const auto printedPage = [this] {
        prompter.clear();
        prompter.answerPrint(true);
        click(QStringLiteral("打印信封"));
        return testing_support::pdfPageSize(prompter.pdfs().value(0));
    };
    const QSizeF mm = QSizeF(72 / 25.4, 72 / 25.4);
    sizes->setCurrentText(QStringLiteral("5号信封"));
    QSizeF page = printedPage();
    EXPECT_NEAR(page.width(), 110 * mm.width(), 1);
    EXPECT_NEAR(page.height(), 220 * mm.height(), 1);
    sizes->setCurrentText(QStringLiteral("7号信封"));
    click(QStringLiteral("横打"));
    page = printedPage();
    EXPECT_NEAR(page.width(), 230 * mm.width(), 1);
    EXPECT_NEAR(page.height(), 160 * mm.height(), 1);
    // Choosing a paper clears the envelope size back to index -1. The page becomes A3, still in
    // landscape.
    paper->setCurrentText(QStringLiteral("A3纸"));
    EXPECT_EQ(sizes->currentIndex(), -1);
    page = printedPage();
    const QSizeF a3 = QPageSize(QPageSize::A3).size(QPageSize::Point);
    EXPECT_NEAR(page.width(), a3.height(), 1);
    EXPECT_NEAR(page.height(), a3.width(), 1);
}

// A single print on a broken printer shows one error message.
TEST_F(Designer, APrinterThatCannotStartIsAnError) {
    prompter.breakPrinter();
    prompter.answerPrint(true);
    trigger(QStringLiteral("打印信封"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("打印机未能打印这个信封。"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("错误"));
}

// The menu asks for a row, and the answer 0 ends as row 1. From then on row 3's envelope shows row
// 1's sender.
TEST_F(Designer, FixedSenderByMenuByBoxAndReleased) {
    prompter.answerText(QStringLiteral("0"));
    trigger(QStringLiteral("固定发信人信息为表中某行"));
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入想要使用表中的哪一行为固定的发信人信息:"));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("请输入"));
    EXPECT_TRUE(state.fixedSender);
    EXPECT_EQ(state.fixedSenderRow, 1);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("发件人编辑框"))->text(), QStringLiteral("1"));
    QCheckBox* check = find<QCheckBox>(QStringLiteral("选择框"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(shownTexts(), rowTexts(3, 1));

    // Releasing the sender unchecks the box but leaves the texts shown as they were.
    trigger(QStringLiteral("取消固定发信人信息"));
    EXPECT_FALSE(state.fixedSender);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(shownTexts(), rowTexts(3, 1));

    // Typing 6 in the box and checking the check box fixes the sender to row 6. Moving to row 4
    // keeps that sender.
    find<QLineEdit>(QStringLiteral("发件人编辑框"))->setText(QStringLiteral("6"));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(state.fixedSender);
    EXPECT_EQ(shownTexts(), rowTexts(3, 6));
    // Moving on keeps the sender of row 6.
    click(QStringLiteral("下一封"));
    EXPECT_EQ(shownTexts(), rowTexts(4, 6));
}

// From row 3, previous goes to row 2 and then stops at row 1. Next run kRows + 2 times stops at
// kRows.
TEST_F(Designer, PreviousAndNextEnvelope) {
    click(QStringLiteral("上一封"));
    EXPECT_EQ(state.currentRow, 2);
    EXPECT_EQ(shownTexts(), rowTexts(2));
    trigger(QStringLiteral("上一封信"));
    trigger(QStringLiteral("上一封信"));
    EXPECT_EQ(state.currentRow, 1);
    for (int i = 0; i < kRows + 2; ++i)
        trigger(QStringLiteral("下一封信"));
    EXPECT_EQ(state.currentRow, kRows);
    EXPECT_EQ(shownTexts(), rowTexts(kRows));
}

// 关于 shows one message, and 退出 hides the designer.
TEST_F(Designer, AboutAndExit) {
    trigger(QStringLiteral("关于"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text,
              QStringLiteral("为Telmiro加入一个特色,特色不是空想出来的,而是实干出来的!"));
    click(QStringLiteral("退出"));
    EXPECT_FALSE(designer->isVisible());
}

} // namespace
