// An undo step takes back exactly what its change did and makes it again, for every reach, and keeps no
// more than the change reached.
#include "common/table/undo_step.h"

#include <functional>
#include <gtest/gtest.h>

using namespace common;

namespace {
// Texts, formats, data, lines, a merge across rows 2–3, sizes and header counts: what a step must put back.
TableDocument furnished() {
    // Every cell is labelled, so a misplaced cell changes the bytes. The merge covers rows 2–3 of
    // columns 1–2, straddling the edge of the two header rows.
    TableDocument doc(6, 5);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 5; ++c)
            doc.setText(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
    doc.setBackColor({2, 2, 3, 2}, qRgb(200, 10, 10));
    doc.setAlignment({4, 1, 1, 5}, 5);
    doc.addLines({3, 3, 2, 2}, line_bits::Border);
    doc.setData(5, 4, QByteArray("picture"));
    doc.merge({2, 1, 2, 2});
    doc.setRowHeight(3, 1, 77);
    doc.setColumnWidth(2, 1, 333);
    doc.setHeaderRows(2);
    doc.setHeaderColumns(1);
    return doc;
}

// reach is what the change declares it will touch; the step is built from it before the change
// runs.
struct Case {
    const char* name;
    ChangeReach reach;
    std::function<void(TableDocument&)> change;
};
} // namespace

TEST(UndoStep, UndoAndRedoReturnExactlyForEveryReach) {
    const Case cases[] = {
        {"typing", ChangeReach::cells(cellAt(4, 4)),
         [](TableDocument& d) { d.setText(4, 4, QStringLiteral("新")); }},
        {"clear a block", ChangeReach::cells({1, 1, 4, 3}),
         [](TableDocument& d) {
             d.clear({1, 1, 4, 3});
         }},
        {"lines reach the neighbours", ChangeReach::cells({1, 1, 6, 5}),
         [](TableDocument& d) {
             // The reach here is the whole sheet, wider than the bordered block itself.
             d.removeLines({3, 3, 2, 2}, line_bits::Border);
         }},
        {"merge and split", ChangeReach::cells({2, 1, 4, 3}),
         [](TableDocument& d) {
             // The reach, rows 2–5 of columns 1–3, covers both the block split at 2,1 and the new
             // merge over rows 4–5 of columns 2–3.
             d.split(2, 1);
             d.merge({4, 2, 2, 2});
         }},
        {"picture data", ChangeReach::cells(cellAt(5, 4)), [](TableDocument& d) { d.setData(5, 4, {}); }},
        {"row heights", ChangeReach::cells({2, 1, 3, 1}), [](TableDocument& d) { d.setRowHeight(2, 3, 12); }},
        {"paste past the end grows the table", ChangeReach::cells({5, 4, 4, 4}),
         [](TableDocument& d) {
             TableDocument block(4, 4);
             block.setText(4, 4, QStringLiteral("角"));
             // A 4 x 4 block placed at 5,4 ends at row 8, column 7, beyond the 6 x 5 table, so the
             // paste grows the table and undo must shrink it back.
             d.paste(block, 5, 4, true);
         }},
        {"header counts", ChangeReach::headers(),
         [](TableDocument& d) {
             d.setHeaderRows(0);
             d.setHeaderColumns(3);
         }},
        {"insert rows inside the merge", ChangeReach::insertRows(3, 4),
         [](TableDocument& d) { d.insertRows(3, 4); }},
        {"insert rows at the end", ChangeReach::insertRows(7, 2),
         [](TableDocument& d) { d.insertRows(7, 2); }},
        {"delete rows through the merge and the header", ChangeReach::deleteRows(2, 3),
         [](TableDocument& d) { d.deleteRows(2, 3); }},
        {"delete past the end", ChangeReach::deleteRows(5, 99),
         [](TableDocument& d) { d.deleteRows(5, 99); }},
        {"delete every row", ChangeReach::deleteRows(1, 6), [](TableDocument& d) { d.deleteRows(1, 6); }},
        {"insert columns", ChangeReach::insertColumns(2, 2), [](TableDocument& d) { d.insertColumns(2, 2); }},
        {"delete columns", ChangeReach::deleteColumns(1, 2), [](TableDocument& d) { d.deleteColumns(1, 2); }},
        {"whole", ChangeReach::whole(),
         [](TableDocument& d) {
             // The whole reach covers print settings too, so the title must come back along with
             // the 2 x 2 rebuild.
             PrintSettings p = d.printSettings();
             p.title = QStringLiteral("标题");
             d.setPrintSettings(p);
             d.create(2, 2);
         }},
    };
    for (const Case& c : cases) {
        TableDocument doc = furnished();
        // toBytes serialises the whole document, so equal bytes mean nothing was left out on undo
        // or redo.
        const QByteArray before = doc.toBytes();
        UndoStep step(doc, c.reach);
        c.change(doc);
        const QByteArray after = doc.toBytes();
        // A case that changed nothing would pass trivially, so each case must actually alter the
        // document.
        ASSERT_NE(before, after) << c.name;
        // finish is given the document after the change and returns true only when there is
        // something to take back.
        ASSERT_TRUE(step.finish(doc)) << c.name;
        // Two rounds show that undo and redo can be repeated, each leaving the step ready to go
        // the other way.
        for (int round = 0; round < 2; ++round) {
            step.undo(doc);
            EXPECT_EQ(doc.toBytes(), before) << c.name << " undo " << round;
            step.redo(doc);
            EXPECT_EQ(doc.toBytes(), after) << c.name << " redo " << round;
        }
    }
}

TEST(UndoStep, AChangeThatChangedNothingIsNoStep) {
    // A single document serves all three cases, since none of them changes it.
    TableDocument doc = furnished();
    const Case cases[] = {
        {"same text", ChangeReach::cells(cellAt(1, 1)),
         [](TableDocument& d) { d.setText(1, 1, QStringLiteral("1-1")); }},
        {"rows refused", ChangeReach::insertRows(99, 1), [](TableDocument& d) { d.insertRows(99, 1); }},
        {"nothing", ChangeReach::whole(), [](TableDocument&) {}},
    };
    for (const Case& c : cases) {
        UndoStep step(doc, c.reach);
        // Inserting at row 99 of a 6-row table is refused, so the document stays as it was and
        // finish returns false.
        c.change(doc);
        EXPECT_FALSE(step.finish(doc)) << c.name;
    }
}

// A keystroke in a large table keeps two cells, inserting rows keeps none, deleting rows keeps those rows.
TEST(UndoStep, KeepsWhatTheChangeReachedNotTheDocument) {
    // 20000 rows of 8 texts make the whole document large, and each step's kept bytes are compared
    // against it.
    TableDocument doc(20000, 8);
    for (int r = 1; r <= doc.rowCount(); ++r)
        for (int c = 1; c <= 8; ++c)
            doc.setText(r, c, QStringLiteral("第%1行").arg(r));
    const qsizetype whole = doc.heldBytes();

    UndoStep typing(doc, ChangeReach::cells(cellAt(500, 3)));
    doc.setText(500, 3, QStringLiteral("改"));
    ASSERT_TRUE(typing.finish(doc));
    // One edited cell costs under 4 KiB, however large the table.
    EXPECT_LT(typing.bytes(), 4096);

    UndoStep inserting(doc, ChangeReach::insertRows(10, 5000));
    // Undoing an insert only has to delete the new rows, so 5000 rows cost no more than a
    // keystroke.
    doc.insertRows(10, 5000);
    ASSERT_TRUE(inserting.finish(doc));
    EXPECT_LT(inserting.bytes(), 4096);

    UndoStep deleting(doc, ChangeReach::deleteRows(100, 10));
    doc.deleteRows(100, 10);
    ASSERT_TRUE(deleting.finish(doc));
    // The table now holds 25000 rows, and the 10 deleted ones must cost under a hundredth of the
    // 20000-row size measured earlier.
    EXPECT_LT(deleting.bytes(), whole / 100);
}
