// The window "打印单查询" driven through its controls.
#include "sheets_fixture.h"

#include "common/table/grid_view.h"
#include "corvel/app/main_window.h"
#include "corvel/sheets/sheet_lookup_window.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The window reads the tables when it is built in open(), so tests store their records first and
// open after.
struct Lookup : SheetsFixture {
    std::unique_ptr<SheetLookupWindow> w;

    // A printed sheet: the record holds its own number as sheet number.
    void printed(const QString& table, const QString& number, const QString& sheetNumber = {}) {
        ASSERT_TRUE(
            storeRecord(f.db, table, sampleRecord(number), sheetNumber.isNull() ? number : sheetNumber));
    }
    void open() {
        w = std::make_unique<SheetLookupWindow>(f.context, state);
        // Shown so that mouse clicks reach the window's child widgets.
        w->show();
    }

    template <typename T> T* find(const char* name) const {
        T* widget = w->findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    ListGrid& results() const { return *find<ListGrid>("高级表格1"); }
    common::GridView& view() const { return *find<common::GridView>("表格1"); }
    // Reads column 1 of model rows 1 to dataRowCount, so model text rows count from 1, while pick
    // turns its row into a 0-based index.
    QStringList shownNumbers() const {
        QStringList numbers;
        for (int row = 1; row <= results().model().dataRowCount(); ++row)
            numbers << results().model().text(row, 1);
        return numbers;
    }
    // Column 0 holds the running number that the window writes, "1", "2" and so on.
    QStringList runningNumbers() const {
        QStringList numbers;
        for (int row = 1; row <= results().model().dataRowCount(); ++row)
            numbers << results().model().text(row, 0);
        return numbers;
    }
    void chooseClass(const char* radio) {
        auto* button = find<QRadioButton>(radio);
        // Clicks 6 pixels in from the left at mid height, over the radio indicator, so the click
        // lands whatever the label's width.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The query runs only when 按钮查询 is pressed; setting the text alone does not search.
    void search(const QString& text) {
        find<QLineEdit>("编辑框1")->setText(text);
        QTest::mouseClick(find<QPushButton>("按钮查询"), Qt::LeftButton);
    }
    void pick(int row) {
        ListGrid& grid = results();
        // Clicks the centre of column 1 of the given 1-based row, e.g. pick(1) clicks model row 0.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model().index(row - 1, 1)).center());
    }
    QString cell(int row, int column) const { return view().document()->text(row, column); }
};

// The results list always holds at least 11 rows, with empty ones after the data, so expectations
// are filled up to 11.
QStringList padded(QStringList numbers) {
    while (numbers.size() < 11)
        numbers << QString();
    return numbers;
}

} // namespace

// Only handling records with a non-blank sheet number are listed, in ascending order even though
// they were stored in reverse. The blank "  " record, the one with no sheet number and the other
// two tables are left out.
TEST(SheetLookup, OpensWithTheHandlingSheetAndListsOnlyHandlingNumbers) {
    Lookup t;
    t.printed(kHandling, QStringLiteral("20260002"));
    t.printed(kHandling, QStringLiteral("20260001"));
    t.printed(kHandling, QStringLiteral("20260003"), QStringLiteral("  "));
    t.printed(kReading, QStringLiteral("CY20260001"));
    t.printed(kActivity, QStringLiteral("HD20260001"));
    ASSERT_TRUE(storeRecord(t.f.db, kHandling, sampleRecord(QStringLiteral("20260004"))));
    t.open();

    EXPECT_EQ(t.w->windowTitle(), QStringLiteral("打印单查询"));
    EXPECT_EQ(t.w->size(), QSize(837, 635));
    EXPECT_EQ(t.find<QLabel>("标签1")->text(), QStringLiteral("当年打印单查询"));
    EXPECT_EQ(t.find<QLabel>("标签2")->text(), QStringLiteral("提示：承办件打印单号的格式，如：20110005"));
    EXPECT_TRUE(t.find<QRadioButton>("单选框承办")->isChecked());
    // The spinner's 70 is also the grid view's zoom.
    EXPECT_EQ(t.find<QSpinBox>("编辑框2")->value(), 70);
    EXPECT_EQ(t.view().zoom(), 70);
    EXPECT_EQ(t.results().model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("序号"));
    EXPECT_EQ(t.results().model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("打印单号"));
    EXPECT_EQ(t.results().columnWidthPx(0), 30);
    EXPECT_EQ(t.results().columnWidthPx(1), 200);
    EXPECT_EQ(t.shownNumbers(), padded({QStringLiteral("20260001"), QStringLiteral("20260002")}));
    EXPECT_EQ(t.runningNumbers(), padded({QStringLiteral("1"), QStringLiteral("2")}));
    // Before a pick the view shows the blank template, whose title has no unit name.
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("公文处理签"));
    EXPECT_TRUE(t.f.prompter.calls().empty());
}

// Fifteen matching sheets still show only eleven rows, both when the window opens and after a
// search that matches all of them.
TEST(SheetLookup, ElevenOfFifteenSheetsShowOnOpeningAndAfterASearch) {
    Lookup t;
    // arg(i, 4, 10, '0') pads the counter to four digits, e.g. i = 7 gives "20260007".
    for (int i = 1; i <= 15; ++i)
        t.printed(kHandling, QStringLiteral("2026%1").arg(i, 4, 10, QLatin1Char('0')));
    t.open();
    QStringList first;
    for (int i = 1; i <= 11; ++i)
        first << QStringLiteral("2026%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(t.shownNumbers(), first);
    t.search(QStringLiteral("2026"));
    EXPECT_EQ(t.shownNumbers(), first);
    EXPECT_EQ(t.runningNumbers().back(), QStringLiteral("11"));
}

// Words must appear in the order typed. "CY 03" matches CY20260003 and CY20260030 but not
// CY20260004, while "03 CY" matches nothing. An apostrophe is matched as an ordinary character.
TEST(SheetLookup, SearchesTheTableOfTheCheckedClassWordByWordAndTakesApostrophesLiterally) {
    Lookup t;
    t.printed(kReading, QStringLiteral("CY20260003"));
    t.printed(kReading, QStringLiteral("CY20260030"));
    t.printed(kReading, QStringLiteral("CY20260004"));
    t.printed(kReading, QStringLiteral("CY20260005"), QStringLiteral("CY2026'05"));
    t.printed(kHandling, QStringLiteral("20260003"));
    t.open();

    t.chooseClass("单选框传阅");
    EXPECT_EQ(t.find<QLabel>("标签2")->text(), QStringLiteral("提示：呈阅件打印单号的格式，如：CY20120001"));
    // Changing class empties the results to zero rows, with no padding, until the next search.
    EXPECT_EQ(t.results().model().dataRowCount(), 0);
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("文件呈报单"));

    t.search(QStringLiteral("CY 03"));
    EXPECT_EQ(t.shownNumbers(), padded({QStringLiteral("CY20260003"), QStringLiteral("CY20260030")}));
    t.search(QStringLiteral("03 CY"));
    EXPECT_EQ(t.shownNumbers(), padded({}));
    t.search(QStringLiteral("6'0"));
    EXPECT_EQ(t.shownNumbers(), padded({QStringLiteral("CY2026'05")}));

    t.chooseClass("单选框活动");
    EXPECT_EQ(t.find<QLabel>("标签2")->text(), QStringLiteral("提示：活动件打印单号的格式，如：HD20120001"));
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("活动办理单"));
    // Only the activity table is searched now, so the reading records with "03" do not show.
    t.search(QStringLiteral("03"));
    EXPECT_EQ(t.shownNumbers(), padded({}));
    EXPECT_TRUE(t.f.prompter.calls().empty());
}

TEST(SheetLookup, APickedRowIsRedrawnOnItsTemplateAndPrintedWithItsTitle) {
    Lookup t;
    t.printed(kReading, QStringLiteral("CY20260007"));
    t.open();
    t.chooseClass("单选框传阅");
    t.search(QStringLiteral("CY"));
    t.pick(1);

    const IncomingRecord r = sampleRecord(QStringLiteral("CY20260007"));
    // A picked sheet's title carries the unit name from the registry in front of the template's
    // own title.
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("测试单位文件呈报单"));
    EXPECT_EQ(t.cell(2, 7), QStringLiteral("编号：CY20260007"));
    EXPECT_EQ(t.cell(3, 7), r.title);
    EXPECT_EQ(t.cell(16, 2), QStringLiteral("    ") + r.instructions);
    EXPECT_EQ(t.view().document()->format(3, 7).fontName, QStringLiteral("黑体"));
    EXPECT_EQ(t.view().document()->format(3, 7).fontSize, 58);

    // Accepts the print dialog, so pressing 按钮3 produces a PDF.
    t.f.prompter.answerPrint(true);
    QTest::mouseClick(t.find<QPushButton>("按钮3"), Qt::LeftButton);
    ASSERT_EQ(t.f.prompter.pdfs().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls().back().kind, QStringLiteral("print"));
    EXPECT_EQ(t.f.prompter.calls().back().title, QStringLiteral("打印单打印"));
    const QString pdf = t.f.prompter.pdfs()[0];
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::vector<PdfWord> words = pdfWords(pdf);
    // The PDF is checked against the shipped template's geometry; the instructions cell has four
    // leading spaces, which textInCell removes.
    const common::TableDocument sheet = shippedTemplate(QStringLiteral("plcyd.grd"));
    EXPECT_EQ(textInCell(words, sheet, 3, 7), r.title);
    EXPECT_EQ(textInCell(words, sheet, 16, 2), r.instructions);
    EXPECT_EQ(textInCell(words, sheet, 5, 2), r.abstract);
}

TEST(SheetLookup, TheSimpleSheetShowsInstructionsDepartmentsAndOutcome) {
    Lookup t;
    t.setTemplateChoice(QStringLiteral("简单模板"));
    t.printed(kHandling, QStringLiteral("20260009"));
    t.open();
    // With the simple template only the handling class stays enabled.
    EXPECT_TRUE(t.find<QRadioButton>("单选框承办")->isEnabled());
    EXPECT_FALSE(t.find<QRadioButton>("单选框传阅")->isEnabled());
    EXPECT_FALSE(t.find<QRadioButton>("单选框活动")->isEnabled());
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("文件阅处单"));

    t.pick(1);
    const IncomingRecord r = sampleRecord(QStringLiteral("20260009"));
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("测试单位文件阅处单"));
    EXPECT_EQ(t.cell(2, 2), r.number);
    // The date is written without zero padding, e.g. 2 November 2026 becomes "2026年11月2日".
    EXPECT_EQ(t.cell(6, 2), QStringLiteral("2026年11月2日"));
    EXPECT_EQ(t.cell(8, 2), r.instructions);
    EXPECT_EQ(t.cell(9, 2), r.departments);
    EXPECT_EQ(t.cell(10, 2), r.outcome);

    // A padded empty row is no sheet.
    t.pick(2);
    // The previous record's number still fills the cell, so picking the empty row redrew nothing
    // and raised no prompt.
    EXPECT_EQ(t.cell(2, 2), r.number);
    EXPECT_TRUE(t.f.prompter.calls().empty());
}

TEST(SheetLookup, TheZoomSpinnerStepsByOne) {
    Lookup t;
    t.open();
    auto* zoom = t.find<QSpinBox>("编辑框2");
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Up);
    EXPECT_EQ(zoom->text(), QStringLiteral("71"));
    EXPECT_EQ(t.view().zoom(), 71);
    QTest::keyClick(zoom, Qt::Key_Down);
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(t.view().zoom(), 69);
}

TEST(SheetLookup, AMissingTemplateIsReportedAndAnUnknownChoiceRedrawsNothing) {
    {
        Lookup t;
        // Deleting mb/swcyd.grd makes the opening load fail: a single "信息：" message, and a view
        // with no rows.
        ASSERT_TRUE(QFile::remove(t.f.file(QStringLiteral("mb/swcyd.grd"))));
        t.open();
        ASSERT_EQ(t.f.prompter.messages().size(), 1u);
        EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("收文处阅单模板读入失败"));
        EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("信息："));
        EXPECT_EQ(t.view().document()->rowCount(), 0);
    }
    {
        Lookup t;
        // An unknown template choice is silent when the window opens and raises "对不起，没有这类模板" only
        // when a row is picked.
        t.setTemplateChoice(QStringLiteral("彩色模板"));
        t.printed(kHandling, QStringLiteral("20260001"));
        t.open();
        EXPECT_TRUE(t.f.prompter.calls().empty());
        t.pick(1);
        ASSERT_EQ(t.f.prompter.messages().size(), 1u);
        EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("对不起，没有这类模板"));
        EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("温馨提示"));
    }
}

TEST(SheetLookup, OpensModallyFromTheQueryMenu) {
    AppFixture f;
    f.standAlone();
    writeTemplates(f.dir.path());
    QStringList shown;
    // The modal hook records the dialog's title and returns Rejected, so the dialog closes without
    // waiting for input.
    f.onModal = [&](QDialog& dialog) {
        shown << dialog.windowTitle();
        EXPECT_TRUE(dialog.findChild<ListGrid*>(QStringLiteral("高级表格1")));
        return int(QDialog::Rejected);
    };
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    // The menu action is found by its object name, which equals the window title.
    auto* item = w.findChild<QAction*>(QStringLiteral("打印单查询"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("打印单查询")});
    EXPECT_EQ(f.modals.back(), QStringLiteral("打印单查询"));
}
