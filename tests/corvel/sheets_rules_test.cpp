// The rules of processing sheets without windows: fonts, cell maps, the sheet of each row, search patterns.
#include "sheets_fixture.h"

#include "corvel/sheets/incoming_sheets.h"
#include "corvel/sheets/sheet_lookup.h"
#include "corvel/sheets/sheet_printing.h"

using namespace corvel;
using namespace corvel_testing;

namespace {

// Returns the first write aimed at the cell, or null. The pointer points into fill, so with a
// temporary fill it must be used within the same full expression, as the tests below do.
const CellWrite* writeAt(const SheetFill& fill, int row, int column) {
    for (const CellWrite& w : fill)
        if (w.row == row && w.column == column)
            return &w;
    return nullptr;
}

// Title font 黑体 at 18 and body font 仿宋_GB2312 at 12, with the number flag on unless asked
// otherwise.
SheetFonts fonts(bool printNumber = true) {
    return {QStringLiteral("黑体"), 18, QStringLiteral("仿宋_GB2312"), 12, printNumber};
}

} // namespace

// Each setting size gains 40: a title size of 18 becomes 58, and a body size of 12 becomes 52.
TEST(SheetRules, FontSizesOfTheSettingsCountFromFourMillimetres) {
    EXPECT_EQ(sheetTitleFont(fonts()), (SheetFont{QStringLiteral("黑体"), 58}));
    EXPECT_EQ(sheetBodyFont(fonts()), (SheetFont{QStringLiteral("仿宋_GB2312"), 52}));
}

TEST(SheetRules, AMissingBodyRowGivesTheBodyTheTitleFont) {
    SheetsFixture t;
    // Without the 正文 row in 设置, the body font falls back to the title settings once reloaded.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("delete from 设置 where 项目='正文'")));
    t.reloadSettings();
    const SheetFill fill = printedSheetFill(IncomingSheet::Handling, sampleRecord(QStringLiteral("20260001")),
                                            t.state.sheetFonts, t.state.unitName);
    // The handling printed fill has 13 writes: the title cell plus twelve boxes, from sender
    // through departments and outcome.
    ASSERT_EQ(fill.size(), 13u);
    for (const CellWrite& w : fill) {
        // Row 1 is the title cell, which carries no font of its own.
        if (w.row == 1)
            continue;
        ASSERT_TRUE(w.font) << w.row << "," << w.column;
        EXPECT_EQ(*w.font, (SheetFont{QStringLiteral("黑体"), 58}));
    }
}

TEST(SheetRules, TheTitleCellKeepsTheTemplatesFontAndEveryOtherCellGetsItsFont) {
    const IncomingRecord r = sampleRecord(QStringLiteral("CY20260001"));
    for (IncomingSheet sheet :
         {IncomingSheet::Simple, IncomingSheet::Handling, IncomingSheet::Reading, IncomingSheet::Activity}) {
        // Printed and found fills follow the same font rule on every layout.
        for (const SheetFill& fill : {printedSheetFill(sheet, r, fonts(), QStringLiteral("某局")),
                                      foundSheetFill(sheet, r, fonts(), QStringLiteral("某局"))}) {
            SCOPED_TRACE(int(sheet));
            ASSERT_FALSE(fill.empty());
            // The title write always comes first and joins the unit name to the layout's title.
            EXPECT_EQ(fill.front(),
                      (CellWrite{1, 1, QStringLiteral("某局") + incomingSheetTemplate(sheet).title}));
            for (const CellWrite& w : fill) {
                SCOPED_TRACE(QStringLiteral("(%1,%2)").arg(w.row).arg(w.column).toStdString());
                // No font means the template's formatting stays, as in the title cell and the
                // number cell (2,7). Cell (3,7) takes the title font, and every other cell takes
                // the body font.
                if (w.row == 1 || (w.row == 2 && w.column == 7))
                    EXPECT_FALSE(w.font);
                else if (w.row == 3 && w.column == 7)
                    EXPECT_EQ(w.font, sheetTitleFont(fonts()));
                else
                    EXPECT_EQ(w.font, sheetBodyFont(fonts()));
            }
        }
    }
}

TEST(SheetRules, TheHandlingRecordNamesTheDepartmentsOnlyWhenThereAreAny) {
    const struct {
        QString departments;
        QString expected;
    } cases[] = {
        {QStringLiteral("办公室"), QStringLiteral("    承办部门：办公室\r\n    已按要求办结")},
        {QStringLiteral("   "), QStringLiteral("    已按要求办结")},
        {QString(), QStringLiteral("    已按要求办结")},
    };
    for (const auto& c : cases) {
        IncomingRecord r = sampleRecord(QStringLiteral("20260001"));
        r.departments = c.departments;
        const SheetFill fill = printedSheetFill(IncomingSheet::Handling, r, fonts(), QString());
        ASSERT_TRUE(writeAt(fill, 19, 2));
        EXPECT_EQ(writeAt(fill, 19, 2)->text, c.expected);
    }
}

// The sender gets three leading spaces and each large text box four, on both the handling and
// reading layouts.
TEST(SheetRules, LargeBoxesAreIndentedAndTheSenderByThreeSpaces) {
    const IncomingRecord r = sampleRecord(QStringLiteral("20260001"));
    const SheetFill handling = printedSheetFill(IncomingSheet::Handling, r, fonts(), QString());
    EXPECT_EQ(writeAt(handling, 4, 1)->text, QStringLiteral("   省政府办公厅"));
    EXPECT_EQ(writeAt(handling, 7, 2)->text, QStringLiteral("    请各单位认真贯彻落实"));
    EXPECT_EQ(writeAt(handling, 11, 2)->text, QStringLiteral("    拟请王主任阅示"));
    EXPECT_EQ(writeAt(handling, 14, 2)->text, QStringLiteral("    同意请办公室办理"));
    const SheetFill reading = printedSheetFill(IncomingSheet::Reading, r, fonts(), QString());
    EXPECT_EQ(writeAt(reading, 5, 2)->text, QStringLiteral("    请各单位认真贯彻落实"));
    EXPECT_EQ(writeAt(reading, 9, 2)->text, QStringLiteral("    拟请王主任阅示"));
}

TEST(SheetRules, TheNumberFlagDecidesWhetherTheNumberCellIsWritten) {
    const IncomingRecord r = sampleRecord(QStringLiteral("HD20260003"));
    const SheetFill with = printedSheetFill(IncomingSheet::Activity, r, fonts(true), QString());
    ASSERT_TRUE(writeAt(with, 2, 7));
    EXPECT_EQ(writeAt(with, 2, 7)->text, QStringLiteral("编号：HD20260003"));
    // With printNumber false there is no write at (2,7) at all, not even an empty one.
    EXPECT_FALSE(writeAt(printedSheetFill(IncomingSheet::Activity, r, fonts(false), QString()), 2, 7));
}

TEST(SheetRules, FoundSheetsShowTheLeadersInstructions) {
    const IncomingRecord r = sampleRecord(QStringLiteral("20260001"));
    // Found and printed fills differ only where the leader's answer goes. On the simple layout,
    // box 8 holds the instructions instead of the abstract, and boxes 9 and 10 add the departments
    // and outcome. Reading and activity gain the indented instructions at (16,2). Handling is
    // identical.
    const SheetFill simple = foundSheetFill(IncomingSheet::Simple, r, fonts(), QString());
    EXPECT_EQ(writeAt(simple, 8, 2)->text, r.instructions);
    EXPECT_EQ(writeAt(simple, 9, 2)->text, r.departments);
    EXPECT_EQ(writeAt(simple, 10, 2)->text, r.outcome);
    EXPECT_EQ(writeAt(printedSheetFill(IncomingSheet::Simple, r, fonts(), QString()), 8, 2)->text,
              r.abstract);
    EXPECT_FALSE(writeAt(printedSheetFill(IncomingSheet::Simple, r, fonts(), QString()), 9, 2));
    for (IncomingSheet sheet : {IncomingSheet::Reading, IncomingSheet::Activity}) {
        EXPECT_EQ(writeAt(foundSheetFill(sheet, r, fonts(), QString()), 16, 2)->text,
                  QStringLiteral("    同意请办公室办理"));
        EXPECT_FALSE(writeAt(printedSheetFill(sheet, r, fonts(), QString()), 16, 2));
    }
    EXPECT_EQ(foundSheetFill(IncomingSheet::Handling, r, fonts(), QString()),
              printedSheetFill(IncomingSheet::Handling, r, fonts(), QString()));
}

// The number's prefix chooses the class: HD gives activity, CY gives reading, and anything else,
// even a lower-case c, gives handling with table 承办文件.
TEST(SheetRules, EachRowGetsTheSheetAndTableOfItsOwnClass) {
    const QStringList numbers{QStringLiteral("HD20260001"), QStringLiteral("20260001"),
                              QStringLiteral("CY20260001"), QStringLiteral("c20260001")};
    std::vector<QStringList> rows;
    for (const QString& n : numbers)
        rows.push_back(incomingListRow(sampleRecord(n)));

    const std::vector<SheetJob> enhanced = sheetJobs(rows, TemplateChoice::Enhanced);
    ASSERT_EQ(enhanced.size(), 4u);
    const std::pair<IncomingSheet, const char*> expected[] = {{IncomingSheet::Activity, "活动文件"},
                                                              {IncomingSheet::Handling, "承办文件"},
                                                              {IncomingSheet::Reading, "传阅文件"},
                                                              {IncomingSheet::Handling, "承办文件"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(enhanced[i].record.number, numbers[i]);
        EXPECT_EQ(enhanced[i].sheet, expected[i].first);
        EXPECT_EQ(enhanced[i].table, QString::fromUtf8(expected[i].second));
    }
    // The simple choice puts every row on the simple sheet but still records it in its class
    // table.
    const std::vector<SheetJob> simple = sheetJobs(rows, TemplateChoice::Simple);
    ASSERT_EQ(simple.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(simple[i].sheet, IncomingSheet::Simple);
        EXPECT_EQ(simple[i].table, QString::fromUtf8(expected[i].second));
    }
    // The Other choice yields no jobs.
    EXPECT_TRUE(sheetJobs(rows, TemplateChoice::Other).empty());
}

TEST(SheetRules, SearchPatternsTurnSpacesIntoWildcards) {
    // The text is wrapped in % and each space becomes %, so CY 03 matches any number with CY
    // before 03. Quotes pass unchanged, and empty text gives %%, which matches any number.
    EXPECT_EQ(sheetNumberPattern(QStringLiteral("2026")), QStringLiteral("%2026%"));
    EXPECT_EQ(sheetNumberPattern(QStringLiteral("CY 03")), QStringLiteral("%CY%03%"));
    EXPECT_EQ(sheetNumberPattern(QStringLiteral("O'Neil")), QStringLiteral("%O'Neil%"));
    EXPECT_EQ(sheetNumberPattern(QString()), QStringLiteral("%%"));
}

TEST(SheetRules, TheResultListAlwaysHoldsElevenRows) {
    // Rows are numbered from 1 and padded with pairs of empty strings up to eleven; a longer list
    // is cut to its first eleven.
    const std::vector<QStringList> few = lookupRows({QStringLiteral("20260001"), QStringLiteral("20260002")});
    ASSERT_EQ(few.size(), 11u);
    EXPECT_EQ(few[1], (QStringList{QStringLiteral("2"), QStringLiteral("20260002")}));
    EXPECT_EQ(few[2], (QStringList{QString(), QString()}));
    QStringList fifteen;
    for (int i = 1; i <= 15; ++i)
        fifteen << QStringLiteral("2026%1").arg(i, 4, 10, QLatin1Char('0'));
    const std::vector<QStringList> many = lookupRows(fifteen);
    ASSERT_EQ(many.size(), 11u);
    EXPECT_EQ(many.back(), (QStringList{QStringLiteral("11"), QStringLiteral("20260011")}));
}

TEST(SheetRules, FillingWritesFontsAndTextsAndCommits) {
    common::TableDocument sheet = shippedTemplate(QStringLiteral("swcl.grd"));
    int commits = 0;
    const common::CommitSubscription counting = sheet.subscribe([&] { ++commits; });
    // Two writes: the first with a font, the second text only.
    applySheetFill(sheet, {{2, 2, QStringLiteral("20260001"), SheetFont{QStringLiteral("楷体_GB2312"), 55}},
                           {1, 1, QStringLiteral("某局文件阅处单")}});
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("20260001"));
    EXPECT_EQ(sheet.format(2, 2).fontName, QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(sheet.format(2, 2).fontSize, 55);
    // A write without a font leaves the template's format of that cell untouched.
    EXPECT_EQ(sheet.format(1, 1), shippedTemplate(QStringLiteral("swcl.grd")).format(1, 1));
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("某局文件阅处单"));
    // The whole fill commits once, not once per write.
    EXPECT_EQ(commits, 1);
}
