#include "app_fixture.h"

#include "corvel/app/login_window.h"
#include "corvel/app/main_window.h"

#include <QComboBox>

using namespace corvel;
using namespace corvel_testing;

namespace {
const QString kWrong = QStringLiteral("密码不正确，请重新输入！");
const QString kGiveUp = QStringLiteral("非常遗憾，又错了，密码输入三次都不正确，程序将被强制退出！");

QStringList messageTexts(const testing_support::ScriptedPrompter& p) {
    QStringList out;
    for (const auto& m : p.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("温馨提示"));
        out << m.text;
    }
    return out;
}
} // namespace

TEST(CorvelLogin, TwoWrongPasswordsThenTheRightOne) {
    AppFixture f;
    f.standAlone();
    f.loginPasswords = {QStringLiteral("x"), QStringLiteral("y"), kAdminPassword};
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    EXPECT_EQ(messageTexts(f.prompter), (QStringList{kWrong, kWrong}));
    EXPECT_TRUE(f.control.exits.empty());
    EXPECT_EQ(w.state().operatorName, kAdmin);
    EXPECT_EQ(w.state().rights, QStringLiteral("管理员"));
    EXPECT_EQ(w.state().department, QStringLiteral("办公室"));
}

TEST(CorvelLogin, ThreeWrongPasswordsEndTheProgram) {
    AppFixture f;
    f.standAlone();
    f.loginPasswords = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), kAdminPassword};
    MainWindow w(f.context);
    EXPECT_FALSE(w.start());
    EXPECT_EQ(messageTexts(f.prompter), (QStringList{kWrong, kWrong, kGiveUp}));
    EXPECT_EQ(f.control.exits, std::vector<int>{0});
    EXPECT_TRUE(w.state().operatorName.isEmpty());
}

TEST(CorvelLogin, WindowEmptiesThePasswordAndCannotBeClosed) {
    AppFixture f;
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
    ASSERT_TRUE(
        f.db.execute(QStringLiteral("insert into 用户表(操作员,登录密码,办文部门,联系电话) values (?,?,?,?)"),
                     {QStringLiteral("李四"), QStringLiteral("8c1ed9b1a2d5b8b2c1ae4bd7e3e4e2e1"), QString(),
                      QStringLiteral("普通用户")}));
    EXPECT_EQ(gate.attempt(f.db, state, QStringLiteral("无此人"), kAdminPassword, f.prompter),
              LoginGate::Outcome::TryAgain);
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, QStringLiteral(" 123456 "), f.prompter),
              LoginGate::Outcome::TryAgain);
    EXPECT_EQ(gate.attempt(f.db, state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
}
