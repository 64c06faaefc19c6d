// The audit trail: what each change writes, what a failed change leaves, and the hash chain.
#include "app_fixture.h"

#include "corvel/admin/data_clearing.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/lookup_lists.h"
#include "corvel/app/login.h"
#include "corvel/app/operator_accounts.h"
#include "corvel/db/audit_chain.h"
#include "corvel/db/audit_query.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/password_digest.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/attachment_text.h"

#include <QJsonDocument>
#include <QProcess>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Opens the local file with the key and sets the audit actor, so each entry carries this name,
// workstation and the fixture clock's time.
struct AuditFixture : AppFixture {
    AppState state;
    AuditFixture() {
        EXPECT_TRUE(db.open(file(QStringLiteral("swdata.mdb")), kDbPassword));
        db.auditActor() = {QStringLiteral("张三"), QStringLiteral("登记室-1"),
                           [this] { return clock.now(); }};
        state.year = QStringLiteral("2026");
        state.handlingStart = QStringLiteral("1");
    }
    // Every entry, read with an empty filter; the tests index it in the order the changes were
    // made.
    std::vector<AuditRecord> trail() { return auditRecords(db, {}); }
    // Action, table and key of each entry, then its changes.
    QStringList lines() {
        QStringList out;
        for (const AuditRecord& r : trail())
            out << r.action + QLatin1Char('|') + r.table + QLatin1Char('|') + r.key + QLatin1Char('|') +
                       r.changes;
        return out;
    }
    QStringList actionsOnly() {
        QStringList out;
        for (const AuditRecord& r : trail())
            out << r.action;
        return out;
    }
};

// The copy count is text here yet appears as the number 2 in the entries; kNoElectronicDocument is
// recorded under 审核 as 无电子文档.
IncomingRecord document(const QString& number) {
    IncomingRecord r;
    r.number = number;
    r.title = QStringLiteral("关于防火的通知");
    r.received = QDate(2026, 5, 3);
    r.copies = QStringLiteral("2");
    r.attachments = kNoElectronicDocument;
    return r;
}

OutgoingRecord outgoing() {
    OutgoingRecord r;
    r.sent = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    r.docNumber = QStringLiteral("办发〔2026〕1号");
    r.title = QStringLiteral("关于值班的通知");
    r.copies = QStringLiteral("10");
    return r;
}

// Parses and re-serialises the expected text compactly, so spacing does not matter; QJsonObject
// also keeps keys in sorted order.
QString json(const char* text) {
    return QString::fromUtf8(QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact));
}

// Runs the sqlcipher command-line tool on the file, as someone with the key and another tool would.
void sqlcipherCli(const QString& path, const QString& statement) {
    QProcess cli;
    cli.start(QStringLiteral("sqlcipher"), {path});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write((QStringLiteral("PRAGMA key = '%1';\n%2;\n").arg(kDbPassword, statement)).toUtf8());
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished());
    // A non-zero exit fails the test with the tool's error output.
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
}

} // namespace

// One document goes through insert, a title change with two added documents, removal of one
// document, a move to the reading class and deletion.
TEST(AuditTrail, IncomingChangesWriteTheirOldAndNewValues) {
    AuditFixture f;
    ASSERT_EQ(insertIncoming(f.db, IncomingClassId::Handling, document(QStringLiteral("20260001"))),
              StoreResult::Saved);
    IncomingRecord changed = document(QStringLiteral("20260001"));
    changed.title = QStringLiteral("关于森林防火的通知");
    changed.attachments =
        attachmentText({QStringLiteral("20260001-1.pdf"), QStringLiteral("20260001-2.doc")});
    ASSERT_EQ(modifyIncoming(f.db, QStringLiteral("20260001"), IncomingClassId::Handling, changed),
              StoreResult::Saved);
    // Only the electronic documents change: no modification entry, one removal.
    changed.attachments = attachmentText({QStringLiteral("20260001-2.doc")});
    ASSERT_EQ(modifyIncoming(f.db, QStringLiteral("20260001"), IncomingClassId::Handling, changed),
              StoreResult::Saved);
    IncomingRecord moved = changed;
    moved.number = QStringLiteral("CY20260001");
    ASSERT_EQ(modifyIncoming(f.db, QStringLiteral("20260001"), IncomingClassId::Reading, moved),
              StoreResult::Saved);
    ASSERT_TRUE(deleteIncomingDocument(f.db, f.state, QStringLiteral("CY20260001"),
                                       {QStringLiteral("重复登记"), {}}));

    // The first modification splits into two entries: 修改 for the title only and 增加电子文档 for the
    // documents. Deletion writes two entries, the recycle-bin entry and 删除, which also records the
    // reading counter going from 1 to 2.
    EXPECT_EQ(
        f.lines(),
        (QStringList{
            QStringLiteral("登记|承办文件|20260001|") +
                json(R"({"new":{"份数":2,"审核":"无电子文档","收文日期":"2026-05-03 00:00:00",)"
                     R"("文件标题":"关于防火的通知","文件编号":"20260001"}})"),
            QStringLiteral("修改|承办文件|20260001|") +
                json(R"({"new":{"文件标题":"关于森林防火的通知"},"old":{"文件标题":"关于防火的通知"}})"),
            QStringLiteral("增加电子文档|承办文件|20260001|") +
                json(R"({"new":{"审核":"20260001-1.pdf,20260001-2.doc,"}})"),
            QStringLiteral("删除电子文档|承办文件|20260001|") + json(R"({"old":{"审核":"20260001-1.pdf"}})"),
            QStringLiteral("移类|传阅文件|CY20260001|") +
                json(R"({"new":{"数据表":"传阅文件","文件编号":"CY20260001"},)"
                     R"("old":{"数据表":"承办文件","文件编号":"20260001"}})"),
            QStringLiteral("移入回收站|传阅文件|CY20260001|") +
                json(R"({"new":{"删除原因":"重复登记","电子文档":"20260001-2.doc"}})"),
            QStringLiteral("删除|传阅文件|CY20260001|") +
                json(R"({"new":{"基础信息.传阅编号":2},"old":{"份数":2,"基础信息.传阅编号":1,)"
                     R"("审核":"20260001-2.doc","收文日期":"2026-05-03 00:00:00",)"
                     R"("文件标题":"关于森林防火的通知","文件编号":"CY20260001"}})"),
        }));
    const AuditRecord first = f.trail().front();
    // The entry time comes from the fixture clock, formatted as date and seconds.
    EXPECT_EQ(first.time, QStringLiteral("2026-12-12 09:05:03"));
    EXPECT_EQ(first.operatorName, QStringLiteral("张三"));
    EXPECT_EQ(first.workstation, QStringLiteral("登记室-1"));
}

// Outgoing entries use the id returned by insertOutgoing as their key.
TEST(AuditTrail, OutgoingChangesAreKeyedByTheirRecordNumber) {
    AuditFixture f;
    const std::optional<qint64> id = insertOutgoing(f.db, outgoing());
    ASSERT_TRUE(id);
    OutgoingRecord changed = outgoing();
    changed.copies = QStringLiteral("12");
    changed.attachments = QStringLiteral("正文.doc,");
    // modifyOutgoing gets the old and new record, and its entry holds only the copy count that
    // differed: 10 to 12.
    ASSERT_EQ(modifyOutgoing(f.db, *id, outgoing(), changed), OutgoingChange::Done);
    ASSERT_EQ(deleteOutgoing(f.db, *id, changed, {QStringLiteral("重复登记"), {}}), OutgoingChange::Done);
    const QString key = QString::number(*id);
    EXPECT_EQ(f.actionsOnly(), (QStringList{"登记", "修改", "增加电子文档", "移入回收站", "删除"}));
    const std::vector<AuditRecord> t = f.trail();
    for (const AuditRecord& r : t) {
        EXPECT_EQ(r.table, QStringLiteral("制发文件"));
        EXPECT_EQ(r.key, key);
    }
    EXPECT_EQ(t[1].changes, json(R"({"new":{"印刷份数":12},"old":{"印刷份数":10}})"));
    // The attachment list "正文.doc," is recorded without its trailing comma.
    EXPECT_EQ(t[2].changes, json(R"({"new":{"附件":"正文.doc"}})"));
    EXPECT_EQ(t[3].changes, json(R"({"new":{"删除原因":"重复登记","电子文档":"正文.doc"}})"));
    EXPECT_TRUE(t[4].changes.contains(QStringLiteral("\"印刷份数\":12")));
    // The deletion entry records the whole record as old values, which include the changed copy
    // count.
    EXPECT_TRUE(t[4].changes.startsWith(QStringLiteral("{\"old\":")));
}

TEST(AuditTrail, AdministrationAndLoginsWriteTheirEntries) {
    AuditFixture f;
    const LookupCategory& senders = lookupCategories().front();
    ASSERT_TRUE(addLookupEntry(f.db, f.prompter, senders, QStringLiteral("省档案局")));
    ASSERT_TRUE(
        modifyLookupEntry(f.db, f.prompter, senders, QStringLiteral("省档案局"), QStringLiteral("市档案局")));
    // Each answerYes queues the confirmation that the following delete asks for.
    f.prompter.answerYes();
    ASSERT_TRUE(deleteLookupEntry(f.db, f.prompter, senders, QStringLiteral("市档案局")));
    // The name is entered with a space and stored without it, so the entry key and the later
    // delete both use 李四.
    ASSERT_TRUE(addOperator(f.db, f.prompter, QStringLiteral("李 四"), QStringLiteral("pw"), QString(),
                            kOrdinaryRights));
    f.prompter.answerYes();
    ASSERT_TRUE(deleteOperator(f.db, f.prompter, QStringLiteral("李四")));
    LoginGate gate;
    // The failed and the successful login are both recorded under the operator who tried.
    EXPECT_EQ(gate.attempt(f.db, f.state, kAdmin, QStringLiteral("bad"), f.prompter),
              LoginGate::Outcome::TryAgain);
    EXPECT_EQ(gate.attempt(f.db, f.state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
    f.prompter.answerYes();
    ASSERT_TRUE(clearCurrentYear(f.db, f.prompter));
    ASSERT_TRUE(backupWithReport(f.context, f.state));

    const std::vector<AuditRecord> t = f.trail();
    EXPECT_EQ(f.actionsOnly(),
              (QStringList{"增加字典项", "修改字典项", "删除字典项", "增加操作员", "删除操作员", "登录失败",
                           "登录成功", "清空当年收文", "数据备份"}));
    EXPECT_EQ(t[1].changes, json(R"({"new":{"来文单位":"市档案局"},"old":{"来文单位":"省档案局"}})"));
    EXPECT_EQ(t[3].key, QStringLiteral("李四"));
    // The operator's entries never hold the password's digest.
    EXPECT_EQ(t[3].changes, json(R"({"new":{"操作员":"李四","联系电话":"普通用户"}})"));
    EXPECT_EQ(t[4].changes, json(R"({"old":{"操作员":"李四","联系电话":"普通用户"}})"));
    EXPECT_EQ(t[5].operatorName, kAdmin);
    EXPECT_EQ(t[6].operatorName, kAdmin);
    EXPECT_EQ(t[7].table, QStringLiteral("承办文件、传阅文件、活动文件"));
    // Clearing the year records how many rows each of the three incoming tables held, all zero
    // here.
    EXPECT_EQ(t[7].changes, json(R"({"old":{"传阅文件":0,"承办文件":0,"活动文件":0}})"));
    // The backup entry's key is the backup file, whose name ends in .mdb.
    EXPECT_TRUE(t[8].key.endsWith(QStringLiteral(".mdb")));
    // Clearing the year leaves the trail whole.
    EXPECT_EQ(verifyAuditChain(f.db).firstBroken, std::nullopt);
}

// Every failing call must leave the trail as it was after the single successful registration.
TEST(AuditTrail, AChangeThatFailsLeavesNoEntry) {
    AuditFixture f;
    ASSERT_EQ(insertIncoming(f.db, IncomingClassId::Handling, document(QStringLiteral("20260001"))),
              StoreResult::Saved);
    // Taken by another workstation meanwhile; a copy count that is no number; a document gone.
    EXPECT_EQ(insertIncoming(f.db, IncomingClassId::Handling, document(QStringLiteral("20260001"))),
              StoreResult::Duplicate);
    IncomingRecord bad = document(QStringLiteral("20260001"));
    bad.copies = QStringLiteral("两份");
    EXPECT_EQ(modifyIncoming(f.db, QStringLiteral("20260001"), IncomingClassId::Handling, bad),
              StoreResult::Failed);
    EXPECT_EQ(modifyIncoming(f.db, QStringLiteral("20260009"), IncomingClassId::Handling, bad),
              StoreResult::Failed);
    EXPECT_FALSE(insertOutgoing(f.db, [] {
        OutgoingRecord r = outgoing();
        r.copies = QStringLiteral("十");
        return r;
    }()));
    EXPECT_EQ(f.actionsOnly(), QStringList{"登记"});
    // A failed audit write takes the change with it.
    ASSERT_TRUE(f.db.execute(QStringLiteral("drop table 操作日志")));
    EXPECT_EQ(insertIncoming(f.db, IncomingClassId::Handling, document(QStringLiteral("20260002"))),
              StoreResult::Failed);
    EXPECT_EQ(f.db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1);
}

TEST(AuditTrail, TheChainHoldsOnALongLogAndBreaksWhereAnotherToolChangedIt) {
    AuditFixture f;
    // 2000 entries in one transaction, each chained to the one before.
    ASSERT_TRUE(f.db.beginTransaction());
    for (int i = 1; i <= 2000; ++i)
        ASSERT_TRUE(appendAudit(f.db, {audit::kRegister,
                                       QStringLiteral("承办文件"),
                                       QString::number(i),
                                       {},
                                       {{QStringLiteral("文件标题"), QStringLiteral("标题%1").arg(i)}}}));
    ASSERT_TRUE(f.db.commitTransaction());
    const ChainCheck whole = verifyAuditChain(f.db);
    EXPECT_TRUE(whole.readable);
    EXPECT_EQ(whole.entries, 2000);
    EXPECT_EQ(whole.firstBroken, std::nullopt);
    // Closed while the command-line tool writes, and opened again to verify.
    f.db.close();

    sqlcipherCli(
        f.file(QStringLiteral("swdata.mdb")),
        QStringLiteral("update 操作日志 set 变更=replace(变更,'标题1500','改过的') where 序号=1500"));
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // Only entry 1500's text changed, so the chain first breaks there.
    EXPECT_EQ(verifyAuditChain(f.db).firstBroken, 1500);
    f.db.close();

    // Deleting an entry breaks the link of the one after it.
    sqlcipherCli(f.file(QStringLiteral("swdata.mdb")),
                 QStringLiteral("delete from 操作日志 where 序号 in (700, 1500)"));
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // Entry 701 now follows 699, so its link fails first; the break after 1500 comes later and is
    // not the one reported.
    EXPECT_EQ(verifyAuditChain(f.db).firstBroken, 701);
}

TEST(AuditTrail, AnOldDigestLogsInOnceAndIsThenStoredInTheNewForm) {
    AuditFixture f;
    const auto stored = [&f] {
        return f.db.firstRow(QStringLiteral("select 登录密码 from 用户表 where 操作员=?"), {kAdmin})
            ->value(QStringLiteral("登录密码"))
            .toString();
    };
    // Passwords are stored in the salted pbkdf2-sha256 form; the update below replaces it with
    // passwordDigest's older form.
    EXPECT_TRUE(stored().startsWith(QStringLiteral("pbkdf2-sha256$")));
    ASSERT_TRUE(
        f.db.execute(QStringLiteral("update 用户表 set 登录密码=?"), {passwordDigest(kAdminPassword)}));
    LoginGate gate;
    EXPECT_EQ(gate.attempt(f.db, f.state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
    const QString upgraded = stored();
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(passwordMatches(kAdminPassword, upgraded));
    // The upgrade entry names only the two forms, never the digests themselves.
    EXPECT_EQ(f.trail().back().changes,
              json(R"({"new":{"登录密码":"PBKDF2-SHA256"},"old":{"登录密码":"MD5"}})"));
    // The next login finds the new form and leaves it as it is.
    EXPECT_EQ(gate.attempt(f.db, f.state, kAdmin, kAdminPassword, f.prompter), LoginGate::Outcome::LoggedIn);
    EXPECT_EQ(stored(), upgraded);
    // The last entry, the second login, records no changes because nothing was rewritten.
    EXPECT_EQ(f.trail().back().changes, QStringLiteral("{}"));
}

// Each call to storedPassword is salted anew, so two digests of one password differ, yet both
// match it.
TEST(PasswordStorage, SaltedDigestsMatchOnlyTheirPassword) {
    const QString a = storedPassword(QStringLiteral("口令 1"));
    const QString b = storedPassword(QStringLiteral("口令 1"));
    EXPECT_NE(a, b);
    // Field 1 after splitting on '$' is the iteration count.
    EXPECT_EQ(a.split(QLatin1Char('$')).value(1), QString::number(kPasswordIterations));
    EXPECT_TRUE(passwordMatches(QStringLiteral("口令 1"), a));
    EXPECT_TRUE(passwordMatches(QStringLiteral("口令 1"), b));
    // A missing space, an extra trailing space and an empty password all fail.
    for (const QString& wrong : {QStringLiteral("口令1"), QStringLiteral("口令 1 "), QString()})
        EXPECT_FALSE(passwordMatches(wrong, a)) << wrong.toStdString();
    // Damaged or foreign stored texts match nothing.
    for (const QString& stored :
         {QString(), QStringLiteral("pbkdf2-sha256$0$00$00"), a.left(a.size() - 2), QStringLiteral("plain")})
        EXPECT_FALSE(passwordMatches(QStringLiteral("口令 1"), stored)) << stored.toStdString();
    // The older digest form still matches its password, which is what lets the login upgrade above
    // take place.
    EXPECT_TRUE(passwordMatches(QStringLiteral("123456"), passwordDigest(QStringLiteral("123456"))));
}
