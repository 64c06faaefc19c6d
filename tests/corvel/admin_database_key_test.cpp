// 修改数据库口令 in the settings window, and a workstation that meets a file with a changed key.
#include "settings_fixture.h"

#include "corvel/db/audit_query.h"
#include "corvel/db/database_password.h"

#include <QDir>

using namespace corvel;
using namespace corvel_testing;

namespace {

// A key with non-ASCII characters, distinct from kDbPassword, so opening with either key tells the
// two apart.
const QString kNewKey = QStringLiteral("本单位的新口令-2026");

struct KeyFixture : SettingsFixture {
    KeyFixture() : SettingsFixture(3) {
        // One document is stored, so the test can show that rekeying keeps the data.
        EXPECT_TRUE(
            db.execute(QStringLiteral("insert into 承办文件 (文件编号, 文件标题, 份数) values (?, ?, 1)"),
                       {QStringLiteral("20260001"), QStringLiteral("密件标题")}));
    }
    void answerTwice(const QString& first, const QString& second) {
        // The key and its confirmation are queued in the order that the change prompts ask for
        // them.
        prompter.answerText(first);
        prompter.answerText(second);
    }
    void change() { find<QPushButton>("按钮修改数据库口令")->click(); }
};

// The title of the one document, or why the file did not open with the key.
QString titleIn(const QString& path, const QString& key) {
    RegistryDb db;
    // Returns a marker text instead of failing, so tests can compare either outcome with
    // EXPECT_EQ.
    if (!db.open(path, key))
        return QStringLiteral("<does not open>");
    EXPECT_TRUE(db.query(QStringLiteral("select 文件标题 from 承办文件")));
    return db.readText(QStringLiteral("文件标题"));
}

} // namespace

TEST(CorvelDatabaseKey, ARekeyedFileOpensWithTheNewKeyOnlyAndKeepsItsData) {
    KeyFixture f;
    f.answerTwice(kNewKey, kNewKey);
    f.change();
    const QString message = f.lastMessage(QStringLiteral("修改数据库口令"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("数据库口令已修改，本工作站的设置已同时更新。")));
    EXPECT_TRUE(message.contains(QStringLiteral("其他每一台工作站都必须把数据库口令设置改为新口令")));
    EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Information);

    const QString path = f.file(QStringLiteral("swdata.mdb"));
    EXPECT_EQ(titleIn(path, kNewKey), QStringLiteral("密件标题"));
    EXPECT_EQ(titleIn(path, kDbPassword), QStringLiteral("<does not open>"));
    // The verified copy taken first keeps the old key.
    const QStringList backups = QDir(f.file(QStringLiteral("backup"))).entryList(QDir::Files);
    // Exactly one copy was made before the rekey, and it must still open with the old key.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(titleIn(f.file(QStringLiteral("backup/")) + backups[0], kDbPassword),
              QStringLiteral("密件标题"));
    // This workstation's setting and the running program use the new key from now on.
    EXPECT_EQ(databasePassword(), kNewKey);
    EXPECT_EQ(f.context.databasePassword, kNewKey);
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1);
    // The audit trail's last record must be the key change, and its recorded changes must not
    // contain the new key's text.
    const std::vector<AuditRecord> trail = auditRecords(f.db, {});
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back().action, QStringLiteral("修改数据库口令"));
    EXPECT_FALSE(trail.back().changes.contains(kNewKey));
}

TEST(CorvelDatabaseKey, AMistypedOrEmptyKeyChangesNothing) {
    // Three refusals: an empty key, a key equal to the current one, and a confirmation that
    // differs from the first entry. Each case leaves the file opening with the old key and creates
    // no backup folder, so the refusal comes before any copy is made.
    const struct {
        QStringList answers;
        const char* message;
    } cases[] = {
        {{QString()}, "数据库口令不能为空，数据库口令没有修改。"},
        {{kDbPassword}, "新口令与现在的口令相同，数据库口令没有修改。"},
        {{kNewKey, kNewKey + QStringLiteral("x")}, "两次输入的口令不一致，数据库口令没有修改。"},
    };
    for (const auto& c : cases) {
        KeyFixture f;
        for (const QString& answer : c.answers)
            f.prompter.answerText(answer);
        f.change();
        EXPECT_EQ(f.lastMessage(QStringLiteral("修改数据库口令")), QString::fromUtf8(c.message));
        EXPECT_EQ(titleIn(f.file(QStringLiteral("swdata.mdb")), kDbPassword), QStringLiteral("密件标题"));
        EXPECT_FALSE(QDir(f.file(QStringLiteral("backup"))).exists());
    }
    KeyFixture cancelled;
    // A nullopt answer cancels the first prompt, and no message may follow.
    cancelled.prompter.answerText(std::nullopt);
    cancelled.change();
    EXPECT_TRUE(cancelled.prompter.messages().empty());
}

TEST(CorvelDatabaseKey, AnotherWorkstationAsksForTheChangedKeyOnceAndKeepsIt) {
    AppFixture f;
    f.standAlone();
    {
        RegistryDb other;
        ASSERT_TRUE(other.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        ASSERT_TRUE(other.rekey(kNewKey));
    }
    // A wrong key is queued first and the right one second, so the start-up prompt must ask twice.
    f.prompter.answerText(QStringLiteral("猜错的"));
    f.prompter.answerText(kNewKey);
    MainWindow w(f.context);
    ASSERT_TRUE(w.start());
    std::vector<QString> notes;
    // Collects the second line of each password prompt. The first prompt has none; the second
    // carries the retry note. After start-up both the running context and the stored setting hold
    // the new key.
    for (const auto& call : f.prompter.calls())
        if (call.kind == QStringLiteral("password"))
            notes.push_back(call.text.section(QLatin1Char('\n'), 1));
    EXPECT_EQ(notes, (std::vector<QString>{QString(), QStringLiteral("口令不正确，请重新输入。")}));
    EXPECT_EQ(f.context.databasePassword, kNewKey);
    EXPECT_EQ(databasePassword(), kNewKey);
}
