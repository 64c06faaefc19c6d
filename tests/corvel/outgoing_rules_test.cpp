// Rules of the outgoing documents without widgets: form states, the registration checks, number styles,
// the electronic-document list, the note's attachment lines and the stored documents by row id.
#include "outgoing_fixture.h"
#include "support/registry_fixture.h"

#include "corvel/db/registry_db.h"
#include "corvel/outgoing/number_style.h"
#include "corvel/outgoing/outgoing_checks.h"
#include "corvel/outgoing/outgoing_edocs.h"
#include "corvel/outgoing/outgoing_form_state.h"
#include "corvel/outgoing/outgoing_note.h"
#include "corvel/outgoing/outgoing_query.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/attachment_text.h"

#include <gtest/gtest.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Returns a record that registrationRefusal accepts, so each test can blank or alter a single
// field against a known-good baseline; its signer 张三 is what later checks expect on rows left
// unchanged.
OutgoingRecord complete() {
    return sampleOutgoing(QStringLiteral("X发〔2020〕1号"), QStringLiteral("关于春季防火的通知"));
}

// Keeps only the document numbers, in the order outgoingRows returned the rows, so one list
// comparison checks both which documents matched and their order.
QStringList numbersOf(const std::vector<OutgoingRow>& rows) {
    QStringList numbers;
    for (const OutgoingRow& row : rows)
        numbers << row.record.docNumber;
    return numbers;
}

} // namespace

// Only View locks the fields; each of the other two states turns exactly one button's caption into
// 保存 while the other button keeps its idle caption.
TEST(OutgoingFormState, CaptionsAndLocksFollowTheState) {
    const struct {
        OutgoingFormState state;
        const char* registerCaption;
        const char* modifyCaption;
        bool open;
    } cases[] = {{OutgoingFormState::View, "登记", "修改", false},
                 {OutgoingFormState::Register, "保存", "修改", true},
                 {OutgoingFormState::Modify, "登记", "保存", true}};
    for (const auto& c : cases) {
        const OutgoingFormLook look = outgoingFormLook(c.state);
        EXPECT_EQ(look.registerCaption, QString::fromUtf8(c.registerCaption));
        EXPECT_EQ(look.modifyCaption, QString::fromUtf8(c.modifyCaption));
        EXPECT_EQ(look.open, c.open);
    }
}

TEST(OutgoingChecks, RefuseTheFirstMissingFieldInOrder) {
    EXPECT_FALSE(registrationRefusal(complete(), true));

    // Without a drafting department nothing else is looked at.
    OutgoingRecord empty;
    // With the second argument false, the department is refused first even though every other
    // field is empty too, and the refusal names OutgoingField::None, so there is no box for the
    // caller to focus.
    const std::optional<OutgoingRefusal> first = registrationRefusal(empty, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message, QStringLiteral("请选择拟稿处室"));
    EXPECT_EQ(first->focus, OutgoingField::None);

    // Emptying the fields from the last to the first shows each check in its place of the order.
    const struct {
        // A pointer to member lets one loop blank a different QString field of the same record on
        // each pass.
        QString OutgoingRecord::*field;
        const char* message;
        OutgoingField focus;
    } order[] = {{&OutgoingRecord::title, "请输入文件标题", OutgoingField::Title},
                 {&OutgoingRecord::docNumber, "请填写文件字号", OutgoingField::DocNumber},
                 {&OutgoingRecord::copies, "请填写印刷份数", OutgoingField::Copies},
                 {&OutgoingRecord::scope, "请填写发文范围", OutgoingField::Scope},
                 {&OutgoingRecord::signer, "请填写签发人", OutgoingField::Signer}};
    // r is not reset between passes, so the blanked fields pile up: first only title is empty and
    // title is refused, then docNumber is blanked as well and docNumber is reported. Across the
    // five passes this shows the check order is signer, scope, copies, docNumber, title.
    OutgoingRecord r = complete();
    for (const auto& check : order) {
        r.*check.field = QString();
        const std::optional<OutgoingRefusal> refusal = registrationRefusal(r, true);
        ASSERT_TRUE(refusal) << check.message;
        EXPECT_EQ(refusal->message, QString::fromUtf8(check.message));
        EXPECT_EQ(refusal->focus, check.focus);
    }

    // Spaces are content.
    r = complete();
    r.signer = QStringLiteral(" ");
    r.title = QStringLiteral("  ");
    EXPECT_FALSE(registrationRefusal(r, true));
}

TEST(OutgoingNumberStyle, PrefixEndsAtTheLastClosingBracket) {
    // A style that already ends with 〕 comes back unchanged.
    EXPECT_EQ(numberStylePrefix(QStringLiteral("X发〔2020〕")), QStringLiteral("X发〔2020〕"));
    // Spaces are removed everywhere, not only at the ends (the one between X and 发 goes too), and
    // everything after the last 〕, here 5号, is dropped.
    EXPECT_EQ(numberStylePrefix(QStringLiteral(" X 发〔2020〕 5号")), QStringLiteral("X发〔2020〕"));
    // With two closing brackets the prefix runs through the second one, so the bracketed 1 stays.
    EXPECT_EQ(numberStylePrefix(QStringLiteral("X发〔2020〕〔1〕号")), QStringLiteral("X发〔2020〕〔1〕"));
    // Without any 〕 the prefix is empty rather than the whole text.
    EXPECT_EQ(numberStylePrefix(QStringLiteral("X发2020")), QString());
}

TEST(OutgoingNumberStyle, NextNumberCountsTheNumbersHoldingThePrefix) {
    TempRegistry t;
    for (const char* number :
         {"X发〔2020〕1号", "X发〔2020〕2号", "X发〔2020〕7号", "Y发〔2020〕1号", "X发〔2019〕3号"}) {
        OutgoingRecord r = complete();
        r.docNumber = QString::fromUtf8(number);
        ASSERT_TRUE(insertOutgoing(t.db, r));
    }
    // The next serial is the count of stored numbers holding the style plus one, not the highest
    // serial plus one: 1号, 2号 and 7号 hold X发〔2020〕, so 3 + 1 gives 4号 rather than 8号, while
    // Y发〔2020〕1号 and X发〔2019〕3号 do not count.
    EXPECT_EQ(nextStyledNumber(t.db, QStringLiteral("X发〔2020〕")), QStringLiteral("X发〔2020〕4号"));
    // The style is normalised first.
    EXPECT_EQ(nextStyledNumber(t.db, QStringLiteral("X发[2020]")), QStringLiteral("X发〔2020〕4号"));
    // A style that no stored number holds starts at 1号.
    EXPECT_EQ(nextStyledNumber(t.db, QStringLiteral("Z函〔2020〕")), QStringLiteral("Z函〔2020〕1号"));
    // Registering numbers adds nothing to the style list: it still holds only the two styles the
    // new registry was created with.
    EXPECT_EQ(numberStyles(t.db).value(),
              (QStringList{QStringLiteral("办发〔2012〕"), QStringLiteral("办函〔2012〕")}));
}

// clearedOutgoingEdocs puts the placeholder 正文无 in the first place, and withMainText writes into
// that first place, replacing the placeholder or an earlier main text while the attachments behind
// it stay.
TEST(OutgoingEdocs, MainTextHoldsTheFirstPlace) {
    const QString main1 = QStringLiteral("X发〔2020〕1号【正文】a.doc");
    const QString main2 = QStringLiteral("X发〔2020〕1号【正文】b.doc");
    const QString attachment = QStringLiteral("X发〔2020〕1号附件1、c.pdf");
    EXPECT_EQ(clearedOutgoingEdocs(), QStringList{QStringLiteral("正文无")});
    QStringList entries = withMainText(clearedOutgoingEdocs(), main1);
    EXPECT_EQ(entries, QStringList{main1});
    entries << attachment;
    entries = withMainText(entries, main2);
    EXPECT_EQ(entries, (QStringList{main2, attachment}));

    // Removing the first entry puts the placeholder back instead of moving the attachment up, so
    // the first place stays reserved for the main text.
    EXPECT_EQ(withoutEdoc(entries, 0), (QStringList{QStringLiteral("正文无"), attachment}));
    // Any other index is simply dropped.
    EXPECT_EQ(withoutEdoc(entries, 1), QStringList{main2});
    // An index past the end returns the list unchanged rather than failing.
    EXPECT_EQ(withoutEdoc(entries, 5), entries);

    EXPECT_TRUE(acceptsAttachments(entries));
    // A list whose first entry is 暂无 refuses attachments, even though it already holds one.
    EXPECT_FALSE(acceptsAttachments({QStringLiteral("暂无"), attachment}));
}

TEST(OutgoingNote, AttachmentLinesSkipTheMainTextAndBlankEntries) {
    // The placeholder alone, or a main-text entry followed by its trailing comma, gives an empty
    // result.
    EXPECT_EQ(attachmentLines(QStringLiteral("正文无")), QString());
    EXPECT_EQ(attachmentLines(QStringLiteral("X发〔2020〕1号【正文】a.doc,")), QString());
    // The stored text is split at commas. Each attachment keeps the text after 附件 up to its first
    // dot and ends in "；\r\n", so X发〔2020〕1号附件2、名单.v2.xls gives 2、名单. The space-only piece and the
    // empty piece after the last comma give no line.
    EXPECT_EQ(attachmentLines(QStringLiteral(
                  "正文无,X发〔2020〕1号附件1、通知.doc,  ,X发〔2020〕1号附件2、名单.v2.xls,")),
              QStringLiteral("1、通知；\r\n2、名单；\r\n"));
    // An entry without the word keeps its whole name.
    EXPECT_EQ(attachmentLines(QStringLiteral("正文无,说明.txt,")), QStringLiteral("说明；\r\n"));
}

TEST(OutgoingStore, ModifyAndDeleteReachOnlyTheChosenDocument) {
    TempRegistry t;
    // Two documents share number and title; a third shares the number only.
    const std::optional<qint64> first = insertOutgoing(t.db, complete());
    // Number and title are identical, so only the row id returned by insertOutgoing tells the two
    // apart.
    const std::optional<qint64> second = insertOutgoing(t.db, complete());
    OutgoingRecord other = complete();
    other.title = QStringLiteral("另一份");
    const std::optional<qint64> third = insertOutgoing(t.db, other);
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(*first, *second);

    OutgoingRecord changed = complete();
    changed.signer = QStringLiteral("李四");
    changed.copies = QStringLiteral(" 30 ");
    // modifyOutgoing takes the row id, the record as the list showed it, and the new values; the
    // id picks the second of the twin rows.
    ASSERT_EQ(modifyOutgoing(t.db, *second, complete(), changed), OutgoingChange::Done);
    // With empty conditions the rows come back in the order they were inserted, so index 1 is the
    // modified one.
    std::vector<OutgoingRow> rows = outgoingRows(t.db, {}).value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].record.signer, QStringLiteral("张三"));
    EXPECT_EQ(rows[1].record.signer, QStringLiteral("李四"));
    // The copies text " 30 " is stored trimmed, as 30.
    EXPECT_EQ(rows[1].record.copies, QStringLiteral("30"));
    EXPECT_EQ(rows[2].record.signer, QStringLiteral("张三"));

    // The last argument carries the reason 登记错误 and an empty second part.
    ASSERT_EQ(deleteOutgoing(t.db, *first, complete(), {QStringLiteral("登记错误"), {}}),
              OutgoingChange::Done);
    rows = outgoingRows(t.db, {}).value();
    ASSERT_EQ(rows.size(), 2u);
    // Deleting the first twin leaves the ids and order of the other rows untouched.
    EXPECT_EQ(rows[0].id, *second);
    EXPECT_EQ(rows[1].id, *third);

    // A document that is gone, or shown with another number or title, is reported, not silently missed.
    EXPECT_EQ(deleteOutgoing(t.db, *first, complete(), {QStringLiteral("登记错误"), {}}),
              OutgoingChange::Stale);
    // Using the same id after the row is gone gives Stale for a modify as well.
    EXPECT_EQ(modifyOutgoing(t.db, *first, complete(), changed), OutgoingChange::Stale);
    // The third row exists, but complete() carries the first title, not 另一份, so a title mismatch
    // alone makes the call Stale.
    EXPECT_EQ(deleteOutgoing(t.db, *third, complete(), {QStringLiteral("登记错误"), {}}),
              OutgoingChange::Stale);
    // None of the Stale calls removed a row.
    ASSERT_EQ(outgoingRows(t.db, {}).value().size(), 2u);
}

TEST(OutgoingStore, CopiesThatAreNotAWholeNumberWriteNothing) {
    TempRegistry t;
    const std::optional<qint64> id = insertOutgoing(t.db, complete());
    ASSERT_TRUE(id);
    // Empty text, letters, a fraction and a number with a unit are all refused; the signer 不应写入
    // would show up in storage if any part of a write went through.
    for (const char* copies : {"", "abc", "2.5", "3份"}) {
        OutgoingRecord r = complete();
        r.copies = QString::fromUtf8(copies);
        r.signer = QStringLiteral("不应写入");
        EXPECT_FALSE(insertOutgoing(t.db, r)) << copies;
        // The modify returns Failed, not Stale, even though the id and the shown record match the
        // stored row.
        EXPECT_EQ(modifyOutgoing(t.db, *id, complete(), r), OutgoingChange::Failed) << copies;
    }
    const std::vector<OutgoingRow> rows = outgoingRows(t.db, {}).value();
    ASSERT_EQ(rows.size(), 1u);
    // The only row is the one inserted first, still carrying 张三.
    EXPECT_EQ(rows[0].record.signer, QStringLiteral("张三"));
}

TEST(OutgoingQuery, ConditionsNarrowTheList) {
    TempRegistry t;
    const struct {
        QDateTime sent;
        const char* kind;
        const char* number;
        const char* title;
    } documents[] = {
        {QDateTime(QDate(2020, 4, 30), QTime(23, 59, 59)), "通知", "X发〔2020〕1号", "防火通知"},
        {QDateTime(QDate(2020, 5, 1), QTime(0, 0)), "请示", "X发〔2020〕2号", "经费请示"},
        {QDateTime(QDate(2020, 5, 31), QTime(17, 30, 5)), "通知", "X函〔2020〕3号", "防汛通知"},
        {QDateTime(QDate(2020, 6, 1), QTime(0, 0)), "", "X发〔2020〕4号", "会议纪要"},
    };
    for (const auto& d : documents) {
        OutgoingRecord r = complete();
        r.sent = d.sent;
        r.kind = QString::fromUtf8(d.kind);
        r.docNumber = QString::fromUtf8(d.number);
        r.title = QString::fromUtf8(d.title);
        ASSERT_TRUE(insertOutgoing(t.db, r));
    }
    const auto numbers = [&t](const OutgoingConditions& c) {
        return numbersOf(outgoingRows(t.db, c).value());
    };

    // Empty conditions filter nothing.
    EXPECT_EQ(numbers({}).size(), 4);
    OutgoingConditions may;
    // The range is inclusive at both ends by date: 2020-04-30 23:59:59 and 2020-06-01 00:00 fall
    // outside, while 2020-05-31 17:30:05 falls inside.
    may.sentBetween = std::pair{QDate(2020, 5, 1), QDate(2020, 5, 31)};
    // The whole of the last day counts.
    EXPECT_EQ(numbers(may),
              (QStringList{QStringLiteral("X发〔2020〕2号"), QStringLiteral("X函〔2020〕3号")}));

    OutgoingConditions kind;
    // Only the documents stored with kind 通知 match; 2号 is 请示 and 4号 has no kind.
    kind.kind = QStringLiteral("通知");
    EXPECT_EQ(numbers(kind),
              (QStringList{QStringLiteral("X发〔2020〕1号"), QStringLiteral("X函〔2020〕3号")}));
    // No kind chosen compares with the empty text.
    kind.kind = QString();
    // A null text still filters, and only 4号, stored with an empty kind, matches; leaving kind
    // unset, as in the empty conditions or in parts below, is what turns this filter off.
    EXPECT_EQ(numbers(kind), QStringList{QStringLiteral("X发〔2020〕4号")});

    OutgoingConditions parts;
    parts.titlePart = QStringLiteral("通知");
    parts.numberPart = QStringLiteral("发");
    // The conditions combine: titles containing 通知 are 1号 and 3号, numbers containing 发 are 1号, 2号
    // and 4号, and only 1号 is in both.
    EXPECT_EQ(numbers(parts), QStringList{QStringLiteral("X发〔2020〕1号")});

    // A stored date with a time of day is listed with it.
    const std::vector<OutgoingRow> rows = outgoingRows(t.db, may).value();
    // rows[1] is 3号. outgoingListRow puts the given serial 2 in the first column and writes the
    // stored time into the second, down to the seconds.
    EXPECT_EQ(outgoingListRow(rows[1].record, 2).mid(0, 2),
              (QStringList{QStringLiteral("2"), QStringLiteral("2020年5月31日17时30分5秒")}));
}
