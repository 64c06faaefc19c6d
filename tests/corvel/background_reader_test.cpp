// Reads on a connection of their own in a thread of their own: the window's events go on meanwhile, and a
// cancel stops the statement.
#include "support/registry_fixture.h"
#include "support/scripted_prompter.h"

#include "corvel/widgets/background_reader.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Counts to n one row at a time: long for a large n, and stoppable at any row.
const QString kCounting = QStringLiteral(
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < ?) select count(*) from c");

} // namespace

TEST(BackgroundReader, ReadsOffTheWindowsThreadWhileItsEventsGoOn) {
    TempRegistry reg;
    testing_support::ScriptedPrompter prompter;
    BackgroundReader reader(reg.db);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    auto counted = std::make_shared<std::optional<qint64>>();
    auto thread = std::make_shared<Qt::HANDLE>();
    EXPECT_EQ(reader.run(
                  [counted, thread](RegistryDb& db) {
                      *thread = QThread::currentThreadId();
                      *counted = db.scalarInteger(kCounting, {qint64(2000000)});
                  },
                  prompter, QStringLiteral("数"), QStringLiteral("读")),
              BackgroundReader::Outcome::Done);
    EXPECT_EQ(*counted, 2000000);
    EXPECT_NE(*thread, QThread::currentThreadId());
    EXPECT_GT(ticks, 0) << "the window's timers ran while it waited";
    EXPECT_FALSE(reader.busy());
}

TEST(BackgroundReader, ACancelStopsTheStatementAndTheConnectionServesTheNextRead) {
    TempRegistry reg;
    testing_support::ScriptedPrompter prompter;
    BackgroundReader reader(reg.db);
    // Long enough to run for many minutes unless it is stopped.
    prompter.cancelProgressAt(0);
    auto ended = std::make_shared<std::atomic<int>>(0); // 1 counted to the end, 2 stopped
    EXPECT_EQ(
        reader.run(
            [ended](RegistryDb& db) { *ended = db.scalarInteger(kCounting, {qint64(10000000000)}) ? 1 : 2; },
            prompter, QStringLiteral("正在数……"), QStringLiteral("数数")),
        BackgroundReader::Outcome::Cancelled);
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].kind, QStringLiteral("progress"));
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("正在数……"));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("数数"));

    auto next = std::make_shared<std::optional<qint64>>();
    EXPECT_EQ(reader.run([next](RegistryDb& db) { *next = db.scalarInteger(QStringLiteral("select 7")); },
                         prompter, QStringLiteral("数"), QStringLiteral("读")),
              BackgroundReader::Outcome::Done);
    EXPECT_EQ(*next, 7);
    EXPECT_EQ(*ended, 2) << "the cancelled statement was stopped, not run to its end";
}
