// Processing sheets printed from the ticked rows of the incoming list, read back from real PDFs.
#include "sheets_fixture.h"

#include "corvel/app/main_window.h"
#include "corvel/sheets/sheet_printing.h"

#include <QGuiApplication>
#include <QMenu>

using namespace corvel;
using namespace corvel_testing;

namespace {

// What a printed sheet shows in the boxes every sheet of its kind fills.
void expectPrintedSheet(const QString& pdf, const QString& fileName, const IncomingRecord& r) {
    // The shipped template supplies the cell geometry textInCell uses to pick out the PDF words
    // inside a box, so each check reads what was actually printed rather than the filled document.
    const common::TableDocument sheet = shippedTemplate(fileName);
    const std::vector<PdfWord> words = pdfWords(pdf);
    // Every sheet must come out as exactly one page.
    EXPECT_EQ(pdfPages(pdf), 1) << fileName.toStdString();
    const auto cell = [&](int row, int column) { return textInCell(words, sheet, row, column); };
    // swcyd.grd is the handling layout. Every other file name takes the shared layout of the
    // reading and activity sheets, which differ only in their title.
    if (fileName == QStringLiteral("swcyd.grd")) {
        EXPECT_EQ(cell(1, 1), QStringLiteral("测试单位公文处理签"));
        EXPECT_EQ(cell(4, 1), r.sender);
        EXPECT_EQ(cell(3, 5), QStringLiteral("2026年11月5日"));
        EXPECT_EQ(cell(3, 8), r.secrecy);
        EXPECT_EQ(cell(4, 5), r.docNumber);
        EXPECT_EQ(cell(4, 8), r.grade);
        EXPECT_EQ(cell(5, 3), r.kind);
        EXPECT_EQ(cell(5, 6), r.number);
        EXPECT_EQ(cell(6, 3), r.title);
        EXPECT_EQ(cell(7, 2), r.abstract);
        EXPECT_EQ(cell(11, 2), r.proposal);
        EXPECT_EQ(cell(14, 2), r.instructions);
        // In the fill, the departments part is indented and followed by a line break before the
        // indented outcome, so this match relies on textInCell joining the words with no
        // whitespace.
        EXPECT_EQ(cell(19, 2), QStringLiteral("承办部门：") + r.departments + r.outcome);
    } else {
        // Any name other than plcyd.grd that reaches this branch is checked as the activity sheet.
        const QString title = fileName == QStringLiteral("plcyd.grd") ? QStringLiteral("文件呈报单")
                                                                      : QStringLiteral("活动办理单");
        EXPECT_EQ(cell(1, 1), QStringLiteral("测试单位") + title);
        // With the number flag on, the fill replaces the template's label with label plus number;
        // WithoutTheNumberFlagEverySheetKeepsTheTemplatesNumberText covers the flag off.
        EXPECT_EQ(cell(2, 7), QStringLiteral("编号：") + r.number);
        EXPECT_EQ(cell(3, 3), r.departments);
        EXPECT_EQ(cell(3, 7), r.title);
        EXPECT_EQ(cell(5, 2), r.abstract);
        EXPECT_EQ(cell(9, 2), r.proposal);
        // Printed sheets leave this box empty; only foundSheetFill writes the instructions into
        // (16,2) on these two layouts.
        EXPECT_EQ(cell(16, 2), QString()) << "the leader writes here by hand";
    }
}

} // namespace

// Three classes are printed from one list, with the second row left out. Jobs follow list order,
// and each sheet number lands in the table of its own class.
TEST(SheetPrinting, EveryTickedRowPrintsOnItsOwnClassSheetAndRecordsItsNumberInItsOwnTable) {
    SheetsFixture t;
    const IncomingRecord handling = t.add(kHandling, QStringLiteral("20260001"));
    const IncomingRecord skipped = t.add(kHandling, QStringLiteral("20260002"));
    const IncomingRecord reading = t.add(kReading, QStringLiteral("CY20260001"));
    const IncomingRecord activity = t.add(kActivity, QStringLiteral("HD20260001"));
    // Ticks are by 1-based data row in list order, so row 2, the second handling record, is the
    // one skipped.
    t.tick({1, 3, 4});
    // The current row is an activity document; it decides nothing for the other rows.
    t.list.setCurrentDataRow(4);

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Direct);

    EXPECT_TRUE(t.f.prompter.messages().empty());
    // One job per ticked row, named by the print mode and the sheet title of its class.
    EXPECT_EQ(t.jobs(),
              (QStringList{QStringLiteral("directPrint:公文处理签"), QStringLiteral("directPrint:文件呈报单"),
                           QStringLiteral("directPrint:活动办理单")}));
    const QStringList pdfs = t.f.prompter.pdfs();
    ASSERT_EQ(pdfs.size(), 3);
    expectPrintedSheet(pdfs[0], QStringLiteral("swcyd.grd"), handling);
    expectPrintedSheet(pdfs[1], QStringLiteral("plcyd.grd"), reading);
    expectPrintedSheet(pdfs[2], QStringLiteral("hdbld.grd"), activity);

    EXPECT_EQ(t.sheetNumber(kHandling, handling.number), handling.number);
    EXPECT_EQ(t.sheetNumber(kHandling, skipped.number), QString());
    EXPECT_EQ(t.sheetNumber(kReading, reading.number), reading.number);
    EXPECT_EQ(t.sheetNumber(kActivity, activity.number), activity.number);
    // The state's list class ends as Activity, the class of both the current row and the last row
    // printed.
    EXPECT_EQ(t.state.listClass, IncomingClassId::Activity);
}

TEST(SheetPrinting, SimpleTemplatePrintsEveryClassOnTheOneSheetAndRecordsOnlyThePrintedRecords) {
    SheetsFixture t;
    // Under the simple choice every ticked row prints on swcl.grd, whatever its class.
    t.setTemplateChoice(QStringLiteral("简单模板"));
    const IncomingRecord first = t.add(kHandling, QStringLiteral("20260001"));
    const IncomingRecord second = t.add(kHandling, QStringLiteral("20260002"));
    const IncomingRecord third = t.add(kHandling, QStringLiteral("20260003"));
    t.tick({1, 3});

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Direct);

    const QStringList pdfs = t.f.prompter.pdfs();
    ASSERT_EQ(pdfs.size(), 2);
    const common::TableDocument sheet = shippedTemplate(QStringLiteral("swcl.grd"));
    // PDFs arrive in the order of the ticked rows, so this pairing skips the second record.
    for (const auto& [pdf, r] : {std::pair{pdfs[0], first}, {pdfs[1], third}}) {
        const std::vector<PdfWord> words = pdfWords(pdf);
        EXPECT_EQ(pdfPages(pdf), 1);
        const auto cell = [&](int row, int column) { return textInCell(words, sheet, row, column); };
        EXPECT_EQ(cell(1, 1), QStringLiteral("测试单位文件阅处单"));
        EXPECT_EQ(cell(2, 2), r.number);
        EXPECT_EQ(cell(2, 4), r.secrecy);
        EXPECT_EQ(cell(3, 2), r.sender);
        EXPECT_EQ(cell(4, 2), r.docNumber);
        EXPECT_EQ(cell(5, 2), r.title);
        EXPECT_EQ(cell(6, 2), QStringLiteral("2026年11月2日"));
        EXPECT_EQ(cell(7, 2), QStringLiteral("2026年11月5日"));
        EXPECT_EQ(cell(8, 2), r.abstract);
        // A printed simple sheet leaves boxes 9 and 10 blank. Only foundSheetFill writes the
        // departments and outcome there, and it puts the instructions rather than the abstract
        // into box 8.
        EXPECT_EQ(cell(9, 2), QString());
        EXPECT_EQ(cell(10, 2), QString());
    }
    EXPECT_EQ(t.sheetNumber(kHandling, first.number), first.number);
    EXPECT_EQ(t.sheetNumber(kHandling, second.number), QString());
    EXPECT_EQ(t.sheetNumber(kHandling, third.number), third.number);
}

TEST(SheetPrinting, WithoutTheNumberFlagEverySheetKeepsTheTemplatesNumberText) {
    SheetsFixture t;
    // Setting 是否打印 to 0 on the 编号 row of 设置 only reaches printing once reloadSettings rebuilds the
    // settings held in the state.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("update 设置 set 是否打印=0 where 项目='编号'")));
    t.reloadSettings();
    t.add(kReading, QStringLiteral("CY20260001"));
    t.add(kReading, QStringLiteral("CY20260002"));
    t.tick({1, 2});

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Direct);

    const common::TableDocument sheet = shippedTemplate(QStringLiteral("plcyd.grd"));
    ASSERT_EQ(t.f.prompter.pdfs().size(), 2);
    for (const QString& pdf : t.f.prompter.pdfs())
        EXPECT_EQ(textInCell(pdfWords(pdf), sheet, 2, 7), QStringLiteral("编号："));
}

TEST(SheetPrinting, DepartmentsOfSpacesOnlyLeaveTheOutcomeAlone) {
    SheetsFixture t;
    // Built by hand rather than with t.add, so that departments can be blanked before the record
    // is stored and its list row made from the same values.
    IncomingRecord r = sampleRecord(QStringLiteral("20260001"));
    r.departments = QStringLiteral("   ");
    ASSERT_TRUE(storeRecord(t.f.db, kHandling, r));
    t.list.model().appendRow(incomingListRow(r));
    t.tick({1});

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Direct);

    ASSERT_EQ(t.f.prompter.pdfs().size(), 1);
    // Departments of only spaces count as none, so the box drops the 承办部门： prefix and holds just
    // the outcome.
    EXPECT_EQ(
        textInCell(pdfWords(t.f.prompter.pdfs()[0]), shippedTemplate(QStringLiteral("swcyd.grd")), 19, 2),
        r.outcome);
}

TEST(SheetPrinting, NoTickedRowPrintsNothingAndSaysNothing) {
    SheetsFixture t;
    t.add(kHandling, QStringLiteral("20260001"));
    t.add(kReading, QStringLiteral("CY20260001"));

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Preview);

    // calls() covers messages as well as print jobs, so empty means not even a warning was shown.
    EXPECT_TRUE(t.f.prompter.calls().empty());
    EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260001")), QString());
}

TEST(SheetPrinting, RefusalsPrintNothing) {
    const struct {
        const char* name;
        bool modifying;
        bool emptyList;
        QString choice;
        QString text;
        QString title;
        common::MessageIcon icon;
    } cases[] = {
        {"modifying", true, false, QStringLiteral("增强模板"),
         QStringLiteral("目前数据处于修改状态，不能打印，请点击“保存”或“取消状态”再继续"),
         QStringLiteral("温馨提示："), common::MessageIcon::Information},
        {"empty list", false, true, QStringLiteral("增强模板"),
         QStringLiteral("请查询或选中需要打印的文件，然后再打印。"), QStringLiteral("温馨提示"),
         common::MessageIcon::Information},
        {"unknown choice", false, false, QStringLiteral("彩色模板"), QStringLiteral("对不起，没有这类模板"),
         QStringLiteral("温馨提示"), common::MessageIcon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetsFixture t;
        // 彩色模板 matches neither of the two known choices, so that case is refused on the choice
        // alone.
        t.setTemplateChoice(c.choice);
        if (!c.emptyList) {
            t.add(kHandling, QStringLiteral("20260001"));
            t.tick({1});
        }
        printIncomingSheets(t.f.context, t.state, t.list, c.modifying, SheetPrintMode::Direct);
        ASSERT_EQ(t.f.prompter.calls().size(), 1u);
        const testing_support::PromptCall& shown = t.f.prompter.calls()[0];
        EXPECT_EQ(shown.kind, QStringLiteral("message"));
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260001")),
                  c.emptyList ? QStringLiteral("<none>") : QString());
        // The override cursor must be cleared even when printing stops at a refusal.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST(SheetPrinting, AnUnreadableTemplateIsReportedOnceAndItsRowsAreNeitherPrintedNorRecorded) {
    SheetsFixture t;
    // Deleting plcyd.grd from the program folder's mb directory makes the reading template fail to
    // load.
    ASSERT_TRUE(QFile::remove(t.f.file(QStringLiteral("mb/plcyd.grd"))));
    t.add(kReading, QStringLiteral("CY20260001"));
    t.add(kHandling, QStringLiteral("20260001"));
    t.add(kReading, QStringLiteral("CY20260002"));
    t.tick({1, 2, 3});

    printIncomingSheets(t.f.context, t.state, t.list, false, SheetPrintMode::Direct);

    // Two reading rows use the missing template, yet the failure is reported only once.
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("收文处阅单模板读入失败"));
    EXPECT_EQ(t.f.prompter.messages()[0].title, QStringLiteral("信息："));
    // The handling row between the two reading rows still prints.
    EXPECT_EQ(t.jobs(), QStringList{QStringLiteral("directPrint:公文处理签")});
    EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260001")), QStringLiteral("20260001"));
    EXPECT_EQ(t.sheetNumber(kReading, QStringLiteral("CY20260001")), QString());
    EXPECT_EQ(t.sheetNumber(kReading, QStringLiteral("CY20260002")), QString());
}

namespace {

// Notes the cursor at every print job and message; a failing printer refuses direct jobs.
class CursorWatchingPrompter : public testing_support::ScriptedPrompter {
public:
    // When set, directPrint fails without calling the base class, so the failed job leaves no PDF.
    bool printerFails = false;
    // One entry per print job, in order, true when the wait cursor was showing at that moment;
    // waitingAtMessage does the same for messages.
    std::vector<bool> waitingAtJob;
    std::vector<bool> waitingAtMessage;

    void message(const QString& text, const QString& title, common::MessageIcon icon) override {
        // Noted before forwarding, so the entry reflects the cursor as the message is shown.
        waitingAtMessage.push_back(waiting());
        ScriptedPrompter::message(text, title, icon);
    }

    bool directPrint(QPrinter& printer) override {
        note();
        return !printerFails && ScriptedPrompter::directPrint(printer);
    }
    void printPreview(QPrinter& printer, const common::PaintJob& job, const QString& title) override {
        note();
        ScriptedPrompter::printPreview(printer, job, title);
    }

private:
    // No override cursor and an override of another shape both count as not waiting.
    static bool waiting() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    }
    void note() { waitingAtJob.push_back(waiting()); }
};

// Routes printing through its own context, built from the fixture's parts but with the watching
// prompter. prompter must stay declared before context, because members are built in declaration
// order and context is built holding it.
struct WatchedSheets : SheetsFixture {
    CursorWatchingPrompter prompter;
    CorvelContext context{f.db,       prompter, f.clock, f.shell, f.control, common::ProgramDir(f.dir.path()),
                          kDbPassword};
    void print(SheetPrintMode mode) { printIncomingSheets(context, state, list, false, mode); }
};

} // namespace

TEST(SheetPrinting, PreviewsFollowOneAnotherWithoutTheWaitCursorAndEachRecordsItsSheet) {
    WatchedSheets t;
    t.add(kHandling, QStringLiteral("20260001"));
    t.add(kActivity, QStringLiteral("HD20260001"));
    t.tick({1, 2});

    t.print(SheetPrintMode::Preview);

    EXPECT_EQ(t.prompter.pdfs().size(), 2);
    for (const testing_support::PromptCall& call : t.prompter.calls())
        EXPECT_EQ(call.kind, QStringLiteral("preview"));
    EXPECT_EQ(t.prompter.waitingAtJob, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // sampleRecord with the same number stands for the activity record t.add stored, and this
    // comparison takes the two to be identical.
    expectPrintedSheet(t.prompter.pdfs()[1], QStringLiteral("hdbld.grd"),
                       sampleRecord(QStringLiteral("HD20260001")));
    EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260001")), QStringLiteral("20260001"));
    EXPECT_EQ(t.sheetNumber(kActivity, QStringLiteral("HD20260001")), QStringLiteral("HD20260001"));
}

TEST(SheetPrinting, DirectPrintsRunUnderTheWaitCursor) {
    WatchedSheets t;
    t.add(kHandling, QStringLiteral("20260001"));
    t.add(kHandling, QStringLiteral("20260002"));
    t.tick({1, 2});

    t.print(SheetPrintMode::Direct);

    // Each direct job sees the wait cursor, and the cursor is lifted again once printing ends.
    EXPECT_EQ(t.prompter.waitingAtJob, (std::vector<bool>{true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SheetPrinting, ASheetThatCannotBePrintedIsReportedAndNotRecorded) {
    WatchedSheets t;
    t.prompter.printerFails = true;
    t.add(kHandling, QStringLiteral("20260001"));
    t.add(kHandling, QStringLiteral("20260002"));
    t.tick({1, 2});

    t.print(SheetPrintMode::Direct);

    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].text, QStringLiteral("打印单未能打印，请检查打印机后再打印。"));
    EXPECT_EQ(t.prompter.messages()[0].icon, common::MessageIcon::Warning);
    // Only the first job was attempted: the failure ends the run, so the second row is neither
    // printed nor recorded.
    EXPECT_EQ(t.prompter.waitingAtJob.size(), 1u);
    // The warning appears after the wait cursor is lifted.
    EXPECT_EQ(t.prompter.waitingAtMessage, std::vector<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260001")), QString());
    EXPECT_EQ(t.sheetNumber(kHandling, QStringLiteral("20260002")), QString());
}

TEST(SheetPrinting, TheListsPrintButtonOffersPreviewAndDirectPrintAndRefusesWhileModifying) {
    AppFixture f;
    f.standAlone();
    writeTemplates(f.dir.path());
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(storeRecord(f.db, kHandling, sampleRecord(QStringLiteral("20260001"))));
    ASSERT_TRUE(storeRecord(f.db, kHandling, sampleRecord(QStringLiteral("20260002"))));
    // 查询今天 loads today's records into the list, and both stored records must show as data rows.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("查询今天")), Qt::LeftButton);
    auto* list = w.findChild<ListGrid*>(QStringLiteral("高级表格收文"));
    ASSERT_EQ(list->model().dataRowCount(), 2);
    // Only the second row is ticked, so the preview must show 20260002.
    list->model().setTicked(2, true);

    auto* print = w.findChild<QPushButton*>(QStringLiteral("按钮16"));
    ASSERT_TRUE(print->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    auto* menu = w.findChild<QMenu*>(QStringLiteral("打印收文单"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("打印单预览"), QStringLiteral("直接打印")}));

    f.prompter.clear();
    menu->findChild<QAction*>(QStringLiteral("打印单预览"))->trigger();
    ASSERT_EQ(f.prompter.pdfs().size(), 1);
    EXPECT_EQ(f.prompter.calls()[0].kind, QStringLiteral("preview"));
    const std::vector<PdfWord> words = pdfWords(f.prompter.pdfs()[0]);
    EXPECT_EQ(textInCell(words, shippedTemplate(QStringLiteral("swcyd.grd")), 5, 6),
              QStringLiteral("20260002"));
    EXPECT_TRUE(f.db.query(QStringLiteral("select 文件编号 from 承办文件 where 打印单号 is not null")));
    f.db.moveFirst();
    EXPECT_EQ(f.db.readText(QStringLiteral("文件编号")), QStringLiteral("20260002"));
    f.db.closeQuery();

    // Loading a row and confirming 修改补充 puts the form into modification.
    list->setCurrentDataRow(1);
    Q_EMIT list->doubleClicked(list->model().index(0, 1));
    // The yes answer is queued before the click that asks for it.
    f.prompter.answerYes();
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮修改")), Qt::LeftButton);
    // The modify button's label turning to 保存 shows that the form is now modifying.
    ASSERT_EQ(w.findChild<QPushButton*>(QStringLiteral("按钮修改"))->text(), QStringLiteral("保存"));
    f.prompter.clear();
    menu->findChild<QAction*>(QStringLiteral("直接打印"))->trigger();
    // Refused while modifying: no PDF, and one message whose title, 温馨提示：, matches the modifying
    // refusal in RefusalsPrintNothing.
    EXPECT_TRUE(f.prompter.pdfs().isEmpty());
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.prompter.messages()[0].title, QStringLiteral("温馨提示："));
}
