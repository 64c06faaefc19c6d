// Filling from table rows, the fixed sender, moving between envelopes and the designer's layout operations.
#include "envelope_fixture.h"

#include "telmiro/envelope/envelope_fill.h"
#include "telmiro/envelope/envelope_printing.h"
#include "telmiro/envelope/layout_operations.h"

#include <climits>

using namespace telmiro;
using namespace envelope_testing;

namespace {

// The first six texts of a layout are the six postcode boxes, as rowTexts builds them.
QStringList postcodeTexts(const EnvelopeLayout& layout) {
    return texts(layout).mid(0, 6);
}

QList<int> lefts(const EnvelopeLayout& layout) {
    QList<int> all;
    for (int k = 1; k <= 6; ++k)
        all << layout[postcodeBox(k)].left;
    return all;
}

// Six characters fill the six boxes; five leave the last box empty; a seventh is dropped; an empty
// cell empties all six.
TEST(EnvelopeFill, PostcodeDigitsAreTheFirstSixBytesOfColumnOne) {
    const struct {
        QString cell;
        QStringList digits;
    } cases[] = {
        {QStringLiteral("100080"), {"1", "0", "0", "0", "8", "0"}},
        {QStringLiteral("10008"), {"1", "0", "0", "0", "8", ""}},
        {QStringLiteral("1000801"), {"1", "0", "0", "0", "8", "0"}},
        {QString(), {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        common::TableDocument table = sampleTable(1);
        table.setText(1, 1, c.cell);
        EnvelopeLayout layout = initialLayout();
        EnvelopeState state;
        fillEnvelopeFromRow(layout, state, table, 1, QStringLiteral("1"));
        EXPECT_EQ(postcodeTexts(layout), c.digits) << c.cell.toStdString();
    }
}

TEST(EnvelopeFill, RowFillsAllThirteenFieldsAndOutsideTheTableEmptiesThem) {
    const common::TableDocument table = sampleTable();
    EnvelopeLayout layout = initialLayout();
    EnvelopeState state;
    fillEnvelopeFromRow(layout, state, table, 4, QStringLiteral("1"));
    EXPECT_EQ(texts(layout), rowTexts(4));
    // Row kRows + 1 lies outside the table, so all thirteen fields come out empty.
    fillEnvelopeFromRow(layout, state, table, kRows + 1, QStringLiteral("1"));
    EXPECT_EQ(texts(layout), QStringList(13, QString()));
}

// With fixedSender set, columns 6 to 8 come from typed row 3 while the rest comes from row 7, and
// the parsed row is kept in state.
TEST(EnvelopeFill, FixedSenderTakesColumnsSixToEightFromTheTypedRow) {
    const common::TableDocument table = sampleTable();
    EnvelopeLayout layout = initialLayout();
    EnvelopeState state;
    state.fixedSender = true;
    fillEnvelopeFromRow(layout, state, table, 7, QStringLiteral("3"));
    EXPECT_EQ(texts(layout), rowTexts(7, 3));
    EXPECT_EQ(state.fixedSenderRow, 3);
    // Text that is no number fixes row 0: the sender fields come out empty.
    fillEnvelopeFromRow(layout, state, table, 7, QStringLiteral("三"));
    EXPECT_EQ(state.fixedSenderRow, 0);
    // The last three texts, from index 10, are the sender fields.
    EXPECT_EQ(texts(layout).mid(10), QStringList(3, QString()));
}

// The answer is read as a row: "0", "9" (past the 8 rows) and a cancel all fix row 1, "2.9"
// truncates to 2, and the sender postcode then comes from column 8 of that row.
TEST(EnvelopeFill, SenderByMenuFixesRowOneForZeroTooLargeOrCancelled) {
    const common::TableDocument table = sampleTable();
    const struct {
        std::optional<QString> answer;
        int row;
    } cases[] = {{QStringLiteral("0"), 1}, {QStringLiteral("9"), 1}, {std::nullopt, 1},
                 {QStringLiteral("5"), 5}, {QStringLiteral("8"), 8}, {QStringLiteral("2.9"), 2}};
    for (const auto& c : cases) {
        EnvelopeLayout layout = initialLayout();
        EnvelopeState state;
        EXPECT_EQ(fixSenderByMenu(layout, state, table, c.answer), c.row)
            << c.answer.value_or("-").toStdString();
        EXPECT_TRUE(state.fixedSender);
        EXPECT_EQ(state.fixedSenderRow, c.row);
        EXPECT_EQ(layout[Field::SenderPostcode].text, cellText(c.row, 8));
    }
}

// Ticking fixes sender row 6; unticking keeps the texts as they are, and only the next fill takes
// the sender from the envelope's own row again.
TEST(EnvelopeFill, SenderByBoxFollowsTheTickAndClearingKeepsTheTexts) {
    const common::TableDocument table = sampleTable();
    EnvelopeLayout layout = initialLayout();
    EnvelopeState state;
    fillEnvelopeFromRow(layout, state, table, 2, QStringLiteral("1"));
    fixSenderByBox(layout, state, table, true, QStringLiteral("6"));
    EXPECT_TRUE(state.fixedSender);
    EXPECT_EQ(texts(layout), rowTexts(2, 6));
    fixSenderByBox(layout, state, table, false, QStringLiteral("6"));
    EXPECT_FALSE(state.fixedSender);
    EXPECT_EQ(texts(layout), rowTexts(2, 6));
    fillEnvelopeFromRow(layout, state, table, 2, QStringLiteral("6"));
    EXPECT_EQ(texts(layout), rowTexts(2));
}

// Previous at row 1 stays on row 1 and next at kRows stays on kRows, both refilling the fields; a
// current row of kRows + 5 is pulled back to kRows, not to kRows + 4.
TEST(EnvelopeFill, PreviousAndNextStayInsideTheTable) {
    const common::TableDocument table = sampleTable();
    EnvelopeLayout layout = initialLayout();
    EnvelopeState state;
    state.currentRow = 1;
    previousEnvelope(layout, state, table, QStringLiteral("1"));
    EXPECT_EQ(state.currentRow, 1);
    EXPECT_EQ(texts(layout), rowTexts(1));
    nextEnvelope(layout, state, table, QStringLiteral("1"));
    EXPECT_EQ(state.currentRow, 2);
    state.currentRow = kRows;
    nextEnvelope(layout, state, table, QStringLiteral("1"));
    EXPECT_EQ(state.currentRow, kRows);
    EXPECT_EQ(texts(layout), rowTexts(kRows));
    state.currentRow = kRows + 5;
    previousEnvelope(layout, state, table, QStringLiteral("1"));
    EXPECT_EQ(state.currentRow, kRows);
}

TEST(LayoutOperations, PostcodeSpacing) {
    EnvelopeLayout layout = initialLayout();
    spacePostcodesEvenly(layout);
    // Even spacing from 44 to 260 steps by (260 − 44) / 5 = 43.2 and truncates: 87.2 to 87, 130.4
    // to 130, 173.6 to 173, 216.8 to 216.
    EXPECT_EQ(lefts(layout), (QList<int>{44, 87, 130, 173, 216, 260}));

    layout[Field::Post2].left = 90;
    spacePostcodesByFirstPair(layout);
    // The first pair's gap, 90 − 44 = 46, is repeated from box 1: 44, 90, 136, 182, 228, 274.
    EXPECT_EQ(lefts(layout), (QList<int>{44, 90, 136, 182, 228, 274}));

    layout[Field::Post6].left = 45;
    spacePostcodesEvenly(layout); // (45 − 44) / 5 = 0.2: every box truncates to 44 but the last
    EXPECT_EQ(lefts(layout), (QList<int>{44, 44, 44, 44, 44, 45}));
}

// Post2 to Post6 take Post1's top; Address2 takes Address1's left and SenderDetails takes
// SenderAddress's left; Name keeps its initial 304.
TEST(LayoutOperations, AlignmentCommands) {
    EnvelopeLayout layout = initialLayout();
    layout[Field::Post1].top = 70;
    layout[Field::Address1].left = 120;
    layout[Field::SenderAddress].left = 30;
    alignPostcodeTops(layout);
    alignAddressLefts(layout);
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(layout[postcodeBox(k)].top, 70);
    EXPECT_EQ(layout[Field::Address2].left, 120);
    EXPECT_EQ(layout[Field::SenderDetails].left, 30);
    EXPECT_EQ(layout[Field::Name].left, 304);
}

// The handle sits at left + width − 2, so a handle at x gives width x − left + 2; with no
// selection nothing changes.
TEST(LayoutOperations, ResizeToTheHandleCarriesThePostcodesAlongOnlyFromTheFirst) {
    EnvelopeLayout layout = initialLayout();
    const EnvelopeLayout before = layout;
    resizeToHandle(layout, std::nullopt, {500, 500});
    EXPECT_EQ(layout[Field::Post1].width, before[Field::Post1].width);

    // Resizing Post1 to 40 × 40 resizes all six boxes to the same size.
    resizeToHandle(layout, Field::Post1, {44 + 40 - 2, 60 + 40 - 2});
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(layout[postcodeBox(k)].width, 40) << k;
        EXPECT_EQ(layout[postcodeBox(k)].height, 40) << k;
    }
    // Post3 at left 130 takes width 20 alone, and Post4 keeps 40.
    resizeToHandle(layout, Field::Post3, {130 + 20 - 2, 60 + 30 - 2});
    EXPECT_EQ(layout[Field::Post3].width, 20);
    EXPECT_EQ(layout[Field::Post4].width, 40);
    // A handle left of the field gives a negative width, as the rule says.
    resizeToHandle(layout, Field::Name, {300, 190});
    EXPECT_EQ(layout[Field::Name].width, -2);
    EXPECT_EQ(layout[Field::Name].left, 304);
    // Address1 at (104, 101), 528 wide and 40 high, has its handle at (630, 139).
    EXPECT_EQ(handlePosition(layout[Field::Address1]), QPoint(104 + 528 - 2, 101 + 40 - 2));
}

// An empty text leaves the value; "abc" reads as 0; "-12.7" truncates toward zero to −12; with no
// selected field no width becomes 77.
TEST(LayoutOperations, TypedGeometryNeedsASelectionAndText) {
    EnvelopeLayout layout = initialLayout();
    setFieldGeometry(layout, Field::Address1, Geometry::Height, QStringLiteral("50"));
    EXPECT_EQ(layout[Field::Address1].height, 50);
    setFieldGeometry(layout, Field::Address1, Geometry::Height, QString());
    EXPECT_EQ(layout[Field::Address1].height, 50);
    setFieldGeometry(layout, Field::Address1, Geometry::Left, QStringLiteral("abc"));
    EXPECT_EQ(layout[Field::Address1].left, 0);
    setFieldGeometry(layout, Field::Address1, Geometry::Top, QStringLiteral("-12.7"));
    EXPECT_EQ(layout[Field::Address1].top, -12);
    setFieldGeometry(layout, std::nullopt, Geometry::Width, QStringLiteral("77"));
    for (const EnvelopeField& f : layout.fields)
        EXPECT_NE(f.width, 77);
}

TEST(LayoutOperations, FontGoesToAllPostcodesOrToOneField) {
    EnvelopeLayout layout = initialLayout();
    QFont chosen(QStringLiteral("宋体"), 12);
    chosen.setItalic(true);
    // A font chosen on any postcode box, here Post4, goes with its colour to all six boxes.
    applyFont(layout, Field::Post4, chosen, Qt::blue);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(layout[postcodeBox(k)].font,
                  (FieldFont{QStringLiteral("宋体"), 12, false, true, false, false}));
        EXPECT_EQ(layout[postcodeBox(k)].color, QColor(Qt::blue));
    }
    chosen.setBold(true);
    // On any other field the font and colour reach only that field, and Address1 keeps its initial
    // font and black.
    applyFont(layout, Field::Address2, chosen, Qt::red);
    EXPECT_TRUE(layout[Field::Address2].font.bold);
    EXPECT_EQ(layout[Field::Address2].color, QColor(Qt::red));
    EXPECT_EQ(layout[Field::Address1].font, initialLayout()[Field::Address1].font);
    EXPECT_EQ(layout[Field::Address1].color, QColor(Qt::black));
}

// targetText gives a label for a postcode box and nothing for Name; raisedLabel maps Post5 to
// Post1, gives nothing for Post6 and returns Phone itself.
TEST(LayoutOperations, TargetAndRaisedLabel) {
    EXPECT_EQ(targetText(Field::Post3), QStringLiteral("邮编3"));
    EXPECT_EQ(targetText(Field::Name), std::nullopt);
    EXPECT_EQ(raisedLabel(Field::Post5), Field::Post1);
    EXPECT_EQ(raisedLabel(Field::Post6), std::nullopt);
    EXPECT_EQ(raisedLabel(Field::Phone), Field::Phone);
}

// 100 gives 265 and 60 gives 159; −10 gives −26, so the result truncates toward zero; the extremes
// are clamped to ±100000.
TEST(EnvelopePrinting, OneSinglePrecisionFactorKeptInsideAPage) {
    const struct {
        int pixels;
        int units;
    } cases[] = {{100, 265}, {60, 159},         {0, 0},
                 {-10, -26}, {INT_MAX, 100000}, {INT_MIN, -100000}}; // a crafted template cannot wrap around
    for (const auto& c : cases)
        EXPECT_EQ(toPrinterUnits(c.pixels), c.units) << c.pixels;
}

} // namespace
