/*
 * Tests operator account management in the settings window. SettingsFixture opens the database
 * itself and builds a SettingsWindow directly. Its helpers fill the name and password fields by
 * object name, click the add and delete buttons, and read the operator list back as text. Other
 * tests call deleteOperator with a prompter that changes the database from a second connection
 * while the question is open. Uniqueness of names is also checked against the database itself.
 */
#include "app_fixture.h"

#include "corvel/app/login.h"
#include "corvel/app/operator_accounts.h"
#include "corvel/app/settings_window.h"
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_db.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct SettingsFixture : AppFixture {
    AppState state;
    std::unique_ptr<SettingsWindow> window;

    // With no MainWindow start to open the database, the fixture opens it before the window is
    // built. The default tab 1 is the operators tab these tests use.
    explicit SettingsFixture(int tab = 1) {
        EXPECT_TRUE(db.open(file(QStringLiteral("swdata.mdb")), kDbPassword));
        window = std::make_unique<SettingsWindow>(context, state, tab);
    }
    template <typename W> W* find(const char* name) { return window->findChild<W*>(QString::fromUtf8(name)); }
    QTreeWidget* list() { return find<QTreeWidget>("超级列表框2"); }
    // Joins columns 0, 1 and 3 of each row with spaces, for example "1 系统管理员 管理员". Column 2 is
    // left out.
    QStringList names() {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(0) + QLatin1Char(' ') + list()->topLevelItem(i)->text(1) +
                       QLatin1Char(' ') + list()->topLevelItem(i)->text(3);
        return out;
    }
    // An empty rights value leaves the combo box at its current entry, which the first test shows
    // to be 普通用户 in a fresh window.
    void add(const QString& name, const QString& password, const QString& rights = QString()) {
        find<QLineEdit>("编辑框10")->setText(name);
        find<QLineEdit>("编辑框6")->setText(password);
        if (!rights.isEmpty())
            find<QComboBox>("组合框权限")->setCurrentText(rights);
        QTest::mouseClick(find<QPushButton>("按钮3"), Qt::LeftButton);
    }
    // The name must match exactly one row in column 1. Otherwise the assertion fails and returns
    // without selecting anything.
    void select(const QString& name) {
        const auto items = list()->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(items.size(), 1);
        list()->setCurrentItem(items.front());
    }
    void remove() { QTest::mouseClick(find<QPushButton>("按钮8"), Qt::LeftButton); }
    // Gives an empty string when nothing was shown, so a missing message fails the text comparison
    // instead of indexing an empty list.
    QString lastMessage() {
        const auto m = prompter.messages();
        if (m.empty())
            return {};
        EXPECT_EQ(m.back().title, QStringLiteral("温馨提示"));
        return m.back().text;
    }
};

} // namespace

TEST(CorvelOperators, WindowOpensOnTheRequestedTabWithTheOperators) {
    // The tab argument counts from 1, and the tab widget's index is one less.
    for (int tab : {1, 2, 3}) {
        SettingsFixture f(tab);
        EXPECT_EQ(f.window->windowTitle(), QStringLiteral("软件设置"));
        EXPECT_EQ(f.find<QTabWidget>("设置选择夹")->currentIndex(), tab - 1);
    }
    SettingsFixture f;
    EXPECT_EQ(f.names(), QStringList{QStringLiteral("1 系统管理员 管理员")});
    EXPECT_EQ(f.find<QComboBox>("组合框权限")->currentText(), QStringLiteral("普通用户"));
    EXPECT_TRUE(f.find<QLineEdit>("编辑框3")->isHidden());
}

TEST(CorvelOperators, TheListShowsLongNamesWhole) {
    SettingsFixture f;
    f.add(QStringLiteral("欧阳诸葛慕容司马"), QStringLiteral("secret1"));
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QTreeWidget* list = f.list();
    QHeaderView* header = list->header();
    const QFontMetrics metrics = list->fontMetrics();
    // Every cell must fit its column's width in the list's font, and all four columns must fit
    // side by side in the viewport without scrolling.
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        for (int column = 0; column < 4; ++column) {
            const QString text = list->topLevelItem(row)->text(column);
            EXPECT_GE(header->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    EXPECT_LE(header->sectionPosition(3) + header->sectionSize(3), list->viewport()->width())
        << "all four columns side by side";
}

TEST(CorvelOperators, AddingChecksNamesAndStoresTheDigest) {
    SettingsFixture f;
    // A name or password made only of spaces counts as empty. The message is the same for both
    // cases, and the typed fields stay in place.
    f.add(QStringLiteral("   "), QStringLiteral("pw"));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("对不起，增加的用户及密码不能为空"));
    f.add(QStringLiteral("张三"), QStringLiteral("  "));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("对不起，增加的用户及密码不能为空"));
    EXPECT_EQ(f.find<QLineEdit>("编辑框10")->text(), QStringLiteral("张三")) << "fields kept";

    // The name is stored without its spaces, so " 张 三 " becomes 张三 and "张三 " below counts as a
    // duplicate. The password keeps its spaces, as the login attempts at the end show.
    f.add(QStringLiteral(" 张 三 "), QStringLiteral(" pw "));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("保存成功"));
    EXPECT_TRUE(f.find<QLineEdit>("编辑框10")->text().isEmpty());
    EXPECT_TRUE(f.find<QLineEdit>("编辑框6")->text().isEmpty());
    EXPECT_EQ(f.names(),
              (QStringList{QStringLiteral("1 张三 普通用户"), QStringLiteral("2 系统管理员 管理员")}));

    f.add(QStringLiteral("张三 "), QStringLiteral("other"));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("操作员名字重复，请重新输入！"));

    // The password is digested as typed, spaces included.
    LoginGate gate;
    AppState state;
    EXPECT_EQ(gate.attempt(f.db, state, QStringLiteral("张三"), QStringLiteral("pw"), f.prompter),
              LoginGate::Outcome::TryAgain);
    EXPECT_EQ(gate.attempt(f.db, state, QStringLiteral("张三"), QStringLiteral(" pw "), f.prompter),
              LoginGate::Outcome::LoggedIn);
}

TEST(CorvelOperators, HostileNamesAreStoredExactly) {
    SettingsFixture f;
    // Quotes, semicolons, comment marks and % go in as one exact row. The same name is then found
    // as a duplicate, selected and deleted, leaving only the administrator.
    const QString hostile = QStringLiteral("o'brien';drop_table_用户表;--%");
    f.add(hostile, QStringLiteral("a'b"));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("保存成功"));
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 用户表 where 操作员=?"), {hostile}), 1);
    f.add(hostile, QStringLiteral("x"));
    EXPECT_EQ(f.lastMessage(), QStringLiteral("操作员名字重复，请重新输入！"));
    f.select(hostile);
    f.prompter.answerYes();
    f.remove();
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功删除该用户！"));
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 用户表")), 1);
}

TEST(CorvelOperators, DeletingAsksAndProtectsTheLastOnes) {
    SettingsFixture f;
    // With one user left, deletion is refused before any question is asked.
    f.select(kAdmin);
    f.remove();
    EXPECT_EQ(f.lastMessage(), QStringLiteral("对不起，用户只剩一个了，不能删除该用户"));

    f.add(QStringLiteral("王五"), QStringLiteral("pw"), QStringLiteral("普通用户"));
    // With no current item and no selection, deleting asks the user to choose a row.
    f.list()->setCurrentItem(nullptr);
    f.list()->clearSelection();
    f.remove();
    EXPECT_EQ(f.lastMessage(), QStringLiteral("请在列表中选择要删除的用户："));

    // Administration can never be locked out.
    f.select(kAdmin);
    f.remove();
    EXPECT_EQ(f.lastMessage(), QStringLiteral("对不起，这是最后一个管理员，不能删除该用户"));

    f.select(QStringLiteral("王五"));
    // Answering No keeps both users. The confirmation's kind, title and text are checked on the
    // last recorded call.
    f.prompter.answerNo();
    f.remove();
    EXPECT_EQ(f.prompter.calls().back().kind, QStringLiteral("yesno"));
    EXPECT_EQ(f.prompter.calls().back().text, QStringLiteral("真的要删除这个用户吗？"));
    EXPECT_EQ(f.prompter.calls().back().title, QStringLiteral("请确认！"));
    EXPECT_EQ(f.names().size(), 2);

    // A second administrator allows the original one to be deleted. scriptUsedUp confirms that
    // both scripted answers were used.
    f.add(QStringLiteral("赵六"), QStringLiteral("pw"), QStringLiteral("管理员"));
    f.select(kAdmin);
    f.prompter.answerYes();
    f.remove();
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功删除该用户！"));
    EXPECT_EQ(f.names(), (QStringList{QStringLiteral("1 王五 普通用户"), QStringLiteral("2 赵六 管理员")}));
    EXPECT_TRUE(f.prompter.scriptUsedUp());
}

namespace {

// Answers Yes after another workstation did something meanwhile, as a clerk answers while it happens.
class MeanwhilePrompter : public testing_support::ScriptedPrompter {
public:
    std::function<void()> meanwhile;
    // Runs the concurrent change first, then queues Yes, so that the base class records the
    // question and takes that answer.
    bool askYesNo(const QString& text, const QString& title, common::MessageIcon icon) override {
        if (meanwhile)
            meanwhile();
        answerYes();
        return ScriptedPrompter::askYesNo(text, title, icon);
    }
};

} // namespace

TEST(CorvelOperators, TwoAdministratorsDeletingEachOtherAtOnceLeaveOne) {
    AppFixture f;
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // Rights are stored in the 联系电话 column, so 赵六 is inserted as a second administrator and
    // counted there below.
    ASSERT_TRUE(
        f.db.execute(QStringLiteral("insert into 用户表(操作员,登录密码,联系电话) values (?,?,?)"),
                     {QStringLiteral("赵六"), passwordDigest(QStringLiteral("pw")), kAdministratorRights}));
    RegistryDb other;
    ASSERT_TRUE(other.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    MeanwhilePrompter prompter;
    // While this administrator confirms deleting 赵六, 赵六 deletes this one elsewhere.
    prompter.meanwhile = [&] {
        ASSERT_TRUE(other.execute(QStringLiteral("delete from 用户表 where 操作员=?"), {kAdmin}));
    };
    // After confirmation, deleteOperator counts the users again. The other connection has already
    // deleted the administrator, so 赵六 is now the only user and the deletion is refused, leaving
    // exactly one administrator.
    EXPECT_FALSE(deleteOperator(f.db, prompter, QStringLiteral("赵六")));
    EXPECT_EQ(prompter.messages().back().text, QStringLiteral("对不起，用户只剩一个了，不能删除该用户"));
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 用户表 where 联系电话=?"),
                                 {kAdministratorRights}),
              1);
}

TEST(CorvelOperators, NamesAreUniqueAndPasswordsMustFitTheDigest) {
    SettingsFixture f;
    // A password the digest cannot carry is refused with kPasswordCharacters, and no row is added.
    f.add(QStringLiteral("王五"), QStringLiteral("😀"));
    EXPECT_EQ(f.lastMessage(), kPasswordCharacters);
    EXPECT_EQ(f.names().size(), 1);
    // The database refuses a second row of a name, whatever a workstation checked before.
    EXPECT_FALSE(f.db.execute(QStringLiteral("insert into 用户表(操作员) values (?)"), {kAdmin}));
    EXPECT_EQ(f.db.lastError(), DbError::Duplicate);
}
