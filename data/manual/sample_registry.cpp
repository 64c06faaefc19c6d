/*
 * Fills a registry database with made-up incoming and outgoing documents. Every field comes from
 * fixed text tables indexed by the record's position, so a given index always yields the same
 * record. fillSampleRegistry loads the base information first, because its year and start numbers
 * feed the registry's numbering. It then stores 37 incoming records over three classes and 12
 * outgoing ones, and stops at the first record the store refuses.
 */
#include "sample_registry.h"

#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/start_number.h"
#include "corvel/outgoing/outgoing_store.h"

#include <array>

namespace manual_pictures {

namespace {

// Keeps a sending unit's name and its document-number prefix together, so one index picks both.
struct Sender {
    const char16_t* name;
    const char16_t* docPrefix;
};

constexpr std::array kSenders{
    Sender{u"市人民政府办公室", u"市政办发"},
    Sender{u"省交通运输厅", u"交办发"},
    Sender{u"市财政局", u"财预"},
    Sender{u"市应急管理局", u"应急发"},
    Sender{u"市人力资源和社会保障局", u"人社发"},
    Sender{u"市委组织部", u"组通字"},
};

constexpr std::array kTitles{
    u"关于做好春节期间安全生产工作的通知",     u"关于印发年度重点工作任务分解方案的通知",
    u"关于开展道路运输安全隐患排查整治的通知", u"关于下达本年度部门预算的通知",
    u"关于报送上半年工作总结的通知",           u"关于组织参加业务培训班的通知",
    u"关于进一步规范公文处理工作的意见",       u"关于做好防汛备汛工作的紧急通知",
    u"关于调整机关差旅费标准的通知",           u"关于开展节能宣传周活动的通知",
    u"关于公布第一批示范项目名单的通知",       u"关于召开全市交通工作会议的通知",
};

constexpr std::array kDepartments{u"办公室", u"运输科", u"财务科", u"安全监督科", u"人事科"};
constexpr std::array kSecrecy{u"普通", u"普通", u"秘密", u"普通"};
constexpr std::array kGrades{u"普通", u"急件", u"普通", u"特急"};
constexpr std::array kKinds{u"通知", u"通知", u"意见", u"函", u"请示"};

// The index wraps around the table. kGrades has 4 entries, so i = 6 picks entry 6 % 4 = 2.
template <typename A> QString pick(const A& texts, int i) {
    return QString::fromUtf16(texts[size_t(i) % texts.size()]);
}

corvel::IncomingRecord incomingRecord(int i, const QDate& today) {
    const Sender& sender = kSenders[size_t(i) % kSenders.size()];
    corvel::IncomingRecord r;
    r.sender = QString::fromUtf16(sender.name);
    // Document numbers climb by seven. For i = 2 the third sender's prefix is used with number 3 +
    // 2 * 7 = 17, followed by 号.
    r.docNumber = QStringLiteral("%1〔%2〕%3号")
                      .arg(QString::fromUtf16(sender.docPrefix))
                      .arg(today.year())
                      .arg(3 + i * 7);
    r.title = pick(kTitles, i);
    // Integer division gives three records per day: i = 0 to 2 are received today, i = 3 to 5
    // yesterday. Each is issued two days before it is received.
    r.received = today.addDays(-(i / 3));
    r.issued = r.received.addDays(-2);
    r.secrecy = pick(kSecrecy, i);
    r.grade = pick(kGrades, i);
    r.kind = pick(kKinds, i);
    r.copies = QString::number(1 + i % 3);
    r.pages = QString::number(2 + i % 5);
    r.abstract = QStringLiteral("请结合本单位实际认真贯彻落实，并按时报送落实情况。");
    r.proposal = QStringLiteral("请%1阅处。").arg(pick(kDepartments, i));
    // Only odd indexes carry instructions, and only every third index (0, 3, 6, …) is marked as
    // finished.
    r.instructions = i % 2 ? QStringLiteral("同意，请抓紧落实。") : QString();
    r.departments = pick(kDepartments, i);
    r.outcome = i % 3 == 0 ? QStringLiteral("已办结") : QString();
    return r;
}

corvel::OutgoingRecord outgoingRecord(int i, const QDate& today) {
    corvel::OutgoingRecord r;
    // Outgoing documents go out at 9:00, two days apart going back: n = 0 today, n = 11 twenty-two
    // days ago.
    r.sent = QDateTime(today.addDays(-2 * i), QTime(9, 0));
    r.department = pick(kDepartments, i);
    r.signer = i % 2 ? QStringLiteral("王建国") : QStringLiteral("李明");
    r.scope = QStringLiteral("各区县交通运输局，局属各单位");
    r.secrecy = pick(kSecrecy, i);
    r.copies = QString::number(20 + 5 * i);
    // Numbers fall as the records get older, from 40 for n = 0 down to 29 for n = 11.
    r.docNumber = QStringLiteral("示交发〔%1〕%2号").arg(today.year()).arg(40 - i);
    // Titles start at the sixth entry, so an outgoing record carries a different title from the
    // incoming record with the same index.
    r.title = pick(kTitles, i + 5);
    r.kind = pick(kKinds, i);
    r.pages = QString::number(3 + i % 4);
    r.grade = pick(kGrades, i);
    r.publicity = i % 3 ? QStringLiteral("主动公开") : QStringLiteral("不予公开");
    r.reportTo = QStringLiteral("市人民政府");
    r.copyTo = QStringLiteral("市财政局");
    return r;
}

} // namespace

bool fillSampleRegistry(corvel::RegistryDb& db, common::Prompter& prompter, const QDate& today,
                        QString& error) {
    corvel::AppState state;
    // Nothing is inserted if the base information cannot be loaded, because state.year and the
    // start numbers come from it.
    if (!corvel::loadBaseInfo(db, state)) {
        error = db.lastMessage();
        return false;
    }
    // Most documents are to be handled; fewer are for reading or about activities.
    const std::array<std::pair<corvel::IncomingClassId, int>, 3> classes{
        std::pair{corvel::IncomingClassId::Handling, 24},
        {corvel::IncomingClassId::Reading, 8},
        {corvel::IncomingClassId::Activity, 5}};
    // i keeps counting across classes so each of the 24 + 8 + 5 records gets its own sample
    // content. The Reading class starts at i = 24 and Activity at i = 32.
    int i = 0;
    for (const auto& [id, count] : classes) {
        for (int n = 0; n < count; ++n, ++i) {
            corvel::IncomingRecord record = incomingRecord(i, today);
            // Each number is asked of the registry at the moment of insertion, so it follows the
            // records already stored for that class and year.
            record.number =
                corvel::nextIncomingNumber(db, id, state.year, corvel::startNumberOf(state, id), prompter);
            if (corvel::insertIncoming(db, id, record) != corvel::StoreResult::Saved) {
                // The refused record is named by the number just assigned to it, next to the
                // database's last message.
                error = QStringLiteral("incoming %1 not stored: %2").arg(record.number, db.lastMessage());
                return false;
            }
        }
    }
    // The outgoing records are stored only after all incoming ones have been saved; an earlier
    // failure returns before reaching here.
    for (int n = 0; n < 12; ++n) {
        if (!corvel::insertOutgoing(db, outgoingRecord(n, today))) {
            error = QStringLiteral("outgoing %1 not stored: %2").arg(n).arg(db.lastMessage());
            return false;
        }
    }
    return true;
}

} // namespace manual_pictures
