// The tab "收文处理" driven through its real widgets: registration, loading, modification, pick lists,
// the list filter and the tick menu.
#include "app_fixture.h"

#include "corvel/app/main_window.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_reading.h"
#include "support/registry_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The three class tables the window writes and lists.
const QString kHandling = QStringLiteral("承办文件");
const QString kReading = QStringLiteral("传阅文件");
const QString kActivity = QStringLiteral("活动文件");
// The day the window is expected to treat as today: the registration date and the emptied issue
// date are compared with it, and the numbers it proposes share its year.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 5, 3));

// Drives the 收文处理 tab of a started main window; the optional callback receives the AppFixture, and
// the tests use it to add local settings, a shared database and network settings that the window
// must then see.
struct IncomingWindow : StartedWindow {
    explicit IncomingWindow(const std::function<void(AppFixture&)>& before = {}) : StartedWindow(0, before) {}

    QPlainTextEdit* textBox(const char* name) const { return find<QPlainTextEdit>(name); }
    ListGrid& list() const { return *find<ListGrid>("高级表格收文"); }

    // Picks the filter radio, then 查询今天 rebuilds the list under it.
    void show(const char* filterRadio) {
        click(filterRadio);
        click("查询今天");
    }
    // Rows are counted from 1 as data rows while model indexes start at 0, so row 1 is index 0;
    // the cell aimed at is column 1, the number, scrolled into view so its rectangle lies on the
    // viewport, then clicked once and double-clicked as a mouse user would.
    void doubleClickRow(int row) {
        ListGrid& grid = list();
        grid.scrollTo(grid.model().index(row - 1, 1));
        const QPoint at = grid.visualRect(grid.model().index(row - 1, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    // The text must match exactly one item, otherwise the helper stops the test instead of
    // clicking the wrong one.
    void doubleClickItem(const char* listName, const QString& text) {
        auto* box = find<QListWidget>(listName);
        const QList<QListWidgetItem*> items = box->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        const QPoint at = box->visualItemRect(items.front()).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    // isVisibleTo asks whether the widget would show if the window did, so the check holds even
    // for a window never put on screen.
    bool shown(const char* name) const { return find<QWidget>(name)->isVisibleTo(w.get()); }
    QStringList items(const char* listName) const {
        QStringList texts;
        auto* box = find<QListWidget>(listName);
        for (int i = 0; i < box->count(); ++i)
            texts << box->item(i)->text();
        return texts;
    }

    // A document stored directly, as another workstation or an earlier session left it.
    void seed(const QString& table, const QString& number, const QString& title = QStringLiteral("通知"),
              const QString& sender = QStringLiteral("省政府"),
              const QString& docNumber = QStringLiteral("省发1号")) {
        // Fills all seventeen columns with fixed values: 文件等级 holds 加急 and 紧急程度 holds 请示, the
        // attachment text a.doc,b.pdf, goes into 审核, the copy count is the integer 3, and the
        // received moment carries a time of 8:30.
        ASSERT_TRUE(f.db.execute(
            QStringLiteral("insert into %1 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                           "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,"
                           "审核,文件等级,文件页数) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                .arg(table),
            {number, sender, docNumber, title, QDate(2026, 11, 2),
             QDateTime(QDate(2026, 11, 3), QTime(8, 30)), QStringLiteral("秘密"), QStringLiteral("请示"),
             QStringLiteral("摘要"), QStringLiteral("拟办"), QStringLiteral("批示"), QStringLiteral("办公室"),
             QStringLiteral("办结"), 3, QStringLiteral("a.doc,b.pdf,"), QStringLiteral("加急"),
             QStringLiteral("7")}));
    }
    // Returns the columns of matching rows as text in insert order, so value(2) is the document
    // number, value(3) the title, value(4) and value(5) the dates, value(6) the secrecy and
    // value(13) the copy count; empty when the number is not stored.
    QStringList stored(const QString& table, const QString& number) {
        QStringList row;
        EXPECT_TRUE(f.db.query(QStringLiteral("select * from %1 where 文件编号=?").arg(table), {number}));
        for (f.db.moveFirst(); !f.db.atEnd(); f.db.moveNext())
            for (const char* field : {"文件编号", "发文单位", "发文字号", "文件标题", "发文日期", "收文日期",
                                      "文件密级", "紧急程度", "文件摘要", "拟办意见", "领导批示", "承办部门",
                                      "办理结果", "份数", "审核", "文件等级", "文件页数"})
                row << f.db.readText(QString::fromUtf8(field));
        f.db.closeQuery();
        return row;
    }
    // -1 on a failed count keeps a broken query apart from an empty table.
    qint64 rows(const QString& table) {
        return f.db.scalarInteger(QStringLiteral("select count(*) from ") + table).value_or(-1);
    }

    // Starts a registration and fills the required boxes.
    void startRegistration(const QString& title = QStringLiteral("关于春季防火的通知")) {
        // 按钮登记 starts the registration and proposes a number; the three boxes filled are the ones
        // the save requires.
        click("按钮登记");
        type("编辑框来文", QStringLiteral("省政府"));
        type("编辑框字号", QStringLiteral("省发〔2026〕9号"));
        type("编辑框标题", title);
    }
    void confirmAndModify() {
        // The yes answer is queued before the click because 按钮修改 first asks whether to modify the
        // loaded row.
        f.prompter.answerYes();
        click("按钮修改");
    }
};

struct Shown {
    QString text;
    QString title;
};

// Keeps only the text and title of the prompter's messages, so tests can compare them with one
// list of expectations.
std::vector<Shown> shownMessages(const testing_support::ScriptedPrompter& prompter) {
    std::vector<Shown> shown;
    for (const testing_support::PromptCall& call : prompter.messages())
        shown.push_back({call.text, call.title});
    return shown;
}

void expectMessages(const testing_support::ScriptedPrompter& prompter, const std::vector<Shown>& expected) {
    const std::vector<Shown> shown = shownMessages(prompter);
    // Asserted first so the loop below never indexes past the shorter list.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].title, expected[i].title);
    }
}

// Title of the success and failure messages checked below.
const QString kDefault = QStringLiteral("信息：");

} // namespace

// A fresh window starts in browse state: the registration boxes are read-only or disabled, only
// the number and page boxes can be typed into, copies and pages both start at 1, the attachments
// show the placeholder, and every pick list and its close button is hidden.
TEST(IncomingForm, StartsInBrowseStateWithEveryControlNamedAndLabelled) {
    IncomingWindow t;
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_EQ(t.caption("按钮6"), QStringLiteral("取消状态"));
    for (const char* name : {"编辑框来文", "编辑框字号", "编辑框标题", "编辑框承办", "编辑框份数"})
        EXPECT_TRUE(t.edit(name)->isReadOnly()) << name;
    for (const char* name : {"编辑框摘要", "编辑框拟办", "编辑框批示", "编辑框结果"})
        EXPECT_TRUE(t.textBox(name)->isReadOnly()) << name;
    for (const char* name : {"组合框密级", "组合框紧急", "组合框等级", "日期收文", "日期发文"})
        EXPECT_FALSE(t.find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(t.edit("编辑框流水")->isReadOnly());
    EXPECT_FALSE(t.edit("编辑框收文页数")->isReadOnly());
    EXPECT_EQ(t.edit("编辑框份数")->text(), QStringLiteral("1"));
    EXPECT_EQ(t.edit("编辑框收文页数")->text(), QStringLiteral("1"));
    EXPECT_EQ(t.items("列表框收文附件"), QStringList{QStringLiteral("无电子文档")});
    EXPECT_EQ(t.find<QGroupBox>("分组框7")->title(), QStringLiteral("文件摘要或要求"));
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->count(), 4);
    for (const char* name : {"列表框3", "按钮8", "列表框收文号", "列表框2", "按钮9", "生成处理单"})
        EXPECT_FALSE(t.shown(name)) << name;

    // Every labelled box has its label as buddy.
    const struct {
        const char* box;
        const char* label;
    } labels[] = {{"编辑框流水", "收文编号"}, {"编辑框来文", "来文单位"},    {"编辑框字号", "文件字号"},
                  {"编辑框标题", "文件标题"}, {"日期发文", "发文日期"},      {"日期收文", "收文日期"},
                  {"组合框密级", "文件密级"}, {"组合框等级", "等  级"},      {"编辑框份数", "份数"},
                  {"组合框紧急", "文  种"},   {"编辑框收文页数", "文件页数"}};
    // For each box some label must have it as buddy and carry the expected text; found stays true
    // once any label matches.
    for (const auto& l : labels) {
        QWidget* box = t.find<QWidget>(l.box);
        bool found = false;
        for (QLabel* label : t.w->findChildren<QLabel*>())
            found = found || (label->buddy() == box && label->text() == QString::fromUtf8(l.label));
        EXPECT_TRUE(found) << l.box;
    }
    EXPECT_EQ(t.textBox("编辑框拟办")->accessibleName(), QStringLiteral("拟办意见"));
}

// The four local settings are expected to pre-fill the text boxes on registration: 预留拟办1 goes into
// the abstract box with a trailing line break, 预留分管1 and 预留分管2 are joined by a line break in
// 编辑框拟办, 编辑框批示 gets a bare line break and 预留结果1 fills 编辑框结果.
TEST(IncomingForm, RegistersADocumentEndToEnd) {
    IncomingWindow t([](AppFixture& f) {
        f.localSetting(QStringLiteral("预留拟办1"), QStringLiteral("请阅"));
        f.localSetting(QStringLiteral("预留分管1"), QStringLiteral("拟请"));
        f.localSetting(QStringLiteral("预留分管2"), QStringLiteral("王主任阅"));
        f.localSetting(QStringLiteral("预留结果1"), QStringLiteral("待办"));
    });
    t.find<QDateEdit>("日期发文")->setDate(QDate(2026, 12, 1));
    // The received date is set to a past day so the test can see registration reset it to today,
    // while the issue date set here is kept.
    t.find<QDateEdit>("日期收文")->setDate(QDate(2020, 1, 1));
    t.click("按钮登记");
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_FALSE(t.edit("编辑框来文")->isReadOnly());
    EXPECT_TRUE(t.find<QComboBox>("组合框密级")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), t.edit("编辑框来文"));
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260001"));
    EXPECT_EQ(t.find<QDateEdit>("日期收文")->date(), kNow.date());
    EXPECT_EQ(t.find<QDateEdit>("日期发文")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(t.textBox("编辑框摘要")->toPlainText(), QStringLiteral("请阅\n"));
    EXPECT_EQ(t.textBox("编辑框拟办")->toPlainText(), QStringLiteral("拟请\n王主任阅"));
    EXPECT_EQ(t.textBox("编辑框批示")->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(t.textBox("编辑框结果")->toPlainText(), QStringLiteral("待办"));
    // Registration starts with no secrecy chosen.
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentIndex(), -1);

    t.type("编辑框来文", QStringLiteral("省政府"));
    t.type("编辑框字号", QStringLiteral("国发(2026)(3)号"));
    t.type("编辑框标题", QStringLiteral("关于'春季'防火的通知"));
    // Leaving the box replaces only the first ( and ), so the typed (3) stays as it is.
    EXPECT_EQ(t.edit("编辑框字号")->text(), QStringLiteral("国发〔2026〕(3)号")) << "normalised on leaving";
    t.find<QComboBox>("组合框密级")->setCurrentText(QStringLiteral("秘密"));
    t.find<QComboBox>("组合框等级")->setCurrentText(QStringLiteral("特急"));
    t.find<QComboBox>("组合框紧急")->setCurrentText(QStringLiteral("请示"));
    t.type("编辑框承办", QStringLiteral("办公室"));
    t.type("编辑框份数", QStringLiteral("2"));
    t.type("编辑框收文页数", QStringLiteral("12"));
    t.click("按钮登记");

    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefault}});
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_TRUE(t.edit("编辑框来文")->isReadOnly());
    // The list shows the record from cell 1 on; the 组合框等级 choice 特急 sits in the grade cell after
    // the secrecy and the 组合框紧急 choice 请示 in the kind cell before the pages, whereas the table
    // stores 请示 in 紧急程度 and 特急 in 文件等级, as the stored row below shows.
    const QStringList expected{QStringLiteral("20260001"),
                               QStringLiteral("省政府"),
                               QStringLiteral("国发〔2026〕(3)号"),
                               QStringLiteral("关于'春季'防火的通知"),
                               QStringLiteral("2026年12月1日"),
                               QStringLiteral("2026年12月12日"),
                               QStringLiteral("秘密"),
                               QStringLiteral("特急"),
                               QStringLiteral("2"),
                               QStringLiteral("请阅\n"),
                               QStringLiteral("拟请\n王主任阅"),
                               QStringLiteral("\n"),
                               QStringLiteral("无电子文档"),
                               QStringLiteral("办公室"),
                               QStringLiteral("待办"),
                               QStringLiteral("请示"),
                               QStringLiteral("12")};
    ASSERT_EQ(t.list().model().dataRowCount(), 1);
    EXPECT_EQ(t.list().model().rowTexts(1).mid(1), expected);
    EXPECT_FALSE(t.list().model().isTicked(1));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")),
              (QStringList{QStringLiteral("20260001"), QStringLiteral("省政府"),
                           QStringLiteral("国发〔2026〕(3)号"), QStringLiteral("关于'春季'防火的通知"),
                           QStringLiteral("2026-12-01 00:00:00"), QStringLiteral("2026-12-12 00:00:00"),
                           QStringLiteral("秘密"), QStringLiteral("请示"), QStringLiteral("请阅\n"),
                           QStringLiteral("拟请\n王主任阅"), QStringLiteral("\n"), QStringLiteral("办公室"),
                           QStringLiteral("待办"), QStringLiteral("2"), QStringLiteral("无电子文档"),
                           QStringLiteral("特急"), QStringLiteral("12")}));
    // With no class filter shown before, the list after registration has no class.
    EXPECT_EQ(t.w->state().listClass, std::nullopt);
}

// Emptying each required box in turn must stop the save with its own message titled 保存, put the
// focus there, keep the form registering and store nothing; a sender of only spaces counts as
// filled and is stored with its spaces.
TEST(IncomingForm, SaveNeedsSenderNumberAndTitleButSpacesPass) {
    const struct {
        const char* empty;
        const char* message;
    } cases[] = {{"编辑框来文", "请填写或选择来文单位名称"},
                 {"编辑框字号", "请填写来文字号"},
                 {"编辑框标题", "请填写文件标题"}};
    for (const auto& c : cases) {
        IncomingWindow t;
        t.startRegistration();
        t.type(c.empty, QString());
        t.click("按钮登记");
        expectMessages(t.f.prompter, {{QString::fromUtf8(c.message), QStringLiteral("保存")}});
        EXPECT_EQ(QApplication::focusWidget(), t.edit(c.empty)) << c.empty;
        EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));
        EXPECT_EQ(t.rows(kHandling), 0);
    }
    IncomingWindow t;
    t.startRegistration();
    t.type("编辑框来文", QStringLiteral("   "));
    t.click("按钮登记");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefault}});
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(1), QStringLiteral("   "));
}

// Spaces typed into the number are dropped before storing, yet the list row shows the text as
// typed.
TEST(IncomingForm, ANumberTypedWithSpacesIsStoredWithoutThem) {
    IncomingWindow t;
    t.startRegistration();
    t.type("编辑框流水", QStringLiteral(" 2026 00 07"));
    t.click("按钮登记");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefault}});
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260007")).value(0), QStringLiteral("20260007"));
    EXPECT_EQ(t.list().model().text(1, 1), QStringLiteral(" 2026 00 07"));

    // The row shown with its spaces still loads and modifies the stored record.
    t.doubleClickRow(1);
    t.confirmAndModify();
    t.type("编辑框标题", QStringLiteral("改后的标题"));
    t.click("按钮修改");
    EXPECT_EQ(shownMessages(t.f.prompter).back().text, QStringLiteral("修改并保存成功！"));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260007")).value(3), QStringLiteral("改后的标题"));
}

// The proposal steps past the seeded 20260001 to 20260002; typing the taken number back gets the
// duplicate notice, moves the focus to the number box and keeps the form in its saving state.
TEST(IncomingForm, ATakenNumberIsNeverStoredTwice) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.startRegistration();
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260002"));
    t.type("编辑框流水", QStringLiteral("20260001"));
    t.click("按钮登记");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("对不起，编号重复，请重新输入！"), QStringLiteral("温馨提示")}});
    EXPECT_EQ(QApplication::focusWidget(), t.edit("编辑框流水"));
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));

    // The check looks in the class of the number; the unique index of the table written catches the rest,
    // as it catches a number another workstation stored between check and insert.
    t.f.prompter.clear();
    t.seed(kReading, QStringLiteral("20260009"));
    t.click("单选框传阅");
    t.type("编辑框流水", QStringLiteral("20260009"));
    t.click("按钮登记");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("对不起，编号重复，请重新输入！"), QStringLiteral("温馨提示")}});
    // The reading table still holds only the seeded row, so nothing was written.
    EXPECT_EQ(t.rows(kReading), 1);
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));
    EXPECT_EQ(QApplication::focusWidget(), t.edit("编辑框流水"));
}

// With 单机模式 set to 否 and a shared database configured, the window runs in network mode; when the
// proposed number is taken before the save, the document is stored under 20260002 and the success
// message names no numbers.
TEST(IncomingForm, NetworkModeTakesTheNumberThatIsNextWhenSaving) {
    IncomingWindow t([](AppFixture& f) {
        f.localSetting(QStringLiteral("单机模式"), QStringLiteral("否"));
        f.makeDatabase(f.file(QStringLiteral("shared.mdb")));
        f.netSetting(QStringLiteral("Address"), f.file(QStringLiteral("shared.mdb")));
    });
    ASSERT_TRUE(t.w->state().networkMode);
    t.startRegistration();
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260001"));
    t.seed(kHandling, QStringLiteral("20260001")); // another workstation was quicker
    t.click("按钮登记");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefault}});
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260002")).value(3), QStringLiteral("关于春季防火的通知"));
    EXPECT_EQ(t.list().model().text(1, 1), QStringLiteral("20260002"));
}

// Another workstation takes the proposed number while the clerk is still typing: the document goes under
// the next free number, which the clerk is told in one message and sees in the form and the list.
TEST(IncomingForm, ANumberTakenBetweenProposalAndSaveGivesTheNextOneAndTheClerkIsTold) {
    // The notice is an information message, not a warning, and the form returns to browse
    // afterwards.
    IncomingWindow t;
    t.startRegistration();
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260001"));
    t.seed(kHandling, QStringLiteral("20260001"));
    t.click("按钮登记");
    expectMessages(
        t.f.prompter,
        {{QStringLiteral("保存成功！编号20260001已被其他工作站先用，本文件的编号为20260002。"), kDefault}});
    EXPECT_EQ(t.f.prompter.messages()[0].icon, common::MessageIcon::Information);
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260002"));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260002")).value(3), QStringLiteral("关于春季防火的通知"));
    EXPECT_EQ(t.list().model().text(1, 1), QStringLiteral("20260002"));
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
}

// A copy count that is not a number, or is empty, fails the insert: one warning 保存失败！, the form
// stays registering with its boxes editable, and neither the table nor the list gains a row.
TEST(IncomingForm, ACopyCountThatIsNoNumberFailsTheSave) {
    for (const char* copies : {"abc", ""}) {
        IncomingWindow t;
        t.startRegistration();
        t.edit("编辑框份数")->setText(QString::fromUtf8(copies));
        t.click("按钮登记");
        expectMessages(t.f.prompter, {{QStringLiteral("保存失败！"), kDefault}});
        EXPECT_EQ(t.f.prompter.messages()[0].icon, common::MessageIcon::Warning);
        EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));
        EXPECT_FALSE(t.edit("编辑框来文")->isReadOnly());
        EXPECT_EQ(t.rows(kHandling), 0);
        EXPECT_EQ(t.list().model().dataRowCount(), 0);
    }
}

// After a handling or reading filter the list is emptied and shows only the new record; after the
// activity filter the seeded activity row stays and the new one follows it; after 全部 the new one
// joins the three seeded rows as the fourth; its number is 20260002 since 20260001 is taken.
TEST(IncomingForm, RegistrationEmptiesTheListOnlyAfterAHandlingOrReadingFilter) {
    const struct {
        const char* filter;
        int rowsAfter;
    } cases[] = {{"单选框承办显", 1}, {"单选框传阅显", 1}, {"单选框活动显", 2}, {"单选框全显", 4}};
    for (const auto& c : cases) {
        IncomingWindow t;
        t.seed(kHandling, QStringLiteral("20260001"));
        t.seed(kReading, QStringLiteral("CY20260001"));
        t.seed(kActivity, QStringLiteral("HD20260001"));
        t.show(c.filter);
        t.startRegistration();
        t.click("按钮登记");
        ASSERT_EQ(t.list().model().dataRowCount(), c.rowsAfter) << c.filter;
        EXPECT_EQ(t.list().model().text(c.rowsAfter, 1), QStringLiteral("20260002")) << c.filter;
    }
}

// Loading fills every box from the stored row, ticks row 1 and clears the tick set on row 2,
// checks the radio of the row's class and gives the abstract group box that class's caption, all
// without leaving browse state.
TEST(IncomingForm, DoubleClickLoadsTheRowAndTicksOnlyIt) {
    IncomingWindow t;
    t.seed(kReading, QStringLiteral("CY20260001"), QStringLiteral("第一份"));
    t.seed(kReading, QStringLiteral("CY20260002"), QStringLiteral("第二份"));
    t.show("单选框传阅显");
    t.list().model().setTicked(2, true);
    t.doubleClickRow(1);

    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("CY20260001"));
    EXPECT_EQ(t.edit("编辑框标题")->text(), QStringLiteral("第一份"));
    EXPECT_EQ(t.edit("编辑框来文")->text(), QStringLiteral("省政府"));
    EXPECT_EQ(t.find<QDateEdit>("日期发文")->date(), QDate(2026, 11, 2));
    EXPECT_EQ(t.find<QDateEdit>("日期收文")->date(), QDate(2026, 11, 3));
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentText(), QStringLiteral("秘密"));
    EXPECT_EQ(t.find<QComboBox>("组合框等级")->currentText(), QStringLiteral("加急"));
    EXPECT_EQ(t.find<QComboBox>("组合框紧急")->currentText(), QStringLiteral("请示"));
    EXPECT_EQ(t.edit("编辑框份数")->text(), QStringLiteral("3"));
    EXPECT_EQ(t.textBox("编辑框批示")->toPlainText(), QStringLiteral("批示"));
    EXPECT_EQ(t.items("列表框收文附件"), (QStringList{QStringLiteral("a.doc"), QStringLiteral("b.pdf")}));
    EXPECT_EQ(t.edit("编辑框收文页数")->text(), QStringLiteral("7"));
    EXPECT_TRUE(t.list().model().isTicked(1));
    EXPECT_FALSE(t.list().model().isTicked(2));
    EXPECT_TRUE(t.find<QRadioButton>("单选框传阅")->isChecked());
    EXPECT_EQ(t.find<QGroupBox>("分组框7")->title(), QStringLiteral("呈报事由"));
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_TRUE(t.edit("编辑框标题")->isReadOnly());

    // A stored value the combo box does not offer is shown as stored, for that record only.
    ASSERT_TRUE(
        t.f.db.execute(QStringLiteral("update 传阅文件 set 文件密级='特殊' where 文件编号='CY20260002'")));
    // 查询今天 rereads the list so row 2 carries the updated secrecy.
    t.click("查询今天");
    t.doubleClickRow(2);
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentText(), QStringLiteral("特殊"));
    t.doubleClickRow(1);
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentText(), QStringLiteral("秘密"));
    // After another record is loaded, the odd value is no longer among the combo box's items.
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->findText(QStringLiteral("特殊")), -1);
    t.doubleClickRow(2);
    t.confirmAndModify();
    t.type("编辑框标题", QStringLiteral("改了标题"));
    t.click("按钮修改");
    // Saving the modification keeps the odd value in 文件密级.
    EXPECT_EQ(t.stored(kReading, QStringLiteral("CY20260002")).value(6), QStringLiteral("特殊"));
}

// A double click during registration loads the picked record in browse state: the 保存 caption goes,
// the boxes turn read-only and the class radio and group box follow the record's activity class.
TEST(IncomingForm, ADoubleClickWhileRegisteringShowsThePickedRecordToBrowse) {
    IncomingWindow t;
    t.seed(kActivity, QStringLiteral("HD20260001"));
    t.show("单选框活动显");
    t.startRegistration();
    t.doubleClickRow(1);
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("HD20260001"));
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"))
        << "保存 would store the picked record again";
    EXPECT_TRUE(t.edit("编辑框标题")->isReadOnly());
    EXPECT_TRUE(t.find<QRadioButton>("单选框活动")->isChecked());
    EXPECT_EQ(t.find<QGroupBox>("分组框7")->title(), QStringLiteral("活动事由"));
}

// Confirming the yes/no question titled 温馨提示 switches 按钮修改 to 保存 and unlocks the boxes, which keep
// the loaded values.
TEST(IncomingForm, ModifiesTheLoadedRecord) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.seed(kHandling, QStringLiteral("20260002"), QStringLiteral("另一份"));
    t.show("单选框承办显");
    t.doubleClickRow(1);
    t.confirmAndModify();
    // Exactly one prompt, the yes/no question, has been shown so far.
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("yesno"));
    EXPECT_EQ(t.f.prompter.calls()[0].text, QStringLiteral("确认要修改此行数据吗？"));
    EXPECT_EQ(t.f.prompter.calls()[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("保存"));
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_FALSE(t.edit("编辑框标题")->isReadOnly());
    EXPECT_EQ(t.edit("编辑框标题")->text(), QStringLiteral("通知")) << "the form keeps the record";

    t.f.prompter.clear();
    t.type("编辑框标题", QStringLiteral("修改后的标题"));
    t.type("编辑框份数", QStringLiteral("9"));
    t.list().setCurrentDataRow(2); // the loaded record is modified, wherever the cursor is
    t.click("按钮修改");
    expectMessages(t.f.prompter, {{QStringLiteral("修改并保存成功！"), kDefault}});
    // Only the loaded record changes: its title and a copy count of 9 are stored, the list updates
    // row 1 in place, row 2 keeps 另一份, and the form returns to browse.
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(3), QStringLiteral("修改后的标题"));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(13), QStringLiteral("9"));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260002")).value(3), QStringLiteral("另一份"));
    EXPECT_EQ(t.list().model().text(1, 4), QStringLiteral("修改后的标题"));
    EXPECT_EQ(t.list().model().text(2, 4), QStringLiteral("另一份"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_TRUE(t.edit("编辑框标题")->isReadOnly());
}

// Choosing 传阅 while modifying renumbers the loaded record by prefixing CY, 20260001 becoming
// CY20260001, and switches the group box caption; saving then moves the row from the handling
// table into the reading table.
TEST(IncomingForm, ModifyingAndClickingReadingMovesTheRecordUnderACYNumber) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.show("单选框承办显");
    t.doubleClickRow(1);
    t.confirmAndModify();
    t.click("单选框传阅");
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("CY20260001"));
    EXPECT_EQ(t.find<QGroupBox>("分组框7")->title(), QStringLiteral("呈报事由"));
    t.f.prompter.clear();
    t.click("按钮修改");
    expectMessages(t.f.prompter, {{QStringLiteral("修改并保存成功！"), kDefault}});
    EXPECT_EQ(t.rows(kHandling), 0);
    EXPECT_EQ(t.stored(kReading, QStringLiteral("CY20260001")).value(3), QStringLiteral("通知"));
    // The list row now shows the new number, so the next modification targets the moved record.
    EXPECT_EQ(t.list().model().text(1, 1), QStringLiteral("CY20260001"));

    // The moved record is modified again under its new number.
    t.confirmAndModify();
    t.type("编辑框标题", QStringLiteral("再改"));
    t.click("按钮修改");
    EXPECT_EQ(t.stored(kReading, QStringLiteral("CY20260001")).value(3), QStringLiteral("再改"));
}

// A failed move to 传阅 leaves the handling row in place and the reading table empty: a copy count
// of abc fails the save, and a trigger that aborts deletes from 承办文件 fails removing the original;
// each case shows its own message.
TEST(IncomingForm, AFailedMoveLeavesBothTablesAsTheyWere) {
    const struct {
        const char* copies;
        bool blockDelete;
        const char* message;
    } cases[] = {{"abc", false, "数据修改保存失败！"}, {"1", true, "原记录删除失败"}};
    for (const auto& c : cases) {
        IncomingWindow t;
        t.seed(kHandling, QStringLiteral("20260001"));
        if (c.blockDelete) {
            ASSERT_TRUE(t.f.db.execute(QStringLiteral("create trigger 不许删除 before delete on 承办文件 "
                                                      "begin select raise(abort, '不许删除'); end")));
        }
        t.show("单选框承办显");
        t.doubleClickRow(1);
        t.confirmAndModify();
        t.click("单选框传阅");
        t.edit("编辑框份数")->setText(QString::fromUtf8(c.copies));
        t.f.prompter.clear();
        t.click("按钮修改");
        expectMessages(t.f.prompter, {{QString::fromUtf8(c.message), kDefault}});
        EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(0), QStringLiteral("20260001"))
            << c.message;
        EXPECT_EQ(t.rows(kReading), 0) << c.message;
        EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("保存")) << "the clerk can correct and save again";
        EXPECT_EQ(t.list().model().text(1, 1), QStringLiteral("20260001"));
    }
}

// Modifying needs a record loaded by double click; a current row alone does not count, and
// answering no to the question keeps the form in browse.
TEST(IncomingForm, ModifyNeedsALoadedRowAndLeavesPastYearsAlone) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.click("按钮修改");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("请找出要修改补充的数据，选择一行再点击修改！"), kDefault}});

    // A row picked but never loaded would save an empty form over it.
    t.show("单选框承办显");
    t.list().setCurrentDataRow(1);
    t.f.prompter.clear();
    t.click("按钮修改");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("请找出要修改补充的数据，选择一行再点击修改！"), kDefault}});

    t.doubleClickRow(1);
    t.f.prompter.clear();
    t.f.prompter.answerNo();
    t.click("按钮修改");
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_TRUE(t.edit("编辑框标题")->isReadOnly());

    // A past year's record cannot be modified, and the clerk is told why.
    t.w->state().pastYearsMode = true;
    t.f.prompter.clear();
    t.click("按钮修改");
    expectMessages(t.f.prompter, {{QStringLiteral("列表中是历年文件，只能查看，不能修改补充。"
                                                  "请显示本年度文件后再修改。"),
                                   QStringLiteral("温馨提示")}});
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));

    // Showing the list (or starting a registration) returns to the current year.
    for (const bool byRegistering : {false, true}) {
        t.w->state().pastYearsMode = true;
        if (byRegistering) {
            t.click("按钮登记");
            t.click("按钮6");
        }
        t.show("单选框承办显");
        EXPECT_FALSE(t.w->state().pastYearsMode);
        t.doubleClickRow(1);
        t.f.prompter.clear();
        t.confirmAndModify();
        EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("保存")) << byRegistering;
        t.click("按钮6");
    }
}

// Cancelling a registration with 按钮6 returns to browse and empties sender, document number, title
// and 编辑框拟办, but keeps the proposed number, the typed copy count and the secrecy index chosen
// during registration rather than the one set before it.
TEST(IncomingForm, CancelAndTabChangeReturnToBrowse) {
    IncomingWindow t;
    t.find<QComboBox>("组合框密级")->setCurrentIndex(2);
    t.startRegistration();
    t.find<QComboBox>("组合框密级")->setCurrentIndex(1);
    t.type("编辑框份数", QStringLiteral("4"));
    t.textBox("编辑框拟办")->setPlainText(QStringLiteral("拟办"));
    t.click("按钮6");
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    for (const char* name : {"编辑框来文", "编辑框字号", "编辑框标题"})
        EXPECT_TRUE(t.edit(name)->text().isEmpty()) << name;
    EXPECT_TRUE(t.textBox("编辑框拟办")->toPlainText().isEmpty());
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260001"));
    EXPECT_EQ(t.edit("编辑框份数")->text(), QStringLiteral("4"));
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentIndex(), 1);
    EXPECT_TRUE(t.edit("编辑框来文")->isReadOnly());

    // Switching 高级选择夹1 to another tab cancels a registration the same way, without any message.
    t.startRegistration();
    t.find<QTabWidget>("高级选择夹1")->setCurrentIndex(1);
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("登记文件"));
    EXPECT_TRUE(t.edit("编辑框来文")->text().isEmpty());
    EXPECT_TRUE(t.f.prompter.messages().empty());
}

// Double-clicking the empty sender box opens 列表框3 with its close button 按钮8; picking a name fills
// the box and loads that sender's document numbers into the still hidden 列表框收文号, and a second pick
// is joined with 、 while the list stays open.
TEST(IncomingForm, SenderAndDepartmentListsJoinPickedNames) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("通知"), QStringLiteral("县财政局"),
           QStringLiteral("县财发1号"));
    t.seed(kHandling, QStringLiteral("20260002"), QStringLiteral("通知"), QStringLiteral("市人民政府办公室"),
           QStringLiteral("市政办2号"));
    t.startRegistration();

    QTest::mouseDClick(t.edit("编辑框来文"), Qt::LeftButton);
    EXPECT_TRUE(t.edit("编辑框来文")->text().isEmpty());
    EXPECT_TRUE(t.shown("列表框3"));
    EXPECT_TRUE(t.shown("按钮8"));
    EXPECT_EQ(t.items("列表框3"),
              (QStringList{QStringLiteral("市人民政府办公室"), QStringLiteral("县人民政府办公室"),
                           QStringLiteral("县财政局"), QStringLiteral("县人力资源和社会保障局")}));
    t.doubleClickItem("列表框3", QStringLiteral("县财政局"));
    EXPECT_EQ(t.edit("编辑框来文")->text(), QStringLiteral("县财政局"));
    EXPECT_EQ(t.items("列表框收文号"), QStringList{QStringLiteral("县财发1号")});
    EXPECT_FALSE(t.shown("列表框收文号"));
    t.doubleClickItem("列表框3", QStringLiteral("市人民政府办公室"));
    EXPECT_EQ(t.edit("编辑框来文")->text(), QStringLiteral("县财政局、市人民政府办公室"));
    EXPECT_TRUE(t.shown("列表框3")) << "several senders can be joined";
    t.click("按钮8");
    EXPECT_FALSE(t.shown("列表框3"));
    EXPECT_FALSE(t.shown("按钮8"));

    QTest::mouseDClick(t.edit("编辑框来文"), Qt::LeftButton);
    EXPECT_TRUE(t.shown("列表框3"));
    t.edit("编辑框标题")->setFocus();
    t.edit("编辑框来文")->setFocus();
    EXPECT_FALSE(t.shown("列表框3")) << "entering the box hides its list";

    // A department box holding only spaces is replaced by the first pick, as joinPicked does, and
    // the second pick is joined with 、.
    t.type("编辑框承办", QStringLiteral("   "));
    QTest::mouseDClick(t.edit("编辑框承办"), Qt::LeftButton);
    EXPECT_TRUE(t.shown("列表框2"));
    EXPECT_TRUE(t.shown("按钮9"));
    t.doubleClickItem("列表框2", QStringLiteral("财务科"));
    t.doubleClickItem("列表框2", QStringLiteral("人事科"));
    EXPECT_EQ(t.edit("编辑框承办")->text(), QStringLiteral("财务科、人事科"));
    t.click("按钮9");
    EXPECT_FALSE(t.shown("列表框2"));
    EXPECT_FALSE(t.shown("按钮9"));
}

// The number list offers document numbers from the handling table only, so the reading row's 县财阅1号
// is absent; picking an entry fills 编辑框字号 and hides the list.
TEST(IncomingForm, TheNumberListOffersHandlingDocumentNumbers) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("通知"), QStringLiteral("县财政局"),
           QStringLiteral("县财发1号"));
    t.seed(kReading, QStringLiteral("CY20260001"), QStringLiteral("通知"), QStringLiteral("县财政局"),
           QStringLiteral("县财阅1号"));
    t.startRegistration();
    QTest::mouseDClick(t.edit("编辑框字号"), Qt::LeftButton);
    EXPECT_TRUE(t.shown("列表框收文号"));
    EXPECT_EQ(t.items("列表框收文号"), QStringList{QStringLiteral("县财发1号")});
    t.doubleClickItem("列表框收文号", QStringLiteral("县财发1号"));
    EXPECT_EQ(t.edit("编辑框字号")->text(), QStringLiteral("县财发1号"));
    EXPECT_FALSE(t.shown("列表框收文号"));
}

// Each class filter sets the list's class, row count and column layout: reading and activity
// rename header 10 and reading gives columns 7, 8 and 12 no width, while handling restores them at
// 60, 40 and 80.
TEST(IncomingList, ShowsTheFilteredClassWithItsColumns) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("春季防火"));
    t.seed(kHandling, QStringLiteral("20260002"), QStringLiteral("秋季运动会"));
    t.seed(kReading, QStringLiteral("CY20260001"), QStringLiteral("春季会议"));
    t.seed(kActivity, QStringLiteral("HD20260001"), QStringLiteral("植树"));
    ListGrid& list = t.list();

    t.show("单选框传阅显");
    EXPECT_EQ(list.model().headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("呈报事由"));
    for (int column : {7, 8, 12})
        EXPECT_EQ(list.columnWidthPx(column), 0) << column;
    EXPECT_EQ(t.w->state().listClass, IncomingClassId::Reading);
    EXPECT_EQ(t.w->state().listCount, 1);
    EXPECT_EQ(list.model().rowTexts(1).mid(1, 6),
              (QStringList{QStringLiteral("CY20260001"), QStringLiteral("省政府"), QStringLiteral("省发1号"),
                           QStringLiteral("春季会议"), QStringLiteral("2026年11月2日"),
                           QStringLiteral("2026年11月3日")}));
    EXPECT_EQ(list.model().text(1, 9), QStringLiteral("3"));

    t.show("单选框活动显");
    EXPECT_EQ(list.model().headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("活动事由"));
    EXPECT_EQ(t.w->state().listClass, IncomingClassId::Activity);

    t.show("单选框承办显");
    EXPECT_EQ(list.model().headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("文件摘要或要求"));
    EXPECT_EQ(list.columnWidthPx(7), 60);
    EXPECT_EQ(list.columnWidthPx(8), 40);
    EXPECT_EQ(list.columnWidthPx(12), 80);
    EXPECT_EQ(t.w->state().listCount, 2);

    // 全部 keeps the columns of the class shown before.
    t.show("单选框全显");
    EXPECT_EQ(list.model().headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("文件摘要或要求"));
    // 全部 lists handling rows first, then activity, then reading, each by number.
    QStringList order;
    for (int row = 1; row <= list.model().dataRowCount(); ++row)
        order << list.model().text(row, 1);
    EXPECT_EQ(order, (QStringList{QStringLiteral("20260001"), QStringLiteral("20260002"),
                                  QStringLiteral("HD20260001"), QStringLiteral("CY20260001")}));
    EXPECT_EQ(t.w->state().listClass, std::nullopt);

    // Ticking 选择框标题 adds the title filter: 春% matches 春季防火 and 春季会议, and with all classes queried
    // the one title value is bound three times.
    t.click("选择框标题");
    t.edit("编辑框标")->setText(QStringLiteral("春%"));
    t.click("查询今天");
    EXPECT_EQ(t.w->state().listCount, 2);
    EXPECT_EQ(t.w->state().listValues.size(), 3);
    // A date one day after the seeded received day leaves no row, while the received day itself
    // keeps both matches.
    t.click("选择框时间");
    t.find<QDateEdit>("日期框1")->setDate(QDate(2026, 11, 4));
    t.click("查询今天");
    EXPECT_EQ(list.model().dataRowCount(), 0);
    t.find<QDateEdit>("日期框1")->setDate(QDate(2026, 11, 3));
    t.click("查询今天");
    EXPECT_EQ(list.model().dataRowCount(), 2);
    // The document number must match whole, so 省发 finds nothing; none of these filters shows a
    // message.
    t.click("选择框字号");
    t.edit("编辑框号")->setText(QStringLiteral("省发"));
    t.click("查询今天");
    EXPECT_EQ(list.model().dataRowCount(), 0);
    EXPECT_TRUE(t.f.prompter.messages().empty());

    // Only the tick boxes can change.
    t.click("选择框字号");
    t.click("查询今天");
    EXPECT_TRUE(list.model().flags(list.model().index(0, 0)) & Qt::ItemIsUserCheckable);
    for (int column = 1; column < 18; ++column)
        EXPECT_FALSE(list.model().flags(list.model().index(0, column)) & Qt::ItemIsEditable) << column;
}

// Showing the list empties the loaded form: the title is blank, 组合框密级 and 组合框紧急 have no choice,
// the issue date is back to today, while 组合框等级 still reads 加急; the loaded record is forgotten, so
// 按钮修改 on a merely current row is refused.
TEST(IncomingList, ShowingEmptiesTheFormAndForgetsTheLoadedRecord) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.show("单选框承办显");
    t.doubleClickRow(1);
    t.find<QDateEdit>("日期发文")->setDate(QDate(2020, 1, 1));
    t.click("查询今天");
    EXPECT_TRUE(t.edit("编辑框标题")->text().isEmpty());
    EXPECT_EQ(t.find<QComboBox>("组合框密级")->currentIndex(), -1);
    EXPECT_EQ(t.find<QComboBox>("组合框紧急")->currentIndex(), -1);
    EXPECT_EQ(t.find<QComboBox>("组合框等级")->currentText(), QStringLiteral("加急"));
    EXPECT_EQ(t.find<QDateEdit>("日期发文")->date(), kNow.date());
    t.list().setCurrentDataRow(1);
    t.click("按钮修改");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("请找出要修改补充的数据，选择一行再点击修改！"), kDefault}});
}

// select takes 1-based data rows and marks whole rows; ticked lists the data rows whose tick box
// is set.
TEST(IncomingList, TheTickMenuTicksAndClearsTheSelectedRows) {
    IncomingWindow t;
    for (int i = 1; i <= 5; ++i)
        t.seed(kHandling, QStringLiteral("2026000%1").arg(i));
    t.show("单选框承办显");
    ListGrid& list = t.list();
    const auto select = [&list](int first, int last) {
        list.clearSelection();
        list.selectionModel()->select(
            QItemSelection(list.model().index(first - 1, 1), list.model().index(last - 1, 1)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    const auto ticked = [&list] {
        QList<int> rows;
        for (int row = 1; row <= list.model().dataRowCount(); ++row)
            if (list.model().isTicked(row))
                rows << row;
        return rows;
    };

    select(2, 4);
    // Index row 2 is data row 3, inside the selection, so the context menu opens over selected
    // rows.
    const QPoint at = list.visualRect(list.model().index(2, 1)).center();
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &right);
    auto* menu = t.find<QMenu>("勾选");
    EXPECT_TRUE(menu->isVisible());
    // 选中 ticks rows 2 to 4; selecting 3 to 5 and choosing 取消 then clears 3 and 4 and leaves 2.
    t.find<QAction>("选中")->trigger();
    menu->close();
    EXPECT_EQ(ticked(), (QList<int>{2, 3, 4}));
    select(3, 5);
    t.find<QAction>("取消")->trigger();
    EXPECT_EQ(ticked(), QList<int>{2});
}

// One row more than kProgressRows: Ctrl+A selects the whole span, 选中 records the ticks as that
// span, and readTickedRows returns every row from first to last number after one progress call
// titled 打印处理单.
TEST(IncomingList, TickingAWholeLongListReadsNoRowsAndItsTicksAreReadInOneGoWithProgress) {
    IncomingWindow t;
    fillIncoming(t.f.db, kHandling, QStringLiteral("2026"), kProgressRows + 1);
    t.show("单选框承办显");
    ListGrid& list = t.list();
    ASSERT_EQ(list.model().dataRowCount(), kProgressRows + 1);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    // The selection is reported as a first and a last data row, here 1 and kProgressRows + 1.
    EXPECT_EQ(list.selectedDataRows(), std::make_pair(1, kProgressRows + 1));
    t.find<QAction>("选中")->trigger();
    EXPECT_EQ(list.model().tickedSpan(), std::make_pair(1, kProgressRows + 1));

    const std::optional<std::vector<QStringList>> ticked =
        readTickedRows(list.model(), t.f.prompter, QStringLiteral("打印处理单"));
    ASSERT_TRUE(ticked);
    ASSERT_EQ(ticked->size(), std::size_t(kProgressRows + 1));
    EXPECT_EQ(ticked->front().value(1), QStringLiteral("20260001"));
    EXPECT_EQ(ticked->back().value(1), QStringLiteral("2026%1").arg(kProgressRows + 1));
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("progress"));
    EXPECT_EQ(t.f.prompter.calls()[0].title, QStringLiteral("打印处理单"));

    // Cancelling the progress makes readTickedRows return no result at all rather than some of the
    // rows.
    t.f.prompter.cancelProgressAt(1000);
    EXPECT_FALSE(readTickedRows(list.model(), t.f.prompter, QStringLiteral("打印处理单")));
}

// Starting a registration after loading a record forgets it: the proposed number moves on to
// 20260002, 按钮修改 asks for a loaded row instead of saving the half-typed form over 20260001, and
// that row stays untouched.
TEST(IncomingForm, StartingARegistrationForgetsTheLoadedRecord) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("原始文件A"));
    t.show("单选框全显");
    t.doubleClickRow(1);
    t.click("按钮登记");
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260002"));
    t.type("编辑框来文", QStringLiteral("半截新文件"));
    t.f.prompter.clear();
    t.click("按钮修改");
    expectMessages(t.f.prompter,
                   {{QStringLiteral("请找出要修改补充的数据，选择一行再点击修改！"), kDefault}});
    EXPECT_EQ(t.rows(kHandling), 1);
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(3), QStringLiteral("原始文件A"));
}

TEST(IncomingForm, TheDocumentNumberIsNormalisedOnceAfterTheClerkEditedIt) {
    IncomingWindow t;
    // Imported unnormalised: browsing must show and keep it as stored.
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("通知"), QStringLiteral("省政府"),
           QStringLiteral("国发(2012)(3)号"));
    // Leaves and re-enters the box twice and ends outside it, so any normalisation on leaving
    // would run more than once.
    const auto leaveAndReturnTwice = [&t] {
        for (int i = 0; i < 2; ++i) {
            t.edit("编辑框标题")->setFocus();
            t.edit("编辑框字号")->setFocus();
        }
        t.edit("编辑框标题")->setFocus();
    };
    t.startRegistration();
    t.type("编辑框字号", QStringLiteral("国发(2012)(3)号"));
    leaveAndReturnTwice();
    // Normalised once: a second pass of the same rule would turn the remaining (3) into 〔3〕, since
    // that ( is then the first opening bracket left.
    EXPECT_EQ(t.edit("编辑框字号")->text(), QStringLiteral("国发〔2012〕(3)号"));
    t.click("按钮登记");
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260002")).value(2), QStringLiteral("国发〔2012〕(3)号"));

    t.show("单选框承办显");
    t.doubleClickRow(1);
    leaveAndReturnTwice();
    // Loading and leaving without an edit keeps the stored text, and modifying without touching
    // the box stores it back as it was.
    EXPECT_EQ(t.edit("编辑框字号")->text(), QStringLiteral("国发(2012)(3)号"));
    t.confirmAndModify();
    leaveAndReturnTwice();
    t.click("按钮修改");
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(2), QStringLiteral("国发(2012)(3)号"));
}

// A record with null dates loads with blank date boxes even right after a dated record, and
// modifying its title stores the dates as null again rather than as some default.
TEST(IncomingForm, ARecordWithoutDatesKeepsThemThroughLoadAndModify) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"));
    t.seed(kHandling, QStringLiteral("20260002"), QStringLiteral("无日期"));
    ASSERT_TRUE(t.f.db.execute(
        QStringLiteral("update 承办文件 set 发文日期=NULL, 收文日期=NULL where 文件编号='20260002'")));
    t.show("单选框承办显");
    t.doubleClickRow(1);
    t.doubleClickRow(2);
    EXPECT_EQ(t.find<QDateEdit>("日期发文")->text().trimmed(), QString());
    EXPECT_EQ(t.find<QDateEdit>("日期收文")->text().trimmed(), QString());
    t.confirmAndModify();
    t.type("编辑框标题", QStringLiteral("补充标题"));
    t.click("按钮修改");
    const QStringList stored = t.stored(kHandling, QStringLiteral("20260002"));
    EXPECT_EQ(stored.value(3), QStringLiteral("补充标题"));
    EXPECT_EQ(stored.value(4), QString());
    EXPECT_EQ(stored.value(5), QString());
    EXPECT_EQ(t.f.db.scalarInteger(QStringLiteral("select count(*) from 承办文件 where 发文日期 is null and "
                                                  "收文日期 is null")),
              1);
    // Loading a dated record shows its dates again.
    t.doubleClickRow(1);
    EXPECT_EQ(t.find<QDateEdit>("日期发文")->date(), QDate(2026, 11, 2));
}

// Two stored rows give a proposal of 2 + 1 = 3, so 20260003, which is taken, and the proposal
// steps on to 20260004, under which the save succeeds.
TEST(IncomingForm, TheProposedNumberStepsPastTakenNumbers) {
    IncomingWindow t;
    // Two rows hold the number the count proposes and the one after it (as a class move leaves them).
    t.seed(kHandling, QStringLiteral("20260002"));
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("insert into 承办文件 (文件编号) values ('20260003')")));
    t.click("按钮登记");
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260004"));
    t.type("编辑框来文", QStringLiteral("省政府"));
    t.type("编辑框字号", QStringLiteral("省发1号"));
    t.type("编辑框标题", QStringLiteral("新文件"));
    t.click("按钮登记");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefault}});
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260004")).value(3), QStringLiteral("新文件"));
}

// Pressing 按钮登记 while modifying discards the unsaved title, starts a new registration under
// 20260002 and leaves the loaded record's stored title unchanged.
TEST(IncomingForm, RegisteringWhileModifyingDropsTheModification) {
    IncomingWindow t;
    t.seed(kHandling, QStringLiteral("20260001"), QStringLiteral("原标题"));
    t.show("单选框全显");
    t.doubleClickRow(1);
    t.confirmAndModify();
    t.type("编辑框标题", QStringLiteral("未保存的修改"));
    t.click("按钮登记");
    EXPECT_EQ(t.caption("按钮登记"), QStringLiteral("保存"));
    EXPECT_EQ(t.caption("按钮修改"), QStringLiteral("修改补充"));
    EXPECT_EQ(t.edit("编辑框流水")->text(), QStringLiteral("20260002"));
    EXPECT_TRUE(t.edit("编辑框标题")->text().isEmpty());
    t.type("编辑框来文", QStringLiteral("省政府"));
    t.type("编辑框字号", QStringLiteral("省发〔2026〕9号"));
    t.type("编辑框标题", QStringLiteral("新文件"));
    t.click("按钮登记");
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260001")).value(3), QStringLiteral("原标题"));
    EXPECT_EQ(t.stored(kHandling, QStringLiteral("20260002")).value(3), QStringLiteral("新文件"));
}
