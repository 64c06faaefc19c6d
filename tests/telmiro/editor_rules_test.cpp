/*
 * Checks, without a window, the rules the editor uses: the modified marker on title and pane,
 * status bar widths, alignment buttons, font bits, file kinds, dropped local files, action names,
 * desktop Exec quoting and the left-edge reveal strip. Each test calls the function directly with
 * table-driven or listed cases and compares exact results.
 */
#include "support/qt_printers.h"
#include "telmiro/editor/document_session.h"
#include "telmiro/editor/dropped_files.h"
#include "telmiro/editor/editor_actions.h"
#include "telmiro/editor/editor_titles.h"
#include "telmiro/editor/file_association.h"
#include "telmiro/editor/floating_panels.h"
#include "telmiro/editor/format_rules.h"
#include "telmiro/editor/status_panes.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using namespace telmiro;

// markerChange returns a change only when the title's trailing star disagrees with the flag. The
// change carries the new title and the pane text; matching pairs give nullopt.
TEST(EditorRules, ModifiedMarkerChangesOnlyWhenTitleAndFlagDisagree) {
    const QString plain = fileTitle(QStringLiteral("/t/a.grd"));
    const QString marked = plain + QStringLiteral("*");
    struct Case {
        QString title;
        bool modified;
        std::optional<MarkerChange> expected;
    };
    const Case cases[] = {
        {plain, true, MarkerChange{marked, QStringLiteral("已修改")}},
        {marked, false, MarkerChange{plain, QStringLiteral("未修改")}},
        {marked, true, std::nullopt},
        {plain, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto change = markerChange(c.title, c.modified);
        ASSERT_EQ(change.has_value(), c.expected.has_value()) << c.title.toStdString();
        if (change) {
            EXPECT_EQ(change->title, c.expected->title);
            EXPECT_EQ(change->paneText, c.expected->paneText);
        }
    }
}

TEST(EditorRules, SecondStatusBarWidthsCountFromTheLastPane) {
    // The seven fixed panes sum to 655, so at 1280 the first pane gets 1280 - 655 = 625. At 655 or
    // less it bottoms out at 1, as 454 and 600 show.
    EXPECT_EQ(cellBarWidths(1280), (QList<int>{625, 100, 100, 105, 105, 90, 90, 65}));
    EXPECT_EQ(cellBarWidths(655), (QList<int>{1, 100, 100, 105, 105, 90, 90, 65}));
    EXPECT_EQ(cellBarWidths(454).first(), 1);
    EXPECT_EQ(cellBarWidths(600).first(), 1);
}

// Alignments 1 to 9 read as three rows of three. horizontalAlignment keeps the row, so current 5
// with position 2 gives 6. verticalAlignment keeps the column, so 5 with position 0 gives 2. 0,
// 10, 12 and 14 give nullopt.
TEST(EditorRules, AlignmentButtonsKeepTheOtherDirection) {
    // Left, centre, right keep the row of the 3 × 3 alignments; top, middle, bottom keep the column.
    const int horizontal[9][3] = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {4, 5, 6},
                                  {4, 5, 6}, {7, 8, 9}, {7, 8, 9}, {7, 8, 9}};
    const int vertical[9][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 4, 7}, {2, 5, 8},
                                {3, 6, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    for (int current = 1; current <= 9; ++current)
        for (int position = 0; position < 3; ++position) {
            EXPECT_EQ(horizontalAlignment(current, position), horizontal[current - 1][position]) << current;
            EXPECT_EQ(verticalAlignment(current, position), vertical[current - 1][position]) << current;
        }
    for (int picture : {0, 10, 12, 14}) {
        EXPECT_EQ(horizontalAlignment(picture, 1), std::nullopt);
        EXPECT_EQ(verticalAlignment(picture, 1), std::nullopt);
    }
}

TEST(EditorRules, FontBitIsAddedOrRemoved) {
    // Sets or clears one bit: 6 with bit 1 set gives 7, 7 with bit 2 cleared gives 5, and 4 with
    // bit 2 cleared stays 4.
    EXPECT_EQ(withFontBit(0, 1, true), 1);
    EXPECT_EQ(withFontBit(6, 1, true), 7);
    EXPECT_EQ(withFontBit(7, 2, false), 5);
    EXPECT_EQ(withFontBit(4, 2, false), 4);
}

// Only the exact lowercase .grd or .zdb extension counts. A bare name "grd" and an empty path are
// Other.
TEST(EditorRules, FileKindsCompareTheExtensionExactly) {
    EXPECT_EQ(fileKind(QStringLiteral("/a/表格.grd")), FileKind::Table);
    EXPECT_EQ(fileKind(QStringLiteral("/a/b.GRD")), FileKind::Other);
    EXPECT_EQ(fileKind(QStringLiteral("/a/b.Grd")), FileKind::Other);
    EXPECT_EQ(fileKind(QStringLiteral("/a/b.zdb")), FileKind::Database);
    EXPECT_EQ(fileKind(QStringLiteral("/a/b.ZDB")), FileKind::Other);
    EXPECT_EQ(fileKind(QStringLiteral("/a/grd")), FileKind::Other);
    EXPECT_EQ(fileKind(QString()), FileKind::Other);
}

// The https URL is dropped; local paths keep their order, spaces and non-ASCII characters.
TEST(EditorRules, DropsKeepLocalFilesInOrder) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/x/1.grd")),
                  QUrl(QStringLiteral("https://example.org/2.grd")),
                  QUrl::fromLocalFile(QStringLiteral("/x/文件 3.txt"))});
    EXPECT_EQ(droppedFiles(data), (QStringList{QStringLiteral("/x/1.grd"), QStringLiteral("/x/文件 3.txt")}));
}

// Strips the "&X." prefix and the space after it, so "&1. 50%" becomes "50%". A name without a
// prefix is unchanged.
TEST(EditorRules, ItemNamesDropTheMnemonicPrefix) {
    EXPECT_EQ(EditorActions::nameOf(QStringLiteral("&N.新建")), QStringLiteral("新建"));
    EXPECT_EQ(EditorActions::nameOf(QStringLiteral("&1. 50%")), QStringLiteral("50%"));
    EXPECT_EQ(EditorActions::nameOf(QStringLiteral("&3.→↓横纵累加计算")), QStringLiteral("→↓横纵累加计算"));
    EXPECT_EQ(EditorActions::nameOf(QStringLiteral("恢复")), QStringLiteral("恢复"));
}

TEST(EditorRules, DesktopExecLineQuotesTheProgram) {
    EXPECT_EQ(desktopExecLine(QStringLiteral("/opt/telmiro/telmiro")),
              QStringLiteral("\"/opt/telmiro/telmiro\" %f"));
    EXPECT_EQ(desktopExecLine(QStringLiteral("/home/a b/$x\"y\\z`100%/telmiro")),
              QStringLiteral("\"/home/a b/\\$x\\\"y\\\\z\\`100%%/telmiro\" %f"));
}

// The strip runs from x = left + 1 to left + 6, that is 101 to 106 here, and from y = top + 1 to
// the bottom row, 51 to 649. The edge column and the top row are outside.
TEST(EditorRules, RevealStripIsTheSevenPixelsInsideTheLeftEdge) {
    const QRect window(100, 50, 800, 600); // x 100..899, y 50..649
    EXPECT_FALSE(inRevealStrip({100, 300}, window));
    EXPECT_TRUE(inRevealStrip({101, 300}, window));
    EXPECT_TRUE(inRevealStrip({106, 300}, window));
    EXPECT_FALSE(inRevealStrip({107, 300}, window));
    EXPECT_FALSE(inRevealStrip({103, 50}, window));
    EXPECT_TRUE(inRevealStrip({103, 51}, window));
    EXPECT_TRUE(inRevealStrip({103, 649}, window));
    EXPECT_FALSE(inRevealStrip({103, 650}, window));
}
