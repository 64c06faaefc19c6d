/*
 * These tests check that database reads report a failure instead of passing it off as an empty
 * result. A direct query on a missing table must return a failed outcome that carries the engine's
 * reason, while the same connection keeps working. A set of reader functions run against a
 * database that was never opened must each report no value or false. The settings window, rebuilt
 * after one of its tables is renamed, must show a warning naming the reason and the database path.
 * expectReadFailure inspects only the last message the scripted prompter recorded.
 */
#include "settings_fixture.h"

#include "corvel/admin/lookup_lists.h"
#include "corvel/app/login.h"
#include "corvel/app/operator_accounts.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/pick_sources.h"
#include "corvel/outgoing/number_style.h"
#include "corvel/outgoing/outgoing_query.h"
#include "corvel/sheets/sheet_lookup.h"

#include <QComboBox>
#include <functional>

using namespace corvel;
using namespace corvel_testing;

namespace {

// The message every failed read shows, with the engine's reason and the database.
void expectReadFailure(const testing_support::ScriptedPrompter& prompter, const QString& reason,
                       const QString& path) {
    const auto shown = prompter.messages();
    ASSERT_FALSE(shown.empty());
    // Only the most recent message is compared: its fixed opening, the engine's reason somewhere
    // in the text, the database path at the very end, the title and the warning icon.
    const testing_support::PromptCall& m = shown.back();
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("读取数据失败，显示的内容不完整。\n原因：")))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(reason)) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("数据库：") + path)) << m.text.toStdString();
    EXPECT_EQ(m.title, QStringLiteral("温馨提示"));
    EXPECT_EQ(m.icon, common::MessageIcon::Warning);
}

} // namespace

TEST(CorvelReads, QueryReturnsTheFailureAndItsReason) {
    AppFixture f;
    ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
    // The failed outcome converts to false with DbError::Other and keeps the engine's no such
    // table text. A following read of an existing table succeeds on the same connection.
    const QueryOutcome failed = f.db.query(QStringLiteral("select 文件密级 from 没有的表"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, DbError::Other);
    EXPECT_TRUE(failed.reason.contains(QStringLiteral("no such table"))) << failed.reason.toStdString();
    EXPECT_TRUE(f.db.query(QStringLiteral("select 文件密级 from 文件密级")).ok());
}

// Every read behind a list, a pick list or the base information tells a failure from an empty result.
TEST(CorvelReads, NoReaderTakesAFailureForNothing) {
    AppFixture f; // never opened: every statement fails
    AppState state;
    // Each entry reduces one reader to a bool: readers returning an optional are tested with
    // has_value, and the two loaders' bool results are used as they are. A reader that returned an
    // empty value instead of nothing would fail here and be named.
    const std::vector<std::pair<const char*, std::function<bool()>>> readers{
        {"senderUnits", [&] { return senderUnits(f.db).has_value(); }},
        {"departments", [&] { return departments(f.db).has_value(); }},
        {"handlingDocNumbers", [&] { return handlingDocNumbers(f.db).has_value(); }},
        {"docNumbersFromSender",
         [&] {
             return docNumbersFromSender(f.db, IncomingClassId::Handling, QStringLiteral("市")).has_value();
         }},
        {"numberStyles", [&] { return numberStyles(f.db).has_value(); }},
        {"fillLookupList", [&] { return fillLookupList(f.db, lookupCategories().front()).has_value(); }},
        {"listOperators", [&] { return listOperators(f.db).has_value(); }},
        {"operatorNames", [&] { return operatorNames(f.db).has_value(); }},
        {"printedSheetNumbers", [&] { return printedSheetNumbers(f.db).has_value(); }},
        {"matchingSheetNumbers",
         [&] { return matchingSheetNumbers(f.db, QStringLiteral("承办文件"), QString()).has_value(); }},
        {"sheetRecords",
         [&] { return sheetRecords(f.db, QStringLiteral("承办文件"), QString()).has_value(); }},
        {"outgoingRows", [&] { return outgoingRows(f.db, {}).has_value(); }},
        {"incomingListRows",
         [&] { return incomingListRows(f.db, QStringLiteral("select * from 承办文件"), {}).has_value(); }},
        {"loadBaseInfo", [&] { return loadBaseInfo(f.db, state); }},
        {"loadSheetFonts", [&] { return loadSheetFonts(f.db, state); }},
        {"columnTexts",
         [&] { return f.db.columnTexts(QStringLiteral("select 1 as v"), QStringLiteral("v")).has_value(); }},
    };
    for (const auto& [name, read] : readers)
        EXPECT_FALSE(read()) << name;
}

// The settings window's lists when the table behind them cannot be read: the user is told, with the reason.
TEST(CorvelReads, SettingsWindowShowsAFailedReadAsAFailure) {
    struct Case {
        const char* table;
        int tab;
    };
    // 用户表 and 基础信息 feed tab 1, and 来文单位 feeds tab 2. Each table is renamed to 改名, and the window
    // is built again so that its first read of that table fails with no such table: followed by
    // the table's name.
    for (const Case& c : {Case{"用户表", 1}, Case{"基础信息", 1}, Case{"来文单位", 2}}) {
        SettingsFixture f(c.tab);
        ASSERT_TRUE(f.db.execute(QStringLiteral("alter table %1 rename to 改名").arg(c.table)));
        f.window = std::make_unique<SettingsWindow>(f.context, f.state, c.tab);
        expectReadFailure(f.prompter, QStringLiteral("no such table: ") + c.table, f.db.path());
    }
}
