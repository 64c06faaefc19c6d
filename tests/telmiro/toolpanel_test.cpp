/*
 * Tests the tool panel against a library written per test: the category tree, opening a template
 * by double click or Enter, editing and saving its parameters back to the library, and printing
 * with its settings to a PDF the prompter captures. The panel has modes behind 按钮1 (template
 * tree), 按钮2 (function list and toolbar), 按钮4 (parameter group 分组框1) and 按钮5 (print group 分组框2),
 * and each test switches to the mode whose controls it uses. FunctionPanel applies calculations to
 * state().recordedSelection and checks that each run is one undo step. Tests that leave the
 * document edited clear state().modified before they end.
 */
#include "support/pdf_words.h"
#include "toolpanel_fixture.h"

#include "telmiro/toolpanel/print_group.h"
#include "telmiro/toolpanel/template_parameters.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace telmiro_testing;
using common::MessageIcon;
using telmiro::ToolPanel;

namespace {

class ToolPanelTest : public ToolPanelFixture {
protected:
    // Categories 支票, 单据 and the templates A (支票), B (单据), C (支票), D (其他); A's table file exists.
    void writeLibrary() {
        // D's category 其他 is not in the category table and its path d.grd has no table file, so D
        // is absent from the tree.
        writeCategories({QStringLiteral("支票"), QStringLiteral("单据")});
        auto a = record(QStringLiteral("A"), QStringLiteral("支票"), QStringLiteral("数据/模板/a.grd"));
        a.scale = 80;
        a.orientation = 1;
        a.top = 10;
        a.bottom = 20;
        a.left = 30;
        a.right = 40;
        auto b = record(QStringLiteral("B"), QStringLiteral("单据"), QStringLiteral("数据/模板/b.grd"));
        b.scale = 75;
        b.paper = 3;
        auto c = record(QStringLiteral("C"), QStringLiteral("支票"), QStringLiteral("数据/模板/c.grd"));
        // A negative scale selects a special entry of 组合框3: −2 shows 限定到纸宽, and a saved 缩放到纸宽 is
        // stored as −1.
        c.scale = -2;
        writeTemplates(
            {a, b, c, record(QStringLiteral("D"), QStringLiteral("其他"), QStringLiteral("d.grd"))});
        writeTable(QStringLiteral("数据/模板/a.grd"), QStringLiteral("表A"));
        writeTable(QStringLiteral("数据/模板/b.grd"), QStringLiteral("表B"));
        writeTable(QStringLiteral("数据/模板/c.grd"), QStringLiteral("表C"));
    }
    // Reads the library fresh from disk, so the result reflects what the panel saved rather than
    // its own copy.
    std::optional<telmiro::TemplateLibrary::Found> stored(const QString& path) const {
        return telmiro::TemplateLibrary(common::ProgramDir(dir.path())).find(path);
    }
    QString combo(const QString& name) const { return control<QComboBox>(name)->currentText(); }
};

TEST_F(ToolPanelTest, TreeHoldsEachCategoryWithItsTemplatesInRecordOrder) {
    writeLibrary();
    ToolPanel* p = openPanel();
    EXPECT_EQ(p->width(), ToolPanel::kWidth);
    // Categories follow the category table's order, templates follow record order within them, and
    // every root starts expanded.
    EXPECT_EQ(tree(), (QStringList{"支票+", "  A", "  C", "单据+", "  B"}));
    auto* categories = control<QComboBox>(QStringLiteral("组合框1"));
    EXPECT_EQ(categories->count(), 2);
    EXPECT_EQ(categories->currentText(), QStringLiteral("支票"));
    // Template mode: the tree and its note only.
    EXPECT_TRUE(control<QTreeWidget>(QStringLiteral("树型框1"))->isVisible());
    EXPECT_TRUE(control<QLabel>(QStringLiteral("标签1"))->isVisible());
    // Both parameter and print groups are hidden in template mode.
    for (const char16_t* hidden : {u"分组框1", u"分组框2"})
        EXPECT_FALSE(control<QGroupBox>(QString::fromUtf16(hidden))->isVisible());
    EXPECT_FALSE(control<QListWidget>(QStringLiteral("选择列表框1"))->isVisible());
}

TEST_F(ToolPanelTest, ModeButtonsShowTheirControls) {
    writeLibrary();
    openPanel();
    click(QStringLiteral("按钮4"));
    EXPECT_TRUE(control<QGroupBox>(QStringLiteral("分组框1"))->isVisible());
    EXPECT_EQ(control<QGroupBox>(QStringLiteral("分组框1"))->pos(), QPoint(1, 34));
    EXPECT_FALSE(control<QTreeWidget>(QStringLiteral("树型框1"))->isVisible());
    click(QStringLiteral("按钮2"));
    EXPECT_TRUE(control<QListWidget>(QStringLiteral("选择列表框1"))->isVisible());
    EXPECT_TRUE(control<QToolBar>(QStringLiteral("工具条1"))->isVisible());
    EXPECT_FALSE(control<QGroupBox>(QStringLiteral("分组框1"))->isVisible());
    // The apply button spans the panel less four pixels.
    EXPECT_EQ(control<QPushButton>(QStringLiteral("按钮3"))->width(), ToolPanel::kWidth - 4);
    click(QStringLiteral("按钮1"));
    EXPECT_TRUE(control<QTreeWidget>(QStringLiteral("树型框1"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("按钮3"))->isVisible());
}

TEST_F(ToolPanelTest, MissingLibraryIsReportedOnceAndTheTreeStaysEmpty) {
    // With 数据 removed, reading the library fails at creation and then at opening twice, giving
    // exactly three messages.
    ASSERT_TRUE(QDir(file(QStringLiteral("数据"))).removeRecursively());
    openPanel();
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, QStringLiteral("创建数据库失败！"));
    EXPECT_EQ(messages[1].text, QStringLiteral("无法打开数据库！"));
    EXPECT_EQ(messages[2].text, QStringLiteral("无法打开数据库！"));
    for (const auto& m : messages) {
        EXPECT_EQ(m.title, QStringLiteral("错误"));
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
    EXPECT_TRUE(tree().isEmpty());
    // Shown again, it does not ask again.
    panel()->hide();
    panel()->show();
    EXPECT_EQ(prompter.messages().size(), 3u);
}

TEST_F(ToolPanelTest, DoubleClickOpensTheTemplateAndShowsItsParameters) {
    writeLibrary();
    openPanel();
    doubleClick(QStringLiteral("A"));
    // The template's table is loaded, the title and currentFile take its path, and the parameter
    // fields take its record.
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("表A"));
    EXPECT_EQ(title(), titled(QStringLiteral("数据/模板/a.grd")));
    EXPECT_EQ(window->state().currentFile, file(QStringLiteral("数据/模板/a.grd")));
    EXPECT_EQ(text(QStringLiteral("编辑框1")), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("编辑框2")), QStringLiteral("数据/模板/a.grd"));
    EXPECT_EQ(text(QStringLiteral("编辑框3")), QStringLiteral("A头"));
    EXPECT_EQ(text(QStringLiteral("编辑框4")), QStringLiteral("100"));
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("编辑框9"))->toPlainText(), QStringLiteral("A说明"));
    EXPECT_EQ(combo(QStringLiteral("组合框1")), QStringLiteral("支票"));
    EXPECT_EQ(combo(QStringLiteral("组合框2")), QStringLiteral("A4纸"));
    EXPECT_EQ(combo(QStringLiteral("组合框3")), QStringLiteral("80"));
    EXPECT_EQ(combo(QStringLiteral("组合框5")), QStringLiteral("横向"));
    // Margins map as top to 编辑框8, bottom to 编辑框5, left to 编辑框6 and right to 编辑框7.
    EXPECT_EQ(text(QStringLiteral("编辑框8")), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("编辑框5")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("编辑框6")), QStringLiteral("30"));
    EXPECT_EQ(text(QStringLiteral("编辑框7")), QStringLiteral("40"));

    // 75 matches no entry: the scale stays; −2 selects 限定到纸宽.
    doubleClick(QStringLiteral("B"));
    // B's paper value selects A5纸, while its scale 75 leaves 组合框3 at A's 80.
    EXPECT_EQ(combo(QStringLiteral("组合框1")), QStringLiteral("单据"));
    EXPECT_EQ(combo(QStringLiteral("组合框2")), QStringLiteral("A5纸"));
    EXPECT_EQ(combo(QStringLiteral("组合框3")), QStringLiteral("80"));
    doubleClick(QStringLiteral("C"));
    EXPECT_EQ(combo(QStringLiteral("组合框3")), QStringLiteral("限定到纸宽"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("表C"));

    // A category matches no template.
    doubleClick(QStringLiteral("单据"));
    EXPECT_EQ(text(QStringLiteral("编辑框1")), QStringLiteral("C"));
    EXPECT_EQ(title(), titled(QStringLiteral("数据/模板/c.grd")));

    // Enter opens the current template too.
    auto* t = control<QTreeWidget>(QStringLiteral("树型框1"));
    // Return on the current item activates it the same way a double click does.
    t->setCurrentItem(t->findItems(QStringLiteral("A"), Qt::MatchExactly | Qt::MatchRecursive).first());
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("表A"));
}

// After edit() the document is modified, so opening A asks to save first; the scripted answer is
// cancel.
TEST_F(ToolPanelTest, CancelledSaveQuestionKeepsTheDocumentButShowsTheTemplate) {
    writeLibrary();
    openPanel();
    edit(1, 1, QStringLiteral("mine"));
    const QString before = title();
    prompter.answerCancel();
    doubleClick(QStringLiteral("A"));
    EXPECT_EQ(prompter.calls().back().text, QStringLiteral("文件已经被修改，是否保存？"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("mine"));
    EXPECT_EQ(title(), before);
    // The template's parameters are still shown even though its file was not opened.
    EXPECT_EQ(text(QStringLiteral("编辑框1")), QStringLiteral("A"));
    EXPECT_TRUE(action(QStringLiteral("恢复"))->isEnabled()); // cancelling keeps the undo steps
    window->state().modified = false;
}

// Changes name, category, scale and top margin in the parameter mode, then saves with 按钮7.
TEST_F(ToolPanelTest, SavedParametersReachTheRecordAndTheTree) {
    writeLibrary();
    openPanel();
    doubleClick(QStringLiteral("A"));
    click(QStringLiteral("按钮4"));
    control<QLineEdit>(QStringLiteral("编辑框1"))->setText(QStringLiteral("A2"));
    control<QComboBox>(QStringLiteral("组合框1"))->setCurrentIndex(1);
    control<QComboBox>(QStringLiteral("组合框3"))->setCurrentIndex(telmiro::kFitWidthEntry);
    control<QLineEdit>(QStringLiteral("编辑框8"))->setText(QStringLiteral("12.5"));
    click(QStringLiteral("按钮7"));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("修改模板成功！"));
    EXPECT_EQ(prompter.messages()[0].title, common::kDefaultTitle);

    const auto saved = stored(QStringLiteral("数据/模板/a.grd"));
    ASSERT_TRUE(saved);
    // A is the first record written, so the save found number 1.
    EXPECT_EQ(saved->number, 1);
    EXPECT_EQ(saved->record.name, QStringLiteral("A2"));
    EXPECT_EQ(saved->record.category, QStringLiteral("单据"));
    EXPECT_EQ(saved->record.scale, -1);
    EXPECT_EQ(saved->record.top, 12.5);
    EXPECT_EQ(saved->record.orientation, 1);
    // Fields the parameter group does not show are kept from the stored record.
    EXPECT_EQ(saved->record.keywords, QStringLiteral("关键词")); // field 6 and the mark colour stay
    EXPECT_EQ(saved->record.markColor, 0xffffc0u);
    // A2 moves under 单据 and stays ahead of B because it is still record 1.
    EXPECT_EQ(tree(), (QStringList{"支票+", "  C", "单据+", "  A2", "  B"}));

    // Reopened, the scale shows 缩放到纸宽 again.
    doubleClick(QStringLiteral("C"));
    doubleClick(QStringLiteral("A2"));
    EXPECT_EQ(combo(QStringLiteral("组合框3")), QStringLiteral("缩放到纸宽"));

    // Saving looks the record up by the path in 编辑框2; a path absent from the library is reported
    // and nothing is written.
    control<QLineEdit>(QStringLiteral("编辑框2"))->setText(QStringLiteral("nowhere.grd"));
    click(QStringLiteral("按钮7"));
    EXPECT_EQ(prompter.messages().back().text, QStringLiteral("没有找到该模板！"));
}

TEST_F(ToolPanelTest, SourceFileComesFromTheDialogAndACancelKeepsThePath) {
    writeLibrary();
    openPanel();
    doubleClick(QStringLiteral("A"));
    // An empty answer from the file dialog leaves the path unchanged; a chosen file is shown as
    // the full path given.
    prompter.answerFile({});
    click(QStringLiteral("按钮8"));
    EXPECT_EQ(text(QStringLiteral("编辑框2")), QStringLiteral("数据/模板/a.grd"));
    prompter.answerFile(file(QStringLiteral("other.grd")));
    click(QStringLiteral("按钮8"));
    EXPECT_EQ(text(QStringLiteral("编辑框2")), file(QStringLiteral("other.grd")));
}

TEST_F(ToolPanelTest, CopiesSpinnerNeverGoesBelowOne) {
    writeLibrary();
    openPanel();
    // The copies field and its arrows live in the print mode.
    click(QStringLiteral("按钮5"));
    auto* copies = control<QLineEdit>(QStringLiteral("编辑框16"));
    const auto spin = [&](const char16_t* arrow) {
        QTest::mouseClick(control<QToolButton>(QString::fromUtf16(arrow)), Qt::LeftButton);
        return copies->text();
    };
    EXPECT_EQ(copies->text(), QStringLiteral("1"));
    EXPECT_EQ(spin(u"调节器1下"), QStringLiteral("1"));
    // A value below one, such as 0.5, is raised to 1 by the down arrow rather than lowered.
    copies->setText(QStringLiteral("0.5"));
    EXPECT_EQ(spin(u"调节器1下"), QStringLiteral("1"));
    copies->setText(QStringLiteral("3"));
    EXPECT_EQ(spin(u"调节器1下"), QStringLiteral("2"));
    EXPECT_EQ(spin(u"调节器1上"), QStringLiteral("3"));
}

// Prints A with the settings loaded from its record, two copies, into a PDF captured by the
// prompter.
TEST_F(ToolPanelTest, FullPrintUsesTheTemplatesSettings) {
    writeLibrary();
    openPanel();
    doubleClick(QStringLiteral("A"));
    click(QStringLiteral("按钮5"));
    EXPECT_TRUE(control<QGroupBox>(QStringLiteral("分组框2"))->isVisible());
    EXPECT_TRUE(control<QLabel>(QStringLiteral("标签20"))->text().startsWith(QStringLiteral("※ 套打印记")));
    control<QLineEdit>(QStringLiteral("编辑框16"))->setText(QStringLiteral("2"));
    // The mark colour shows on screen which cells the overlay fills; on paper it is left out, other
    // backgrounds stay.
    const QRgb mark = panel()->findChild<telmiro::PrintGroup*>()->markColor();
    const QRgb blue = qRgb(0, 0, 255);
    // One cell takes the mark colour and another takes blue, to see which backgrounds reach the
    // paper.
    doc().setBackColor(common::cellAt(1, 1), mark);
    doc().setBackColor(common::cellAt(2, 2), blue);
    click(QStringLiteral("按钮9"));
    // The document keeps the mark colour, with full alpha added.
    EXPECT_EQ(doc().format(1, 1).backColor, mark | 0xff000000u);
    const common::PrintSettings s = doc().printSettings();
    EXPECT_EQ(s.paper, 2);
    EXPECT_EQ(s.orientation, 1);
    EXPECT_EQ(s.scale, 80);
    EXPECT_EQ(s.copies, 2);
    // The margins entered as 10 and 30 reach the print settings as 100 and 300, ten times larger.
    EXPECT_EQ(s.marginTop, 100);
    EXPECT_EQ(s.marginLeft, 300);
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("表A"));
    ASSERT_EQ(prompter.pdfs().size(), 1);
    const QSizeF page = testing_support::pdfPageSize(prompter.pdfs()[0]);
    // 842 × 595 points is A4 in landscape, matching A's orientation 1.
    EXPECT_NEAR(page.width(), 842, 1); // A4 turned
    EXPECT_NEAR(page.height(), 595, 1);
    // Two copies of a page holding 表A give two words.
    EXPECT_EQ(testing_support::pdfWords(prompter.pdfs()[0]).size(), 2u); // 表A, twice
    const QImage paper = testing_support::pdfPageImage(prompter.pdfs()[0]);
    ASSERT_FALSE(paper.isNull());
    // The mark colour never reaches the page, while the blue cell still does.
    EXPECT_EQ(testing_support::pixelsOf(paper, mark), 0);
    EXPECT_GT(testing_support::pixelsOf(paper, blue), 20);
    window->state().modified = false;
}

TEST_F(ToolPanelTest, AutoSaveStoresTheMarkColourShownNextTime) {
    writeLibrary();
    openPanel();
    doubleClick(QStringLiteral("A"));
    click(QStringLiteral("按钮5"));
    // With 选择框2 ticked, 按钮10 stores the chosen mark colour into the open template's record.
    control<QCheckBox>(QStringLiteral("选择框2"))->setChecked(true);
    prompter.answerColor(QColor(0x12, 0x34, 0x56));
    click(QStringLiteral("颜色选择器1"));
    click(QStringLiteral("按钮10"));
    EXPECT_EQ(stored(QStringLiteral("数据/模板/a.grd"))->record.markColor, 0x123456u);
    // Leaving print mode and coming back reloads the colour from the library.
    click(QStringLiteral("按钮1"));
    click(QStringLiteral("按钮5"));
    EXPECT_EQ(panel()->findChild<telmiro::PrintGroup*>()->markColor(), 0x123456u);
}

TEST_F(ToolPanelTest, CalibrationOpensFromThePrintMode) {
    writeLibrary();
    QString shown;
    // Replacing runModal keeps the dialog from running and records which one would have been
    // shown.
    window->context().runModal = [&](QDialog& dialog) {
        shown = dialog.objectName();
        return 0;
    };
    openPanel();
    click(QStringLiteral("按钮5"));
    click(QStringLiteral("按钮校准"));
    EXPECT_EQ(shown, QStringLiteral("打印机校准"));
}

class FunctionPanel : public ToolPanelTest {
protected:
    // The list row equals the Calculation's value, so choosing one selects that row.
    void choose(telmiro::Calculation calculation) {
        control<QListWidget>(QStringLiteral("选择列表框1"))->setCurrentRow(int(calculation));
    }
    void apply() { click(QStringLiteral("按钮3")); }
};

// No library is written here, so opening the panel brings one message.
TEST_F(FunctionPanel, MenuItemOpensTheFunctionMode) {
    EXPECT_TRUE(action(QStringLiteral("函数面板"))->isEnabled());
    trigger(QStringLiteral("函数面板"));
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->mode(), ToolPanel::Mode::Functions);
    EXPECT_EQ(prompter.messages().size(), 1u); // no template library here
    auto* list = control<QListWidget>(QStringLiteral("选择列表框1"));
    EXPECT_EQ(list->count(), 29);
    choose(telmiro::Calculation::Average);
    int ticked = 0;
    for (int i = 0; i < list->count(); ++i)
        ticked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    // Selecting a row ticks it and only it; Average sits at row 2.
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
}

TEST_F(FunctionPanel, CalculationsRunOnTheRecordedSelection) {
    writeLibrary();
    openPanel();
    click(QStringLiteral("按钮2"));
    doc().setText(1, 1, QStringLiteral("1"));
    doc().setText(2, 1, QStringLiteral("2"));
    doc().setText(1, 2, QStringLiteral("3"));
    doc().setText(2, 2, QStringLiteral("4"));
    // recordedSelection is rows 1–2 and columns 1–2, read from the recorded value rather than the
    // live selection.
    window->state().recordedSelection = {1, 2, 1, 2};
    choose(telmiro::Calculation::Sum);
    // 横纵计算 turns on both directions, so sums go to the row below and the column to the right.
    QTest::mouseClick(control<QToolBar>(QStringLiteral("工具条1"))
                          ->widgetForAction(control<QToolBar>(QStringLiteral("工具条1"))
                                                ->findChild<QAction*>(QStringLiteral("横纵计算"))),
                      Qt::LeftButton);
    apply();
    // Column sums land in row 3 (1+2=3, 3+4=7), row sums in column 3 (1+3=4, 2+4=6); the corner
    // stays empty and no row is added.
    EXPECT_EQ(doc().text(3, 1), QStringLiteral("3"));
    EXPECT_EQ(doc().text(3, 2), QStringLiteral("7"));
    EXPECT_EQ(doc().text(1, 3), QStringLiteral("4"));
    EXPECT_EQ(doc().text(2, 3), QStringLiteral("6"));
    EXPECT_EQ(doc().text(3, 3), QString());
    EXPECT_EQ(doc().rowCount(), 25);

    // A divisor of 0: refused, nothing changes; 除某数 writes inf.
    choose(telmiro::Calculation::IntegerDivide);
    prompter.answerText(QStringLiteral("0"));
    apply();
    EXPECT_EQ(prompter.calls()[prompter.calls().size() - 2].text,
              telmiro::functionEntry(telmiro::Calculation::IntegerDivide).prompt);
    EXPECT_EQ(prompter.messages().back().title, QStringLiteral("错误"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("1"));
    choose(telmiro::Calculation::Divide);
    prompter.answerText(QStringLiteral("0"));
    // Plain division by 0 goes ahead and writes inf.
    apply();
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("inf"));
    window->state().modified = false;
}

TEST_F(FunctionPanel, SelectionOnTheLastRowGetsARowFirst) {
    writeLibrary();
    openPanel();
    click(QStringLiteral("按钮2"));
    doc().setText(25, 1, QStringLiteral("ab"));
    // The selection ends on row 25, the document's last row.
    window->state().recordedSelection = {24, 25, 1, 1};
    const int steps = window->state().history.size();
    choose(telmiro::Calculation::FullWidth);
    apply();
    // A row is added before the conversion, the status pane shows the new total, and both count as
    // one history step.
    EXPECT_EQ(doc().rowCount(), 26);
    EXPECT_EQ(doc().text(25, 1), QStringLiteral("ａｂ"));
    EXPECT_EQ(pane(1, 4), QStringLiteral("总行数 = 26"));
    EXPECT_EQ(window->state().history.size(), steps + 1);
    window->state().modified = false;
}

TEST_F(FunctionPanel, ACancelledParameterChangesNothingAndEachRunIsOneUndoStep) {
    writeLibrary();
    openPanel();
    click(QStringLiteral("按钮2"));
    doc().setText(1, 1, QStringLiteral("2"));
    doc().setText(2, 1, QStringLiteral("abc"));
    doc().setText(1, 2, QStringLiteral("5"));
    window->state().recordedSelection = {1, 3, 1, 2};
    // Resetting undo history makes the disabled 恢复 action prove the cancelled runs recorded no
    // step.
    window->session().resetUndoHistory();
    const QByteArray before = doc().toBytes();
    using C = telmiro::Calculation;
    for (const C calculation : {C::Multiply, C::Divide, C::Power}) {
        choose(calculation);
        // A nullopt answer cancels each calculation's parameter prompt, so the bytes stay equal.
        prompter.answerText(std::nullopt);
        apply();
        EXPECT_EQ(doc().toBytes(), before) << telmiro::functionEntry(calculation).name.toStdString();
    }
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());

    // A run that ends above the last row and adds nothing is still one step to take back.
    choose(C::Multiply);
    prompter.answerText(QStringLiteral("3"));
    apply();
    // Multiplying by 3 turns 2 into 6 and the text abc into 0; 5 in column 2 becomes 15.
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("6"));
    EXPECT_EQ(doc().text(2, 1), QStringLiteral("0"));
    const int steps = window->state().history.size();
    // Both ways at once is one command: one step.
    choose(C::Sum);
    QToolBar* bar = control<QToolBar>(QStringLiteral("工具条1"));
    QTest::mouseClick(bar->widgetForAction(bar->findChild<QAction*>(QStringLiteral("横纵计算"))),
                      Qt::LeftButton);
    apply();
    // Column 1 sums to 6+0=6 in row 4, and row 1 sums to 6+15=21 in column 3.
    EXPECT_EQ(doc().text(4, 1), QStringLiteral("6"));
    EXPECT_EQ(doc().text(1, 3), QStringLiteral("21"));
    EXPECT_EQ(window->state().history.size(), steps + 1);
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().text(4, 1), QString());
    EXPECT_EQ(doc().text(1, 3), QString());
    // The second undo reverts the multiply, restoring the bytes saved before any run.
    trigger(QStringLiteral("恢复"));
    EXPECT_EQ(doc().toBytes(), before);
    window->state().modified = false;
}

} // namespace
