// Many random registrations, class moves, deletes, restores, purges and a year's rollover: afterwards
// every gap of every year and class has its explanation and no number is held twice.
#include "corvel/admin/year_rollover.h"
#include "corvel/core/base_info.h"
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/integrity/bin_store.h"
#include "corvel/integrity/number_report.h"
#include "support/registry_fixture.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <gtest/gtest.h>
#include <random>

using namespace corvel;
using corvel_testing::TempRegistry;

namespace {

// Gives the first number of this year's sequence for the class, as held in AppState. Activity
// breaks out of the switch, and so does any value the switch does not list; both return
// activityStart.
QString startOf(const AppState& state, IncomingClassId id) {
    switch (id) {
    case IncomingClassId::Handling:
        return state.handlingStart;
    case IncomingClassId::Reading:
        return state.readingStart;
    case IncomingClassId::Activity:
        break;
    }
    return state.activityStart;
}

// Gathers the 文件编号 of every live row in every incoming class table. It is read again before each
// step, so the numbers picked for a move or a delete reflect the step before.
QStringList currentNumbers(RegistryDb& db) {
    QStringList numbers;
    for (const IncomingClass& c : incomingClasses())
        db.forEachRow(QStringLiteral("select 文件编号 from %1").arg(c.table), {},
                      [&numbers](const QVariantList& v) { numbers << v.value(0).toString(); });
    return numbers;
}

// Each step draws one kind of change. Halfway through, the year rolls over, so the final check
// covers gaps and doubles in both 2012 and 2013.
TEST(NumberProperty, EveryGapIsExplainedAfterTenThousandRandomChanges) {
    TempRegistry r;
    // Durability is not what is tested here; ten thousand synchronous commits would be.
    ASSERT_TRUE(r.db.execute(QStringLiteral("pragma synchronous=off")));
    const common::ProgramDir dir(r.dir_.path());
    // The program folder is the temporary registry's folder, and the backup folder is made under
    // it before any step runs. The rollover then receives this folder.
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("backup"))));
    AppState state;
    EXPECT_TRUE(loadBaseInfo(r.db, state));
    testing_support::ScriptedPrompter prompter;
    // A fixed seed makes every run draw the same sequence of changes, so a failure can be replayed
    // exactly.
    std::mt19937 random(20261213);
    // pick(n) draws evenly from 0 to n-1 inclusive. For example, pick(3) gives 0, 1 or 2, and
    // classOf casts that to an IncomingClassId.
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const auto classOf = [&pick] { return static_cast<IncomingClassId>(pick(3)); };
    // Asks numbering for the class's next number in state.year, counting from that class's start.
    // After the rollover, loadBaseInfo refreshes state, so later numbers belong to the new year.
    const auto next = [&](IncomingClassId id) {
        return nextIncomingNumber(r.db, id, state.year, startOf(state, id), prompter);
    };
    // Counts the changes that succeeded, one slot per kind: 0 register, 1 class move, 2 delete, 3
    // restore, 4 purge.
    int done[6] = {};
    for (int step = 0; step < 10000; ++step) {
        // The rollover gets a callback that approves every stage, and it must end in Done. Base
        // info is then reloaded so the year and start numbers match the new year.
        if (step == 5000) {
            const NewYear year{QStringLiteral("测试单位"), QStringLiteral("2013"), QStringLiteral("4"),
                               QStringLiteral("1"), QStringLiteral("2")};
            ASSERT_EQ(rollOverYear(r.db, dir, r.password, state, year,
                                   QDateTime(QDate(2012, 12, 31), QTime(18, 0)),
                                   [](RolloverStage) { return true; }),
                      RolloverOutcome::Done);
            EXPECT_TRUE(loadBaseInfo(r.db, state));
        }
        // Kinds 0–4 register, which is about half the steps. Kind 5 moves a class, 6–7 delete, 8
        // restores and 9 purges. When nothing is registered, the step registers whatever kind was
        // drawn.
        const int kind = pick(10);
        const QStringList current = currentNumbers(r.db);
        // With false, the list holds only entries still in the bin; purged ones are left out. So
        // restore and purge always aim at a live bin entry, and they do nothing while the bin is
        // empty.
        const std::vector<BinRecord> binned = binRecords(r.db, false);
        if (kind < 5 || current.isEmpty()) {
            const IncomingClassId id = classOf();
            IncomingRecord record;
            record.number = next(id);
            record.title = QStringLiteral("文件") + QString::number(step);
            record.copies = QStringLiteral("1");
            done[0] += insertIncoming(r.db, id, record) == StoreResult::Saved;
        } else if (kind == 5) {
            const QString number = current[pick(int(current.size()))];
            const IncomingClassId target = classOf();
            // A move into the class the number already has is skipped. The step still counts
            // toward the ten thousand.
            if (target == classOfNumber(number))
                continue;
            IncomingRecord record;
            // A moved document gets a fresh number of its target class. Its old number is left as
            // a gap that the move must explain.
            record.number = next(target);
            record.title = QStringLiteral("移类") + QString::number(step);
            record.copies = QStringLiteral("1");
            done[1] += modifyIncoming(r.db, number, target, record) == StoreResult::Saved;
        } else if (kind <= 7) {
            done[2] += deleteIncomingDocument(r.db, state, current[pick(int(current.size()))],
                                              {QStringLiteral("登记错误"), {}});
        } else if (!binned.empty()) {
            // Only a Done outcome is counted. A restore or purge refused for any other outcome
            // leaves the bin as it was.
            const qint64 id = binned[size_t(pick(int(binned.size())))].id;
            if (kind == 8)
                done[3] += restoreFromBin(r.db, state, id, {}) == BinOutcome::Done;
            else
                done[4] += purgeFromBin(r.db, id, {}) == BinOutcome::Done;
        }
    }
    // Each kind of change happened many times.
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(done[k], 200) << "kind " << k;

    // Both years and each class are checked. No row may report a number held twice, and no gap may
    // be left without a reason.
    for (const QString& year : {QStringLiteral("2012"), QStringLiteral("2013")})
        for (const IncomingClass& c : incomingClasses())
            for (const NumberReportRow& row : numberReport(r.db, year, c.id)) {
                EXPECT_NE(row.finding, NumberFinding::Twice) << row.number.toStdString();
                EXPECT_NE(row.reason, GapReason::Unexplained) << row.number.toStdString();
            }
}

} // namespace
