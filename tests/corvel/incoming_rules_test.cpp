// The plain rules of the incoming form and list, without widgets or database.
#include "corvel/incoming/form_state.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/entry_text.h"
#include "corvel/widgets/incoming_record.h"

#include <gtest/gtest.h>

using namespace corvel;

// Writing a list of attachments: one entry is kept exactly as it is, while two or more each get a
// trailing comma, so a.doc and b.pdf become "a.doc,b.pdf,"; an empty list gives a null string.
TEST(AttachmentText, OneEntryAloneSeveralEachWithAComma) {
    const struct {
        QStringList entries;
        QString text;
    } cases[] = {
        {{QStringLiteral("无电子文档")}, QStringLiteral("无电子文档")},
        {{QStringLiteral("20120001通知.doc")}, QStringLiteral("20120001通知.doc")},
        {{QStringLiteral("a.doc"), QStringLiteral("b.pdf")}, QStringLiteral("a.doc,b.pdf,")},
        {{}, QString()},
    };
    // The expected text is streamed into the failure output so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(attachmentText(c.entries), c.text) << c.text.toStdString();
}

// Reading is lenient: one trailing comma is dropped but inner empty parts stay, so "a,,b," gives
// a, an empty entry and b; text without a trailing comma splits the same way; a null text reads as
// the placeholder entry, and a lone comma as one empty entry.
TEST(AttachmentText, ReadsBackWithInnerEmptyPartsAndThePlaceholder) {
    const struct {
        QString text;
        QStringList entries;
    } cases[] = {
        {QStringLiteral("a.doc,b.pdf,"), {QStringLiteral("a.doc"), QStringLiteral("b.pdf")}},
        {QStringLiteral("a,,b,"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a,b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("单个.doc"), {QStringLiteral("单个.doc")}},
        {QStringLiteral("无电子文档"), {QStringLiteral("无电子文档")}},
        {QString(), {QStringLiteral("无电子文档")}},
        {QStringLiteral(","), {QString()}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(attachmentEntries(c.text), c.entries) << c.text.toStdString();
    // What is written reads back the same.
    const QStringList two{QStringLiteral("x.doc"), QStringLiteral("y.tif")};
    // Two entries are written with trailing commas and must split back into exactly the same two.
    EXPECT_EQ(attachmentEntries(attachmentText(two)), two);
}

// Only the first occurrence of each bracket character becomes 〔 or 〕: in "国发(2012)(3)号" the second
// pair stays, while "a[1](2)【3】" changes every pair because each pair uses different characters,
// and "x)y(" shows that the order of opening and closing does not matter.
TEST(NormaliseDocNumber, FirstOfEachBracketOnly) {
    const struct {
        const char* typed;
        const char* normalised;
    } cases[] = {
        {"国发(2012)3号", "国发〔2012〕3号"},
        {"国发(2012)(3)号", "国发〔2012〕(3)号"},
        {"国发[2012]3号", "国发〔2012〕3号"},
        {"国发【2012】3号", "国发〔2012〕3号"},
        {"国发（2012）3号", "国发〔2012〕3号"},
        {"国发{2012}3号", "国发〔2012〕3号"},
        {"国发｛2012｝3号", "国发〔2012〕3号"},
        {"国发〔2012〕3号", "国发〔2012〕3号"},
        {"a[1](2)【3】", "a〔1〕〔2〕〔3〕"},
        {"x)y(", "x〕y〔"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseDocNumber(QString::fromUtf8(c.typed)), QString::fromUtf8(c.normalised)) << c.typed;
}

// withoutSpaces drops inner and outer spaces alike; joinPicked replaces a current text that is
// null or only spaces, and otherwise appends the picked name after "、".
TEST(EntryText, SpacesAndPickedNames) {
    EXPECT_EQ(withoutSpaces(QStringLiteral(" 2012 0001 ")), QStringLiteral("20120001"));
    EXPECT_EQ(joinPicked(QString(), QStringLiteral("省政府")), QStringLiteral("省政府"));
    EXPECT_EQ(joinPicked(QStringLiteral("   "), QStringLiteral("省政府")), QStringLiteral("省政府"));
    EXPECT_EQ(joinPicked(QStringLiteral("市委"), QStringLiteral("省政府")), QStringLiteral("市委、省政府"));
}

// Each form state fixes both captions, whether the boxes are editable and which step the register
// and modify buttons take next; only Browse leaves the form read-only.
TEST(FormState, CaptionsAndFlagsFollowTheState) {
    const struct {
        FormState state;
        const char* registerCaption;
        const char* modifyCaption;
        bool editable;
        RegisterStep registerStep;
        ModifyStep modifyStep;
    } cases[] = {
        {FormState::Browse, "登记文件", "修改补充", false, RegisterStep::Start, ModifyStep::Confirm},
        {FormState::Registering, "保存", "修改补充", true, RegisterStep::Save, ModifyStep::Confirm},
        {FormState::Modifying, "登记文件", "保存", true, RegisterStep::Start, ModifyStep::Save},
    };
    for (const auto& c : cases) {
        const FormLook look = formLook(c.state);
        EXPECT_EQ(look.registerCaption, QString::fromUtf8(c.registerCaption));
        EXPECT_EQ(look.modifyCaption, QString::fromUtf8(c.modifyCaption));
        EXPECT_EQ(look.editable, c.editable);
        EXPECT_EQ(registerStepIn(c.state), c.registerStep);
        EXPECT_EQ(modifyStepIn(c.state), c.modifyStep);
    }
}

// A list row has 18 cells: an empty tick cell first, then the record's fields, with both dates
// written as 年月日 text and month and day without leading zeros; reading the row back must rebuild
// the same row and the same received date.
TEST(IncomingListRow, MapsTheRecordToItsColumnsAndBack) {
    IncomingRecord r;
    r.number = QStringLiteral("CY20120007");
    r.sender = QStringLiteral("省政府、市委");
    r.docNumber = QStringLiteral("省发〔2012〕5号");
    r.title = QStringLiteral("关于'春季'的通知");
    r.issued = QDate(2012, 5, 3);
    r.received = QDate(2012, 11, 30);
    r.secrecy = QStringLiteral("秘密");
    r.grade = QStringLiteral("特急");
    r.copies = QStringLiteral("3");
    r.abstract = QStringLiteral("第一行\n第二行");
    r.proposal = QStringLiteral("拟办");
    r.instructions = QStringLiteral("批示");
    r.attachments = QStringLiteral("a.doc,b.pdf,");
    r.departments = QStringLiteral("办公室");
    r.outcome = QStringLiteral("已办");
    r.kind = QStringLiteral("通知");
    r.pages = QStringLiteral("12");
    const QStringList row = incomingListRow(r);
    ASSERT_EQ(row.size(), 18);
    EXPECT_EQ(row, (QStringList{QString(), r.number, r.sender, r.docNumber, r.title,
                                QStringLiteral("2012年5月3日"), QStringLiteral("2012年11月30日"), r.secrecy,
                                r.grade, r.copies, r.abstract, r.proposal, r.instructions, r.attachments,
                                r.departments, r.outcome, r.kind, r.pages}));
    const IncomingRecord back = recordOfListRow(row);
    EXPECT_EQ(incomingListRow(back), row);
    EXPECT_EQ(back.received, r.received);
}

// Only the handling class shows secrecy, grade and instructions, at 60, 40 and 80 pixels; reading
// and activity give those columns no width and each uses its own abstract caption.
TEST(ClassColumns, HandlingShowsSecrecyGradeAndInstructionsTheOthersHideThem) {
    const ClassColumns handling = classColumns(IncomingClassId::Handling);
    EXPECT_EQ(handling.abstractCaption, QStringLiteral("文件摘要或要求"));
    EXPECT_EQ(handling.secrecyWidth, 60);
    EXPECT_EQ(handling.gradeWidth, 40);
    EXPECT_EQ(handling.instructionsWidth, 80);
    for (const auto& [id, caption] : {std::pair{IncomingClassId::Reading, QStringLiteral("呈报事由")},
                                      {IncomingClassId::Activity, QStringLiteral("活动事由")}}) {
        const ClassColumns c = classColumns(id);
        EXPECT_EQ(c.abstractCaption, caption);
        EXPECT_EQ(c.secrecyWidth + c.gradeWidth + c.instructionsWidth, 0);
    }
}

// The title part carries SQL quotes, yet neither it nor the date's year may reach the statement
// text; the three conditions bind four values against the one chosen table.
TEST(IncomingListStatement, KeepsEveryValueOutOfTheText) {
    IncomingListFilter f;
    f.onlyClass = IncomingClassId::Reading;
    f.titlePart = QStringLiteral("x' or '1'='1");
    f.receivedOn = QDate(2012, 5, 3);
    f.docNumber = QStringLiteral("国发〔2012〕1号");
    const IncomingListStatement s = incomingListStatement(f);
    EXPECT_FALSE(s.sql.contains(QStringLiteral("'1'")));
    EXPECT_FALSE(s.sql.contains(QStringLiteral("2012")));
    EXPECT_EQ(s.values.size(), 4);
    EXPECT_EQ(s.onlyClass, IncomingClassId::Reading);
    EXPECT_TRUE(s.sql.startsWith(QStringLiteral("select * from 传阅文件 ")));

    // Without a class every class table is queried, so the four values repeat once per table: 3 ×
    // 4 = 12.
    f.onlyClass.reset();
    const IncomingListStatement all = incomingListStatement(f);
    EXPECT_EQ(all.values.size(), 12);
    EXPECT_EQ(all.onlyClass, std::nullopt);
}
