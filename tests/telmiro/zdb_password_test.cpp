// The password of an encrypted .zdb asked for in "密码输入", and files that are no database at all.
#include "support/scripted_prompter.h"
#include "telmiro/database/database_link.h"
#include "telmiro/database/zdb_password.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using common::ZdbError;
using common::ZdbFile;
using telmiro::openZdbAskingPassword;
using telmiro::ZdbOpened;

namespace {
class ZdbPasswordTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, so file names never clash between tests.
    QString file(const QString& name) const { return dir.filePath(name); }
    // With the default empty password the file is not encrypted; the last lines of the first test
    // open such a file without any prompt. Each file holds one text field of width 20 and one
    // record.
    QString make(const QString& name, const QString& password = {}) {
        ZdbFile zdb;
        EXPECT_EQ(zdb.create(file(name), {{QStringLiteral("名称"), common::ZdbText, 20}}, password),
                  ZdbError::None);
        EXPECT_TRUE(zdb.appendRecords({1}, {{"甲"}}));
        return file(name);
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(ZdbPasswordTest, PasswordDialogAsksThreeTimesAtMost) {
    const QString path = make(QStringLiteral("e.zdb"), QStringLiteral("pw"));
    struct Case {
        QList<std::optional<QString>> answers;
        ZdbError error;
        int asked;
    };
    // Answers are used in order, and nullopt cancels. In the third case "x" is wrong and the
    // second prompt is cancelled, so WrongPassword comes after two prompts.
    const QList<Case> cases = {
        {{QStringLiteral("pw")}, ZdbError::None, 1},
        {{QStringLiteral("x"), QStringLiteral("pw")}, ZdbError::None, 2},
        {{QStringLiteral("x"), std::nullopt}, ZdbError::WrongPassword, 2},
        {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, ZdbError::WrongPassword, 3}};
    for (const Case& c : cases) {
        testing_support::ScriptedPrompter prompter;
        for (const auto& answer : c.answers)
            prompter.answerText(answer);
        ZdbFile zdb;
        const ZdbOpened opened = openZdbAskingPassword(zdb, path, prompter);
        EXPECT_EQ(opened.error, c.error);
        // The password is returned only when the open succeeds; otherwise it is an empty string.
        EXPECT_EQ(opened.password, c.error == ZdbError::None ? QStringLiteral("pw") : QString());
        ASSERT_EQ(int(prompter.calls().size()), c.asked);
        EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("密码输入"));
        EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("请输入数据库访问密码：\n"));
        if (c.asked > 1) {
            // A repeated prompt adds the wrong-password line with the attempts left; after one
            // failure two remain.
            EXPECT_EQ(prompter.calls()[1].text,
                      QStringLiteral("请输入数据库访问密码：\n密码错误，请重新输入（还可以输入2次）。"));
        }
    }
    testing_support::ScriptedPrompter silent;
    ZdbFile plain;
    EXPECT_EQ(openZdbAskingPassword(plain, make(QStringLiteral("p.zdb")), silent).error, ZdbError::None);
    // An unencrypted file opens without any call to the prompter.
    EXPECT_TRUE(silent.calls().empty());
}

// A file that cannot be an encrypted database (its size is no whole number of pages) is refused at once
// with a message, without asking for a password; three wrong passwords end with a message too.
TEST_F(ZdbPasswordTest, NoDatabaseIsSaidSoAndThreeWrongPasswordsToo) {
    const QString garbage = file(QStringLiteral("garbage.zdb"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no database at all");
    f.close();
    testing_support::ScriptedPrompter prompter;
    ZdbFile zdb;
    // The garbage is refused at once: its one prompter call is the error message, with no password
    // prompt.
    EXPECT_FALSE(telmiro::openDatabaseAsking(zdb, garbage, prompter));
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].text, telmiro::kNotDatabaseMessage);
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("错误"));

    testing_support::ScriptedPrompter asked;
    for (const char* wrong : {"x", "y", "z"})
        asked.answerText(QString::fromUtf8(wrong));
    EXPECT_FALSE(
        telmiro::openDatabaseAsking(zdb, make(QStringLiteral("e.zdb"), QStringLiteral("pw")), asked));
    // Three password prompts come first, then one message, so the message is the fourth call.
    ASSERT_EQ(asked.calls().size(), 4u);
    EXPECT_EQ(asked.calls()[3].text, telmiro::kWrongPasswordMessage);
    EXPECT_EQ(asked.calls()[3].icon, common::MessageIcon::Critical);
}
