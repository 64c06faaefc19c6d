// The tab "收文查询" driven through its real widgets: conditions, paging, the count label, the hand-over
// to "收文处理", deletion and the pick lists.
#include "query_fixture.h"

#include "corvel/db/sqlcipher_engine.h"
#include "corvel/incoming/query_page.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimer>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Title that plain information messages from this tab carry; checked on the message shown after
// paging past the last page and on the one shown after a successful delete.
const QString kDefault = QStringLiteral("信息：");

// Builds the whole sentence 标签12 shows after a query, so tests compare the full label text; for
// example, countText(3) is the label after three matches.
QString countText(int n) {
    return QStringLiteral("提示：共查到了%1条符合条件的记录。").arg(n);
}

} // namespace

// Pins the tab's starting layout: each widget's object name against its caption, the default
// choices (current year, handling class, paged display), the hidden pick lists, the accessible
// names, the grid's column widths and the menu action that opens the tab.
TEST(QueryTab, EveryControlIsNamedCaptionedAndLabelled) {
    QueryWindow t;
    // Pairs an object name with its expected caption; the name is streamed with each failed
    // comparison so the wrong widget can be identified.
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"单选框当年", "当年"},
                   {"单选框往年", "往年"},
                   {"单选框承办查", "承办件"},
                   {"单选框传阅查", "呈阅件"},
                   {"单选框活动查", "活动件"},
                   {"选择框标题查", "文件标题"},
                   {"选择框文种查", "文种"},
                   {"选择框发文单位查", "发文单位"},
                   {"选择框文号查", "文件字号"},
                   {"选择框发文时间", "发文时间"},
                   {"选择框收文时间", "收文时间"},
                   {"查询", "开始查询"},
                   {"按钮查清", "清除条件"},
                   {"按钮1", "首页"},
                   {"按钮2", "上一页"},
                   {"按钮3", "下一页"},
                   {"按钮4", "尾页"},
                   {"选择框分页", "分页显示"},
                   {"选择框全显", "全部显示"},
                   {"按钮查询删除", "删除"},
                   {"按钮查询打开附件", "打开附件"},
                   {"按钮12", "导出至Excel"},
                   {"按钮5", "打印收文登记簿"},
                   {"按钮退出查询", "返回"},
                   {"按钮11", "×"},
                   {"按钮13", "×"}};
    // QAbstractButton is the common base of the radio buttons, check boxes and push buttons, so a
    // single lookup type covers every row of the table.
    for (const auto& b : buttons)
        EXPECT_EQ(t.find<QAbstractButton>(b.name)->text(), QString::fromUtf8(b.caption)) << b.name;
    EXPECT_TRUE(t.find<QRadioButton>("单选框当年")->isChecked());
    EXPECT_TRUE(t.find<QRadioButton>("单选框承办查")->isChecked());
    EXPECT_TRUE(t.find<QCheckBox>("选择框分页")->isChecked());
    EXPECT_FALSE(t.find<QCheckBox>("选择框全显")->isChecked());
    EXPECT_EQ(t.find<QLabel>("标签12")->text(), QStringLiteral("尚未查询......"));
    // The range operator box offers exactly one choice, 介于, so a date condition is always a
    // between-range.
    auto* between = t.find<QComboBox>("组合框2");
    ASSERT_EQ(between->count(), 1);
    EXPECT_EQ(between->itemText(0), QStringLiteral("介于"));
    EXPECT_GT(t.find<QComboBox>("组合框文种")->count(), 0) << "filled from 紧急程度 at start-up";
    // The delete button, both pick lists and their two × close buttons start hidden; the delete
    // button appears only through the current-year radio, and the lists appear only through a
    // double-click.
    for (const char* hidden : {"按钮查询删除", "列表框发文", "按钮11", "列表框文号", "按钮13"})
        EXPECT_FALSE(t.shown(hidden)) << hidden;
    for (const char* box : {"编辑框查标题", "编辑框查发文", "编辑框查字号", "日期框开始", "日期框截止"})
        EXPECT_TRUE(t.find<QWidget>(box)) << box;

    // The boxes are named after the check boxes beside them; the end date has its label as buddy.
    EXPECT_EQ(t.find<QLineEdit>("编辑框查标题")->accessibleName(), QStringLiteral("文件标题"));
    EXPECT_EQ(t.find<QLineEdit>("编辑框查发文")->accessibleName(), QStringLiteral("发文单位"));
    EXPECT_EQ(t.find<QLineEdit>("编辑框查字号")->accessibleName(), QStringLiteral("文件字号"));
    EXPECT_EQ(t.find<QComboBox>("组合框文种")->accessibleName(), QStringLiteral("文种"));
    // Any label in the window whose buddy is the end-date box satisfies the check; OR-ing over all
    // labels makes their order irrelevant.
    bool labelled = false;
    for (QLabel* label : t.w->findChildren<QLabel*>())
        labelled = labelled || label->buddy() == t.find<QWidget>("日期框截止");
    EXPECT_TRUE(labelled);

    // Columns 9 and 13 are present in the model but zero pixels wide, so they hold data without
    // being seen. Column 4 is the title column, as the later tests read titles from it.
    const ListGrid& grid = t.grid();
    ASSERT_EQ(grid.model().columnCount(), 15);
    EXPECT_EQ(grid.columnWidthPx(9), 0);
    EXPECT_EQ(grid.columnWidthPx(13), 0);
    EXPECT_EQ(grid.columnWidthPx(4), 180);

    // The menu item leads here.
    t.tabs()->setCurrentIndex(0);
    // The action is found by its object name; triggering it from tab 0 must switch the tab widget
    // to index 1, the query tab.
    t.w->findChild<QAction*>(QStringLiteral("收文查询"))->trigger();
    EXPECT_EQ(t.tabs()->currentIndex(), 1);
}

// One record goes into each class table. After 按钮查清 deselects every class, a query searches all
// three tables through a union. Rows come back in text order of the number: 20260001 precedes
// CY20260001, which precedes HD20260001, because digits sort before letters.
TEST(QueryTab, AllClassesTogetherInNumberOrder) {
    QueryWindow t([](AppFixture& f) {
        ASSERT_TRUE(storeDoc(f.db, kActivityTable, {QStringLiteral("HD20260001")}));
        ASSERT_TRUE(storeDoc(f.db, kReadingTable, {QStringLiteral("CY20260001")}));
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, {QStringLiteral("20260001")}));
    });
    t.click("按钮查清");
    t.click("查询");
    EXPECT_EQ(t.numbers(), (QStringList{QStringLiteral("20260001"), QStringLiteral("CY20260001"),
                                        QStringLiteral("HD20260001")}));
    EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(3));
    // The shared state records the statement and row count behind the grid; the union all shows
    // the three class tables were combined into one statement.
    EXPECT_EQ(t.w->state().listCount, 3);
    EXPECT_TRUE(t.w->state().listSql.contains(QStringLiteral("union all")));
}

// Pages hold at most 12 rows. 25 records give pages of 12, 12 and 1, 24 give two full pages, and 5
// give a single page. The last page is never padded.
TEST(QueryTab, PagesOfTwelveAndTheirMessages) {
    const struct {
        int records;
        std::vector<int> pages; // rows on each page
    } cases[] = {{25, {12, 12, 1}}, {24, {12, 12}}, {5, {5}}};
    for (const auto& c : cases) {
        QueryWindow t([&c](AppFixture& f) { storeDocs(f.db, kHandlingTable, QString(), c.records); });
        t.click("查询");
        EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(c.records));
        auto* page = t.w->findChild<IncomingQueryPage*>();
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            EXPECT_EQ(t.grid().model().dataRowCount(), c.pages[p]) << c.records << " page " << p + 1;
            // Page p (counted from 0) starts at record p*12+1, padded to four digits. For p = 2
            // that is 2*12+1 = 25, so the expected number is 20260025.
            EXPECT_EQ(t.numbers().value(0),
                      QStringLiteral("2026%1").arg(p * 12 + 1, 4, 10, QLatin1Char('0')));
            EXPECT_EQ(page->paging().currentPage, int(p) + 1);
            if (p + 1 < c.pages.size())
                t.click("按钮3");
        }
        // Moving between existing pages raises no message. Only asking for a page beyond the last
        // one does, and the grid then keeps the last page.
        EXPECT_TRUE(t.f.prompter.messages().empty());
        t.click("按钮3");
        EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("已经是最后一页了！")}) << c.records;
        EXPECT_EQ(t.f.prompter.messages().front().title, kDefault);
        EXPECT_EQ(t.grid().model().dataRowCount(), c.pages.back()) << "the page stays";

        t.f.prompter.clear();
        // 首页 returns to page 1. 上一页 on page 1 raises the first-page message instead of moving.
        t.click("按钮1");
        EXPECT_EQ(page->paging().currentPage, 1);
        t.click("按钮2");
        EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("已经是第一页了")});
        // 尾页 lands on the page whose number equals the page count; for 25 records that is page 3,
        // holding 1 row.
        t.click("按钮4");
        EXPECT_EQ(page->paging().currentPage, int(c.pages.size()));
        EXPECT_EQ(t.grid().model().dataRowCount(), c.pages.back());
        // Only with more than one page can 上一页 step back from the last page, and the page it
        // reaches is always full.
        if (c.pages.size() > 1) {
            t.click("按钮2");
            EXPECT_EQ(page->paging().currentPage, int(c.pages.size()) - 1);
            EXPECT_EQ(t.grid().model().dataRowCount(), 12);
        }
        // Another workstation registers a document: paging keeps what 开始查询 found, without running the
        // query again; the next 开始查询 counts it.
        ASSERT_TRUE(storeDoc(t.f.db, kHandlingTable, SeedDoc{QStringLiteral("20269999")}));
        t.click("按钮1");
        // Paging reuses the count found by the last 开始查询, so the record added meanwhile is not
        // counted until 查询 runs again; for 25 records the count becomes 26 only after the query.
        EXPECT_EQ(page->paging().recordCount, c.records);
        EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(c.records));
        t.click("查询");
        EXPECT_EQ(page->paging().recordCount, c.records + 1);
        EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(c.records + 1));
    }
}

// With 25 records and paged display checked, the four paging buttons start enabled. 全部显示 and 分页显示
// behave as a pair: clicking either one unchecks the other and switches the buttons, and with
// show-all on, one query puts all 25 rows on the grid.
TEST(QueryTab, ShowAllDisablesThePagingButtons) {
    QueryWindow t([](AppFixture& f) { storeDocs(f.db, kHandlingTable, QString(), 25); });
    const char* paging[] = {"按钮1", "按钮2", "按钮3", "按钮4"};
    for (const char* b : paging)
        EXPECT_TRUE(t.enabled(b)) << b;
    t.click("选择框全显");
    EXPECT_TRUE(t.find<QCheckBox>("选择框全显")->isChecked());
    EXPECT_FALSE(t.find<QCheckBox>("选择框分页")->isChecked());
    for (const char* b : paging)
        EXPECT_FALSE(t.enabled(b)) << b;
    t.click("查询");
    EXPECT_EQ(t.grid().model().dataRowCount(), 25);
    EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(25));

    // Unchecking show-all turns paged display back on, so in this test the two boxes are never
    // both off.
    t.click("选择框全显");
    EXPECT_TRUE(t.find<QCheckBox>("选择框分页")->isChecked());
    for (const char* b : paging)
        EXPECT_TRUE(t.enabled(b)) << b;
    t.click("选择框分页");
    EXPECT_TRUE(t.find<QCheckBox>("选择框全显")->isChecked());
    for (const char* b : paging)
        EXPECT_FALSE(t.enabled(b)) << b;
}

// 当年 is checked from the start, yet the delete button appears only after a click on it. 往年 hides
// the button and both disables and unchecks all three class radios. Returning to 当年 enables them
// again, but the test does not check whether any of them becomes checked.
TEST(QueryTab, TheDeleteButtonShowsOnlyAfterCurrentYearIsClicked) {
    QueryWindow t;
    EXPECT_FALSE(t.shown("按钮查询删除"));
    t.click("单选框当年");
    EXPECT_TRUE(t.shown("按钮查询删除"));
    t.click("单选框往年");
    EXPECT_FALSE(t.shown("按钮查询删除"));
    for (const char* radio : {"单选框承办查", "单选框传阅查", "单选框活动查"}) {
        EXPECT_FALSE(t.enabled(radio)) << radio;
        EXPECT_FALSE(t.find<QRadioButton>(radio)->isChecked()) << radio;
    }
    t.click("单选框当年");
    EXPECT_TRUE(t.shown("按钮查询删除"));
    for (const char* radio : {"单选框承办查", "单选框传阅查", "单选框活动查"})
        EXPECT_TRUE(t.enabled(radio)) << radio;
}

// The second callback edits the database before the window reads it, switching 模板选择 to 简单模板. From
// then on only the handling class can be chosen, and toggling the year radios re-selects it rather
// than leaving no class chosen.
TEST(QueryTab, SimpleTemplatesKeepOnlyTheHandlingClass) {
    QueryWindow t({}, [](AppFixture& f) {
        ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        ASSERT_TRUE(f.db.execute(QStringLiteral("update 基础信息 set 模板选择='简单模板'")));
    });
    EXPECT_TRUE(t.find<QRadioButton>("单选框承办查")->isChecked());
    EXPECT_FALSE(t.enabled("单选框传阅查"));
    t.click("单选框往年");
    t.click("单选框当年");
    EXPECT_TRUE(t.find<QRadioButton>("单选框承办查")->isChecked());
    EXPECT_TRUE(t.enabled("单选框承办查"));
    EXPECT_FALSE(t.enabled("单选框传阅查"));
    EXPECT_FALSE(t.enabled("单选框活动查"));
}

// The past-year record has a null page count, which the grid shows as an empty string in column
// 14. A current-year record carrying the same number but a different title must not appear, which
// proves 往年 reads only the past-years table.
TEST(QueryTab, PastYearsShowAnEmptyPageCountAndOpenReadOnly) {
    QueryWindow t([](AppFixture& f) {
        SeedDoc past{QStringLiteral("20250007"), QStringLiteral("去年的通知")};
        past.pages = QVariant();
        ASSERT_TRUE(storeDoc(f.db, kPastYearsTable, past));
        ASSERT_TRUE(
            storeDoc(f.db, kHandlingTable, {QStringLiteral("20250007"), QStringLiteral("今年的同号文件")}));
    });
    t.click("单选框往年");
    t.click("查询");
    ASSERT_EQ(t.numbers(), QStringList{QStringLiteral("20250007")});
    EXPECT_EQ(t.grid().model().text(1, 4), QStringLiteral("去年的通知"));
    EXPECT_EQ(t.grid().model().text(1, 14), QString());

    // Double-clicking a result hands it to tab 0, 收文处理, in past-years mode, and that tab's list
    // then holds just this record.
    t.doubleClickRow(t.grid(), 1, 1);
    EXPECT_EQ(t.tabs()->currentIndex(), 0);
    EXPECT_TRUE(t.w->state().pastYearsMode);
    ASSERT_EQ(t.incomingList().model().dataRowCount(), 1);
    EXPECT_EQ(t.incomingList().model().text(1, 4), QStringLiteral("去年的通知"));

    // Past-year records are not modified, and the clerk is told why.
    t.doubleClickRow(t.incomingList(), 1, 1);
    // 修改 produces exactly one message, starting with 列表中是历年文件, and the button keeps its 修改补充
    // caption.
    t.click("按钮修改");
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_TRUE(t.f.prompter.messages()[0].text.startsWith(QStringLiteral("列表中是历年文件")));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
}

// The reading record is the second row in number order. Opening it makes the handling tab list it
// by number from 传阅文件 alone, with a count of 1, not in past-years mode, and with the row not
// ticked.
TEST(QueryTab, OpeningAReadingRowShowsItFromItsTable) {
    QueryWindow t([](AppFixture& f) {
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, {QStringLiteral("20260001"), QStringLiteral("承办件一")}));
        ASSERT_TRUE(
            storeDoc(f.db, kReadingTable, {QStringLiteral("CY20260001"), QStringLiteral("呈阅件一")}));
        ASSERT_TRUE(
            storeDoc(f.db, kActivityTable, {QStringLiteral("HD20260001"), QStringLiteral("活动件一")}));
    });
    t.click("按钮查清");
    t.click("查询");
    ASSERT_EQ(t.numbers().value(1), QStringLiteral("CY20260001"));
    t.doubleClickRow(t.grid(), 2, 4);
    EXPECT_EQ(t.tabs()->currentIndex(), 0);
    EXPECT_FALSE(t.w->state().pastYearsMode);
    EXPECT_EQ(t.w->state().listSql,
              QStringLiteral("select * from 传阅文件 where 文件编号=? order by 文件编号"));
    EXPECT_EQ(t.w->state().listCount, 1);
    ASSERT_EQ(t.incomingList().model().dataRowCount(), 1);
    EXPECT_EQ(t.incomingList().model().text(1, 1), QStringLiteral("CY20260001"));
    EXPECT_EQ(t.incomingList().model().text(1, 4), QStringLiteral("呈阅件一"));
    EXPECT_FALSE(t.incomingList().model().isTicked(1));
}

// Three records share a title, so only the chosen row decides what is removed. The prompts come in
// a fixed order: a yes/no confirmation, then an item pick for the reason, then the result message.
// Answering No stops the delete before anything is removed.
TEST(QueryTab, DeletesTheChosenRecordOnlyAndKeepsTheNextNumber) {
    QueryWindow t([](AppFixture& f) {
        for (const char* n : {"20260001", "20260002", "20260003"})
            ASSERT_TRUE(storeDoc(f.db, kHandlingTable, {QString::fromUtf8(n), QStringLiteral("同名文件")}));
    });
    t.click("单选框当年");
    t.click("查询");
    ASSERT_EQ(t.grid().model().dataRowCount(), 3);

    // Nothing chosen yet.
    t.grid().setCurrentIndex({});
    t.click("按钮查询删除");
    EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("请选择要删除的收文记录")});

    // Answered No: nothing happens.
    t.f.prompter.clear();
    // Row 2 is 20260002, the middle record that the later Yes answer removes.
    t.selectRow(2);
    t.f.prompter.answerNo();
    t.click("按钮查询删除");
    EXPECT_EQ(t.count(QStringLiteral("select count(*) from 承办文件")), 3);

    t.f.prompter.clear();
    t.f.prompter.answerYes();
    t.f.prompter.answerText(QStringLiteral("重复登记"));
    t.click("按钮查询删除");
    ASSERT_GE(t.f.prompter.calls().size(), 3u);
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("yesno"));
    EXPECT_EQ(t.f.prompter.calls()[0].text, QStringLiteral("你真的要删除这条记录吗，请确认！"));
    EXPECT_EQ(t.f.prompter.calls()[1].kind, QStringLiteral("item"));
    EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("删除省发1号文件成功！")});
    EXPECT_EQ(t.f.prompter.messages().front().title, kDefault);
    EXPECT_EQ(t.numbers(), (QStringList{QStringLiteral("20260001"), QStringLiteral("20260003")}));
    EXPECT_EQ(t.find<QLabel>("标签12")->text(), countText(2));
    // After one of three records is removed, the start number reads 2 both in the state and in
    // 基础信息. The registration test below still offers 20260004.
    EXPECT_EQ(t.w->state().handlingStart, QStringLiteral("2"));
    EXPECT_EQ(t.count(QStringLiteral("select 开始编号 from 基础信息")), 2);

    // The next registration number is still the one after the last.
    t.tabs()->setCurrentIndex(0);
    t.f.prompter.clear();
    t.click("按钮登记");
    EXPECT_EQ(t.find<QLineEdit>("编辑框流水")->text(), QStringLiteral("20260004"));
}

// The record vanishes through another connection after it was chosen. The confirmed delete then
// reports 删除失败，请检查, and the start number stays at 1 in both places.
TEST(QueryTab, AFailedDeleteSaysSoAndChangesNothing) {
    QueryWindow t(
        [](AppFixture& f) { ASSERT_TRUE(storeDoc(f.db, kHandlingTable, {QStringLiteral("20260001")})); });
    t.click("单选框当年");
    t.click("查询");
    t.selectRow(1);
    // Another workstation deleted it meanwhile.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("delete from 承办文件")));
    t.f.prompter.answerYes();
    t.f.prompter.answerText(QStringLiteral("重复登记"));
    t.click("按钮查询删除");
    EXPECT_EQ(t.messageTexts(), QStringList{QStringLiteral("删除失败，请检查")});
    EXPECT_EQ(t.w->state().handlingStart, QStringLiteral("1"));
    EXPECT_EQ(t.count(QStringLiteral("select 开始编号 from 基础信息")), 1);
}

// Record a was received on 2026-03-05 and record b on 2026-04-05; both titles match 关于%通知, because
// the % typed into the box acts as a like wildcard.
TEST(QueryTab, ConditionsFromTheControls) {
    QueryWindow t([](AppFixture& f) {
        SeedDoc a{QStringLiteral("20260001"), QStringLiteral("关于防火的通知"), QStringLiteral("省政府")};
        a.received = QDate(2026, 3, 5);
        SeedDoc b{QStringLiteral("20260002"), QStringLiteral("关于防汛的通知"), QStringLiteral("市政府")};
        b.received = QDate(2026, 4, 5);
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, a));
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, b));
    });
    t.check("选择框标题查", QStringLiteral("关于%通知"));
    t.click("查询");
    EXPECT_EQ(t.numbers(), (QStringList{QStringLiteral("20260001"), QStringLiteral("20260002")}));

    // Conditions combine: 市 is matched as part of the sender, so only 市政府 passes the sender
    // condition, while 省政府 drops out.
    t.check("选择框发文单位查", QStringLiteral("市"));
    t.click("查询");
    EXPECT_EQ(t.numbers(), QStringList{QStringLiteral("20260002")});

    // The two date boxes exclude each other.
    t.find<QLineEdit>("编辑框查发文")->clear();
    // Checking 收文时间 unchecks 发文时间. The March range then admits a (received 03-05) and excludes b
    // (received 04-05).
    t.click("选择框发文时间");
    t.click("选择框收文时间");
    EXPECT_FALSE(t.find<QCheckBox>("选择框发文时间")->isChecked());
    t.find<QDateEdit>("日期框开始")->setDate(QDate(2026, 3, 1));
    t.find<QDateEdit>("日期框截止")->setDate(QDate(2026, 3, 31));
    t.click("查询");
    EXPECT_EQ(t.numbers(), QStringList{QStringLiteral("20260001")});
    t.click("选择框发文时间");
    EXPECT_FALSE(t.find<QCheckBox>("选择框收文时间")->isChecked());

    // 清除条件 empties the texts and the date choice and deselects the classes; the check boxes stay.
    t.click("按钮查清");
    EXPECT_TRUE(t.find<QLineEdit>("编辑框查标题")->text().isEmpty());
    EXPECT_TRUE(t.find<QLineEdit>("编辑框查发文")->text().isEmpty());
    EXPECT_EQ(t.find<QComboBox>("组合框文种")->currentIndex(), -1);
    EXPECT_FALSE(t.find<QCheckBox>("选择框发文时间")->isChecked());
    EXPECT_FALSE(t.find<QRadioButton>("单选框承办查")->isChecked());
    EXPECT_TRUE(t.find<QCheckBox>("选择框标题查")->isChecked());

    // 返回 goes back to the first tab and leaves the grid empty.
    t.click("查询");
    ASSERT_EQ(t.grid().model().dataRowCount(), 2);
    // A fresh title is typed just before 返回, to show that returning also empties the condition
    // texts.
    t.check("选择框标题查", QStringLiteral("防火"));
    t.click("按钮退出查询");
    EXPECT_EQ(t.tabs()->currentIndex(), 0);
    EXPECT_EQ(t.grid().model().dataRowCount(), 0);
    EXPECT_TRUE(t.find<QLineEdit>("编辑框查标题")->text().isEmpty());
}

// Only 省财政厅 is stored as a sender unit. Its document numbers differ by table: 财发1号 is in the
// current-year handling table and 财发0号 is in 历史收文.
TEST(QueryTab, SenderAndNumberPickLists) {
    QueryWindow t([](AppFixture& f) {
        ASSERT_TRUE(f.db.execute(QStringLiteral("insert into 来文单位 values ('省财政厅')")));
        SeedDoc a{QStringLiteral("20260001"), QStringLiteral("一"), QStringLiteral("省财政厅"),
                  QStringLiteral("财发1号")};
        SeedDoc b{QStringLiteral("20250001"), QStringLiteral("二"), QStringLiteral("省财政厅"),
                  QStringLiteral("财发0号")};
        ASSERT_TRUE(storeDoc(f.db, kHandlingTable, a));
        ASSERT_TRUE(storeDoc(f.db, kPastYearsTable, b));
    });
    auto* sender = t.find<QLineEdit>("编辑框查发文");
    sender->setText(QStringLiteral("旧的"));
    // A real double-click on the sender box clears its old text and shows the sender list with its
    // × button.
    QTest::mouseDClick(sender, Qt::LeftButton);
    EXPECT_TRUE(sender->text().isEmpty());
    EXPECT_TRUE(t.shown("列表框发文"));
    EXPECT_TRUE(t.shown("按钮11"));
    auto* senders = t.find<QListWidget>("列表框发文");
    const QList<QListWidgetItem*> items = senders->findItems(QStringLiteral("省财政厅"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Emitting the list's signal runs the connected slot as a user's double-click would. It fills
    // the sender box and reloads the number list for the current year's handling class, but leaves
    // that list hidden.
    emit senders->itemDoubleClicked(items.front());
    EXPECT_EQ(sender->text(), QStringLiteral("省财政厅"));
    auto* numbers = t.find<QListWidget>("列表框文号");
    ASSERT_EQ(numbers->count(), 1);
    EXPECT_EQ(numbers->item(0)->text(), QStringLiteral("财发1号"));
    EXPECT_FALSE(t.shown("列表框文号"));
    t.click("按钮11");
    EXPECT_FALSE(t.shown("列表框发文"));

    // The numbers are offered on a double-click of the number box; picking one fills it.
    auto* docNumber = t.find<QLineEdit>("编辑框查字号");
    QTest::mouseDClick(docNumber, Qt::LeftButton);
    EXPECT_TRUE(t.shown("列表框文号"));
    emit numbers->itemDoubleClicked(numbers->item(0));
    EXPECT_EQ(docNumber->text(), QStringLiteral("财发1号"));

    // Past years pick from 历史收文.
    t.click("单选框往年");
    emit senders->itemDoubleClicked(items.front());
    ASSERT_EQ(numbers->count(), 1);
    EXPECT_EQ(numbers->item(0)->text(), QStringLiteral("财发0号"));
    // The current year with no class: nothing.
    t.click("单选框当年");
    emit senders->itemDoubleClicked(items.front());
    EXPECT_EQ(numbers->count(), 0);
}

// A second connection takes an exclusive transaction on the same file, so the next query must
// wait. The test shows that the event loop keeps running during the wait, and that cancelling the
// progress prompt leaves the grid, the label and the stored statement as they were.
TEST(QueryTab, AQueryThatWaitsKeepsTheWindowLiveAndACancelKeepsThePreviousResult) {
    QueryWindow t([](AppFixture& f) { storeDocs(f.db, kHandlingTable, QString(), 3); });
    t.click("查询");
    const QStringList before = t.numbers();
    ASSERT_EQ(before.size(), 3);
    auto* label = t.find<QLabel>("标签12");
    const QString counted = label->text();

    // Another workstation holds the file while it writes, so the next query has to wait for it.
    RegistryDb other(std::make_unique<SqlCipherEngine>(), false);
    ASSERT_TRUE(other.open(t.f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    ASSERT_TRUE(other.execute(QStringLiteral("begin exclusive")));

    // Meanwhile the status-bar clock ticks and the window repaints.
    int ticks = 0;
    QObject::connect(t.w->findChild<QTimer*>(QStringLiteral("时钟状态条")), &QTimer::timeout,
                     [&ticks] { ++ticks; });
    // Counts paint events across the application and returns false, so every event still reaches
    // its target.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    // Asks the window to repaint every 20 ms, so paint events arise only if the event loop is
    // served during the wait.
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&t] { t.w->update(); });
    repaint.start(20);

    t.check("选择框标题查", QStringLiteral("文件2"));
    // The progress prompt is cancelled at its first step. It must be the only prompt shown, with
    // the waiting text and the tab's title.
    t.f.prompter.cancelProgressAt(0);
    t.click("查询");
    // The filter is removed as soon as the query returns, so only events during the wait are
    // counted and the counter is no longer installed when it goes out of scope.
    qApp->removeEventFilter(&counter);
    repaint.stop();
    EXPECT_GT(ticks, 0);
    EXPECT_GT(counter.paints, 0);
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("progress"));
    EXPECT_EQ(t.f.prompter.calls()[0].text, QStringLiteral("正在查询，请稍候……"));
    EXPECT_EQ(t.f.prompter.calls()[0].title, QStringLiteral("收文查询"));
    // Cancelled: the previous result, its count and its paging stay.
    EXPECT_EQ(t.numbers(), before);
    EXPECT_EQ(label->text(), counted);
    EXPECT_FALSE(t.w->state().listSql.contains(QStringLiteral("like")));

    // Once the file is free the same query answers.
    ASSERT_TRUE(other.execute(QStringLiteral("rollback")));
    t.click("查询");
    EXPECT_EQ(t.numbers(), QStringList{QStringLiteral("20260002")});
    EXPECT_EQ(label->text(), countText(1));
}
