/*
 * Checks how incoming document numbers are proposed, classified and checked for clashes, on a
 * temporary registry for each engine value. nextIncomingNumber is driven either by class, year and
 * start number or by a NumberBasis: the first form counts stored rows, and the second also follows
 * the last number given out, which registerIncoming keeps and moves past when another connection
 * took the proposed number first. classOfNumber reads a number's class from its first character,
 * and isNumberFree uses that class to look in one table only. A ScriptedPrompter stands in for
 * dialogs, so each test asserts which messages, if any, were shown.
 */
#include "corvel/incoming/incoming_store.h"
#include "corvel/incoming/numbering.h"
#include "support/registry_fixture.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

using corvel::IncomingClassId;
using corvel_testing::fillIncoming;
using corvel_testing::insertIncoming;
using corvel_testing::TempRegistry;
using testing_support::ScriptedPrompter;

// Both suites take a corvel_testing::Engine parameter, so each test body runs once against every
// engine instantiated at the end of the file.
class NextIncomingNumber : public testing::TestWithParam<corvel_testing::Engine> {};
class IsNumberFree : public testing::TestWithParam<corvel_testing::Engine> {};

TEST_P(NextIncomingNumber, IsYearAndRowCountPlusStartNumber) {
    TempRegistry registry(GetParam());
    ScriptedPrompter prompter;
    // rows is how many Handling documents of 2012 must exist before the case runs; start is the
    // start number as text, which may be empty or not a number at all.
    struct Case {
        IncomingClassId id;
        int rows;
        QString start;
        QString expected;
    };
    // Worked: 4 rows with start 100 give 4 + 100 = 104, padded to four digits after the year as
    // 20120104. Reading and Activity numbers put CY and HD in front of the year.
    const Case cases[] = {
        {IncomingClassId::Handling, 0, QStringLiteral("1"), QStringLiteral("20120001")},
        {IncomingClassId::Reading, 0, QStringLiteral("1"), QStringLiteral("CY20120001")},
        {IncomingClassId::Activity, 0, QStringLiteral("1"), QStringLiteral("HD20120001")},
        {IncomingClassId::Activity, 0, QStringLiteral("9999"), QStringLiteral("HD20129999")},
        {IncomingClassId::Handling, 4, QStringLiteral("1"), QStringLiteral("20120005")},
        {IncomingClassId::Handling, 4, QStringLiteral("100"), QStringLiteral("20120104")},
        // No start number: the count proposes 20120004, which is taken, so the next free one.
        {IncomingClassId::Handling, 4, QStringLiteral("abc"), QStringLiteral("20120005")},
        {IncomingClassId::Handling, 4, QString(), QStringLiteral("20120005")},
    };
    // The table is only ever added to, so the cases keep rows from falling, and fillIncoming runs
    // once, at the first 4-row case. The Reading and Activity cases run while their own tables are
    // empty.
    int filled = 0;
    for (const Case& c : cases) {
        if (c.rows > filled) {
            fillIncoming(registry.db, QStringLiteral("承办文件"), QStringLiteral("2012"), c.rows);
            filled = c.rows;
        }
        EXPECT_EQ(corvel::nextIncomingNumber(registry.db, c.id, QStringLiteral("2012"), c.start, prompter),
                  c.expected);
    }
    // No case, including the unparsable start numbers, may raise a dialog.
    EXPECT_TRUE(prompter.calls().empty());
}

TEST_P(NextIncomingNumber, ALongSequenceIsKeptAndAnnounced) {
    TempRegistry registry(GetParam());
    // 9998 Reading rows plus start number 3 give 10001, one digit more than the four the format
    // pads to.
    fillIncoming(registry.db, QStringLiteral("传阅文件"), QStringLiteral("CY2012"), 9998);
    ScriptedPrompter prompter;
    // The five-digit sequence is kept whole after CY2012 and is not cut.
    EXPECT_EQ(corvel::nextIncomingNumber(registry.db, IncomingClassId::Reading, QStringLiteral("2012"),
                                         QStringLiteral("3"), prompter),
              QStringLiteral("CY201210001"));
    // Exactly one message warns about the length, and the number is still returned.
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("编号太长，超过4位数了，有这么多文件吗？"));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("信息："));
}

// A delete that raised no start number (an earlier year's numbering) or a class move makes the count
// propose a stored number: the proposal steps past the taken ones to the first free number.
TEST_P(NextIncomingNumber, StepsPastNumbersThatAreTaken) {
    TempRegistry registry(GetParam());
    corvel::RegistryDb& db = registry.db;
    ScriptedPrompter prompter;
    // Five Handling rows hold 20120001 to 20120005.
    fillIncoming(db, QStringLiteral("承办文件"), QStringLiteral("2012"), 5);
    const auto next = [&] {
        return corvel::nextIncomingNumber(db, IncomingClassId::Handling, QStringLiteral("2012"),
                                          QStringLiteral("1"), prompter);
    };
    // With 3 gone, 4 rows plus start 1 propose 20120005. That number is stored, so the next free
    // one, 20120006, is returned.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 承办文件 where 文件编号 = '20120003'")));
    EXPECT_EQ(next(), QStringLiteral("20120006"));
    // Now 3 rows propose 20120004, which is taken, and 20120005 is free again, so on this path a
    // freed number can come back.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 承办文件 where 文件编号 = '20120005'")));
    EXPECT_EQ(next(), QStringLiteral("20120005"));
    // Stepping past taken numbers shows no message.
    EXPECT_TRUE(prompter.messages().empty());
}

// Registered through the store, a class's numbers continue from the last one given out: a deleted
// document's number is never proposed again, and a number another workstation took between proposal and
// store moves the document to the next one. The start number, when an administrator changes it, counts.
TEST_P(NextIncomingNumber, ContinuesFromTheLastNumberGivenOutAndNeverGoesBack) {
    TempRegistry registry(GetParam());
    corvel::RegistryDb& db = registry.db;
    // A second connection on the same file plays the other workstation, and registrations from
    // either connection count towards one sequence.
    corvel::RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));
    ScriptedPrompter prompter;
    // next captures basis by reference, so steps that change startNumber change later proposals.
    corvel::NumberBasis basis{IncomingClassId::Handling, QStringLiteral("2012"), QStringLiteral("1")};
    const auto next = [&] { return corvel::nextIncomingNumber(db, basis, prompter); };
    // Each registration takes the current proposal and must be saved. The number returned is the
    // one the record ends up with.
    const auto registerOn = [&](corvel::RegistryDb& on) {
        corvel::IncomingRecord record;
        record.number = next();
        record.copies = QStringLiteral("1");
        EXPECT_EQ(corvel::registerIncoming(on, basis, record), corvel::StoreResult::Saved);
        return record.number;
    };
    EXPECT_EQ(registerOn(db), QStringLiteral("20120001"));
    EXPECT_EQ(registerOn(other), QStringLiteral("20120002"));
    EXPECT_EQ(registerOn(db), QStringLiteral("20120003"));

    // Traced: after 3 is deleted, 2 rows + start 1 propose 3, but 3 was given out, so 4. With 1
    // row and start 2 the sum is again 3, still below it. Start 100 gives 1 + 100 = 101, above the
    // last one given out. Start 1 again falls back to 4.
    const struct {
        const char* step;
        std::function<void()> act;
        const char* expected;
    } steps[] = {
        {"the last one deleted, as the recycle bin does, without a raised start number",
         [&] { ASSERT_TRUE(db.execute(QStringLiteral("delete from 承办文件 where 文件编号 = '20120003'"))); },
         "20120004"},
        {"a delete from the query tab raises the start number by one",
         [&] {
             ASSERT_TRUE(db.execute(QStringLiteral("delete from 承办文件 where 文件编号 = '20120002'")));
             basis.startNumber = QStringLiteral("2");
         },
         "20120004"},
        {"an administrator's start number counts with the rows",
         [&] { basis.startNumber = QStringLiteral("100"); }, "20120101"},
        {"and back down, the numbers given out still hold", [&] { basis.startNumber = QStringLiteral("1"); },
         "20120004"},
    };
    // act runs before each proposal, and a failure prints the step's text.
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(next(), QString::fromUtf8(s.expected)) << s.step;
    }

    // Proposed, then taken by another workstation before this one stores: stored under the next number.
    corvel::IncomingRecord record;
    // next() only proposes and stores nothing, so this proposal and the other connection's
    // registration both land on 4.
    record.number = next();
    record.copies = QStringLiteral("1");
    ASSERT_EQ(record.number, QStringLiteral("20120004"));
    EXPECT_EQ(registerOn(other), QStringLiteral("20120004"));
    // The clash is found at store time: the record is saved under 5 and record.number is updated
    // in place.
    EXPECT_EQ(corvel::registerIncoming(db, basis, record), corvel::StoreResult::Saved);
    EXPECT_EQ(record.number, QStringLiteral("20120005"));
    // Only one row carries 5, so nothing was stored twice.
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 承办文件 where 文件编号 = '20120005'")),
              1);
    // The counter row for this class and year holds 5, the last number given out.
    EXPECT_EQ(db.scalarInteger(
                  QStringLiteral("select 序号 from 编号计数 where 类别 = '承办文件' and 年度 = '2012'")),
              5);
    EXPECT_TRUE(prompter.calls().empty());
}

// The first character alone decides. Upper-case C, even on its own, means Reading and HD means
// Activity. Anything else, including lower case, a leading space or an empty number, means
// Handling.
TEST(ClassOfNumber, ReadsTheFirstCharacterExactly) {
    const std::pair<QString, IncomingClassId> cases[] = {
        {QStringLiteral("20120001"), IncomingClassId::Handling},
        {QStringLiteral("CY20120001"), IncomingClassId::Reading},
        {QStringLiteral("C"), IncomingClassId::Reading},
        {QStringLiteral("HD20120001"), IncomingClassId::Activity},
        {QStringLiteral("cy20120001"), IncomingClassId::Handling},
        {QStringLiteral("hd20120001"), IncomingClassId::Handling},
        {QStringLiteral(" CY20120001"), IncomingClassId::Handling},
        {QString(), IncomingClassId::Handling},
    };
    for (const auto& [number, id] : cases)
        EXPECT_EQ(corvel::classOfNumber(number), id) << number.toStdString();
}

TEST_P(IsNumberFree, LooksOnlyInTheTableOfTheNumbersClass) {
    TempRegistry registry(GetParam());
    corvel::RegistryDb& db = registry.db;
    // c20120001 and CY20120001 sit in their own class's tables. HD20120001 and 20120001 sit in
    // another class's table, so they count as free.
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("c20120001")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("传阅文件"), QStringLiteral("CY20120001")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("传阅文件"), QStringLiteral("HD20120001")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("活动文件"), QStringLiteral("20120001")));
    // A value holding a quote and a delete statement is stored as plain text. The final count of 2
    // shows that nothing in it ran.
    ASSERT_TRUE(
        insertIncoming(db, QStringLiteral("活动文件"), QStringLiteral("x'; delete from 活动文件; --")));

    // C20120001 reads as Reading and is free, because only c20120001, a Handling number, is
    // stored. cy20120001 reads as Handling. The quoted or-clause is looked up as a number, and no
    // row matches it.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("c20120001"), false},   {QStringLiteral("CY20120001"), false},
        {QStringLiteral("20120001"), true},     {QStringLiteral("HD20120001"), true},
        {QStringLiteral("cy20120001"), true},   {QStringLiteral("C20120001"), true},
        {QStringLiteral("x' or '1'='1"), true},
    };
    for (const auto& [number, free] : cases) {
        // Each case gets a fresh prompter, so its dialogs are checked alone.
        ScriptedPrompter prompter;
        EXPECT_EQ(corvel::isNumberFree(db, number, prompter), free) << number.toStdString();
        // A free number shows nothing; a taken one shows exactly one message with this text and
        // title.
        if (free) {
            EXPECT_TRUE(prompter.calls().empty());
        } else {
            ASSERT_EQ(prompter.messages().size(), 1u);
            EXPECT_EQ(prompter.messages()[0].text, QStringLiteral("对不起，编号重复，请重新输入！"));
            EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("温馨提示"));
        }
    }
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 活动文件")), 2);
}

// Instantiates each parameterised suite for the engine values the macro supplies.
INSTANTIATE_FOR_BOTH_ENGINES(NextIncomingNumber);
INSTANTIATE_FOR_BOTH_ENGINES(IsNumberFree);
