/*
 * Exercises the login in three ways. The first is a whole stand-alone start through
 * MainWindow::start, with the fixture typing its scripted passwords into the login window. The
 * second is LoginWindow on its own. The third is LoginGate::attempt called directly, with its
 * TryAgain or LoggedIn outcome and its count of wrong attempts. The tests read the prompter's
 * recorded messages, the exit codes kept by the fake application control, and the AppState that a
 * successful login fills in.
 */
#include "app_fixture.h"

#include "corvel/app/login_window.h"
#include "corvel/app/main_window.h"
#include "corvel/db/database_password.h"
#include "corvel/db/password_digest.h"
#include "corvel/db/registry_db.h"

#include <QComboBox>

using namespace corvel;
using namespace corvel_testing;

namespace {
const QString kWrong = QStringLiteral("密码不正确，请重新输入！");
const QString kGiveUp = QStringLiteral("非常遗憾，又错了，密码输入三次都不正确，程序将被强制退出！");

// Gathers the message texts in the order they were shown, and checks along the way that every
// message has the 温馨提示 title.
QStringList messageTexts(const testing_support::ScriptedPrompter& p) {
    QStringList out;
    for (const auto& m : p.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("温馨提示"));
        out << m.text;
    }
    return out;
}
} // namespace

// Only wrong passwords produce a message, so two wrong passwords leave two kWrong texts. The third
// password logs in without an exit and fills in the operator's name, rights and department.
TEST(CorvelLogin, TwoWrongPasswordsThenTheRightOne) {
    AppFixture f;
    f.standAlone();
    f.loginPasswords = {QStringLiteral("x"), QStringLiteral("y"), kAdminPassword};
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_EQ(messageTexts(f.prompter), (QStringList{kWrong, kWrong}));
    EXPECT_TRUE(f.control.exits.empty());
    EXPECT_EQ(w.state().operatorName, kAdmin);
    EXPECT_EQ(w.state().rights, Rights::Administrator);
    EXPECT_EQ(w.state().department, QStringLiteral("办公室"));
}

TEST(CorvelLogin, ThreeWrongPasswordsEndTheProgram) {
    AppFixture f;
    f.standAlone();
    // The third wrong password brings the give-up message and exit code 0. The fixture's login
    // loop stops once an exit is recorded, so the fourth password, although correct, is never
    // typed.
    f.loginPasswords = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), kAdminPassword};
    MainWindow w(f.context);
    EXPECT_FALSE(w.start());
    EXPECT_EQ(messageTexts(f.prompter), (QStringList{kWrong, kWrong, kGiveUp}));
    EXPECT_EQ(f.control.exits, std::vector<int>{0});
    EXPECT_TRUE(w.state().operatorName.isEmpty());
}

TEST(CorvelLogin, WindowEmptiesThePasswordAndCannotBeClosed) {
    AppFixture f;
    // The database is opened here by hand, because no MainWindow start happens to open it.
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    AppState state;
    LoginWindow login(f.context, state);
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Corvel"));
    auto* names = login.findChild<QComboBox*>(QStringLiteral("用户组合框"));
    EXPECT_EQ(names->currentText(), kAdmin);
    auto* password = login.findChild<QLineEdit*>(QStringLiteral("口令编辑框"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QTest::keyClicks(password, "bad");
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("登录按钮")), Qt::LeftButton);
    EXPECT_TRUE(password->text().isEmpty());
    login.show();
    // The window refuses close() and ignores Escape. Only the cancel button ends it, and it does
    // so by recording exit 0 and rejecting.
    EXPECT_FALSE(login.close());
    QTest::keyClick(&login, Qt::Key_Escape);
    EXPECT_TRUE(login.isVisible());
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("取消按钮")), Qt::LeftButton);
    EXPECT_EQ(f.control.exits, std::vector<int>{0});
    EXPECT_EQ(login.result(), QDialog::Rejected);
}

TEST(CorvelLogin, PasswordsKeepTheirSpacesAndUnknownNamesFail) {
    AppFixture f;
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    AppState state;
    LoginGate gate;
    EXPECT_EQ(gate.attempt(f.db, state, QStringLiteral("无此人"), kAdminPassword, f.prompter),
              LoginGate::Outcome::TryAgain);
    // The password is compared exactly as given, so surrounding spaces turn the correct password
    // into a wrong one.
    EXPECT_EQ(
        gate.attempt(f.db, state, kAdmin, QLatin1Char(' ') + kAdminPassword + QLatin1Char(' '), f.prompter),
        LoginGate::Outcome::TryAgain);
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
}

TEST(CorvelLogin, APasswordGbkCannotCarryIsRefusedWithoutCounting) {
    AppFixture f;
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // Stored from an empty password: "😀" would be digested as that.
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 用户表 set 登录密码=?"), {passwordDigest(QString())}));
    AppState state;
    LoginGate gate;
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, QStringLiteral("😀"), f.prompter),
              LoginGate::Outcome::TryAgain);
    EXPECT_EQ(messageTexts(f.prompter), QStringList{kPasswordCharacters});
    // A refused character set is not counted as a wrong attempt, and no operator is logged in.
    EXPECT_EQ(gate.wrongAttempts(), 0);
    EXPECT_TRUE(state.operatorName.isEmpty());
}

TEST(CorvelLogin, ALockedDatabaseIsBusyNotAWrongPassword) {
    AppFixture f;
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // A second connection to the same file takes the exclusive lock and keeps it while this
    // connection tries to log in.
    RegistryDb writer;
    ASSERT_TRUE(writer.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // Another workstation holds the write lock past the busy timeout.
    ASSERT_TRUE(writer.execute(QStringLiteral("begin exclusive")));
    AppState state;
    LoginGate gate;
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::TryAgain);
    EXPECT_EQ(messageTexts(f.prompter),
              QStringList{QStringLiteral("数据库正被其他工作站使用，请稍候再登录。")});
    // Being busy does not count against the three tries. After the rollback, the same gate logs
    // in.
    EXPECT_EQ(gate.wrongAttempts(), 0);
    writer.rollbackTransaction();
    f.prompter.clear();
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
}

// The delivered account with its delivered password: no work before a new password is set, and the office
// is offered its own database password while the delivered one is in use.
TEST(CorvelLogin, TheShippedPasswordMustBeReplacedAtTheFirstLogin) {
    AppFixture f;
    f.standAlone();
    // The start has to open the database with the delivered password, because the file is created
    // again below with that password.
    f.context.databasePassword = deliveredDatabasePassword();
    const QString path = f.file(QStringLiteral("swdata.mdb"));
    ASSERT_TRUE(QFile::remove(path));
    QString error;
    ASSERT_TRUE(
        createRegistryDatabase({path, deliveredDatabasePassword(), kShippedAdmin, kShippedAdminPassword,
                                QStringLiteral("2026"), QStringLiteral("测试单位")},
                               error))
        << error.toStdString();
    const QString chosen = QStringLiteral("本单位口令7");
    // Two logins are needed. The first is abandoned at the new-password prompt (the std::nullopt
    // answer), which makes that login fail. The second goes through: it gets a repeat of the
    // shipped password, which is refused, and then the chosen password twice. The last answer
    // declines changing the database password.
    f.loginPasswords = {kShippedAdminPassword, kShippedAdminPassword};
    f.prompter.answerText(std::nullopt); // the first time the operator gives up
    f.prompter.answerText(kShippedAdminPassword);
    f.prompter.answerText(kShippedAdminPassword);
    f.prompter.answerText(chosen);
    f.prompter.answerText(chosen);
    f.prompter.answerNo(); // the database password stays for now
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(f.prompter.scriptUsedUp());

    QStringList shown;
    // Progress calls are left out, so only the prompts and messages are compared, in the order
    // they came.
    for (const auto& call : f.prompter.calls())
        if (call.kind != QStringLiteral("progress"))
            shown << call.kind + QLatin1Char('|') + call.title + QLatin1Char('|') + call.text;
    const QString ask = QStringLiteral("password|设置登录密码|首次登录：请为“系统管理员”设置新的登录密码：\n"
                                       "出厂密码每套软件都相同，不能继续使用。");
    const QString again = QStringLiteral("password|设置登录密码|请再次输入新的登录密码：\n");
    EXPECT_EQ(shown, (QStringList{
                         ask, QStringLiteral("message|温馨提示|没有设置新的登录密码，不能使用出厂密码登录。"),
                         ask, again, QStringLiteral("message|设置登录密码|新密码不能与出厂密码相同。"), ask,
                         again, QStringLiteral("message|设置登录密码|新的登录密码已保存，请牢记。"),
                         QStringLiteral("yesno|温馨提示|数据库仍使用出厂口令，每套软件都相同。"
                                        "现在设置本单位自己的数据库口令吗？")}));
    const std::optional<QVariantMap> stored =
        f.db.firstRow(QStringLiteral("select 登录密码 from 用户表 where 操作员=?"), {kShippedAdmin});
    ASSERT_TRUE(stored);
    const QString digest = stored->value(QStringLiteral("登录密码")).toString();
    // The stored digest matches the new password and no longer the shipped one, and exactly one
    // password change is logged.
    EXPECT_TRUE(passwordMatches(chosen, digest));
    EXPECT_FALSE(passwordMatches(kShippedAdminPassword, digest));
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 操作日志 where 操作=?"),
                                 {QStringLiteral("修改登录密码")}),
              1);
}
