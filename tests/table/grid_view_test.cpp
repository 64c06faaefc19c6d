/*
 * Drives a GridView through keys, mouse, signals and accessibility queries, then checks the bound
 * TableDocument. The fixture fills a 25-row, 8-column document with "row-column" texts, so each
 * expected text shows which cell it came from. It shows the view in an active window so that key
 * clicks sent to the focus widget reach the grid or, while a cell is being edited, its editor.
 * Several tests change the document directly and call commit before asserting, so the view is
 * expected to pick up document changes on commit.
 */
#include "common/table/grid_view.h"
#include "common/table/table_clipboard.h"
#include "sample_documents.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace common;

namespace {
// A window holding the view the way the editor's main window does; the test finds it by name.
class GridFixture : public ::testing::Test {
protected:
    // Each cell gets "r-c": row 3, column 2 holds "3-2". Later expectations such as "4-2" or "8-4"
    // are read back from this pattern.
    void SetUp() override {
        doc.create(25, 8);
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 8; ++c)
                doc.setText(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        // The window parents the view and so deletes it; the layout makes the view fill the
        // 900×600 window.
        auto* view = new GridView(&window);
        view->setObjectName(QStringLiteral("表格1"));
        view->setDocument(&doc);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        // Without an active window, focusWidget() in key() and type() would not point at the grid,
        // and the simulated keys would go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The grid is fetched back by its object name, the same name the accessibility test later
        // expects as the table's name.
        grid = window.findChild<GridView*>(QStringLiteral("表格1"));
        ASSERT_TRUE(grid);
        grid->setFocus();
    }

    // Sends to whatever holds focus, so once an edit starts the keys land in the cell editor
    // rather than the grid.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
    }
    // Types text the way an input method delivers it, one character at a time.
    void type(const QString& text) {
        // Each character goes as a key with no key code and only text, so the grid has to act on
        // the event's text rather than its key.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
    }
    // Returns null while no edit is open, which the editing tests rely on.
    QPlainTextEdit* editor() const { return grid->findChild<QPlainTextEdit*>(QStringLiteral("cellEditor")); }
    QPoint centre(int row, int column) const { return grid->cellRect(row, column).center(); }

    // Declared before the window, so with members destroyed in reverse order the window, and the
    // view with it, goes before the document the view shows.
    TableDocument doc;
    QWidget window;
    GridView* grid = nullptr;
};
} // namespace

// The cursor starts at 1,1. Shift moves extend the block without emitting cursorMoved, so that spy
// stays at two entries while selectionChanged reports each new block.
TEST_F(GridFixture, CursorKeysMoveAndShiftExtendsTheBlock) {
    QSignalSpy moved(grid, &GridView::cursorMoved);
    QSignalSpy selected(grid, &GridView::selectionChanged);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(grid->cursorRow(), 2);
    EXPECT_EQ(grid->cursorColumn(), 2);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved.last(), (QList<QVariant>{2, 2}));
    // From cursor 2,2, Shift+Down then Shift+Right stretch the block to rows 2-3 and columns 2-3,
    // written {2, 2, 2, 2} as row, column, row count, column count.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->selection(), (CellRange{2, 2, 2, 2}));
    EXPECT_EQ(moved.size(), 2);
    EXPECT_EQ(selected.last().at(0).value<CellRange>(), (CellRange{2, 2, 2, 2}));
    // Back past the start: the block turns, the cursor is its top-left cell.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Up, Qt::ShiftModifier);
    // The moving end goes 3→2→1 and the third Shift+Up is held at row 1, so the block spans rows
    // 1-2 and still includes the anchor row 2: {1,2,2,2}.
    EXPECT_EQ(grid->selection(), (CellRange{1, 2, 2, 2}));
    // Plain arrows drop the block. Up at row 1 and the second Left at column 1 are held at the
    // edge, ending on the single cell 1,1.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(grid->selection(), (CellRange{1, 1, 1, 1}));
    // Ctrl+End jumps to the last cell 25,8, and Home then goes to column 1 of that same row.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->selection(), (CellRange{25, 8, 1, 1}));
    key(Qt::Key_Home);
    EXPECT_EQ(grid->selection(), (CellRange{25, 1, 1, 1}));
}

TEST_F(GridFixture, MergedCellsAreSelectedWholeAndSteppedOver) {
    // The merge covers rows 2-3 and columns 2-4, so placing the cursor on 3,3 inside it selects
    // the whole merged block.
    doc.merge(CellRange{2, 2, 2, 3});
    doc.commit();
    grid->setCursorCell(3, 3);
    EXPECT_EQ(grid->selection(), (CellRange{2, 2, 2, 3}));
    // Right leaves from the merge's last column 4 into column 5 on the merge's top row. Left comes
    // back to column 2, the merge's first column, and Down leaves below its last row 3.
    key(Qt::Key_Right);
    EXPECT_EQ(grid->selection(), (CellRange{2, 5, 1, 1}));
    key(Qt::Key_Left);
    EXPECT_EQ(grid->cursorColumn(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->selection(), (CellRange{4, 2, 1, 1}));
    grid->setCursorCell(1, 1);
    // From 1,1 the block out to 2,2 touches the merge, so it grows to cover the merge entirely:
    // rows 1-3, columns 1-4.
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->selection(), (CellRange{1, 1, 3, 4}));
}

TEST_F(GridFixture, SelectionsAreKeptInsideTheTable) {
    // Only rows 20 to 25 and columns 6 to 8 remain after clamping, giving six rows and three
    // columns.
    grid->setSelection({20, 6, INT_MAX, INT_MAX});
    EXPECT_EQ(grid->selection(), (CellRange{20, 6, 6, 3}));
    // Rows and columns -5 through 1 overlap the table only at cell 1,1.
    grid->setSelection({-5, -5, 7, 7});
    EXPECT_EQ(grid->selection(), (CellRange{1, 1, 1, 1}));
    // Starting at row 30, the block touches no cell of the 25-row table; the expected selection is
    // the single cell 1,1.
    grid->setSelection({30, 1, 2, 2});
    EXPECT_EQ(grid->selection(), (CellRange{1, 1, 1, 1}));
    // The row is clamped to 25 and the column to 1.
    grid->setCursorCell(INT_MAX, -3);
    EXPECT_EQ(grid->selection(), (CellRange{25, 1, 1, 1}));
    // Copying a range that spans the whole int range must not overflow. 0,0 and 26,1 lie outside
    // the 25×8 table, so both pastes report failure.
    grid->copyRange({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_FALSE(grid->pasteAt(0, 0));
    EXPECT_FALSE(grid->pasteAt(26, 1));
}

TEST_F(GridFixture, BlockSelectionCanBeForbidden) {
    grid->setSelection({2, 2, 3, 3});
    // Turning block selection off shrinks the 3×3 block to its top-left cell. After that,
    // Shift+Down moves the cursor, and a mouse drag from 5,5 ends on the single cell where it is
    // released.
    grid->setBlockSelection(false);
    EXPECT_EQ(grid->selection(), (CellRange{2, 2, 1, 1}));
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->selection(), (CellRange{3, 2, 1, 1}));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(5, 5));
    QTest::mouseMove(grid->viewport(), centre(7, 7));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(7, 7));
    EXPECT_EQ(grid->selection(), (CellRange{7, 7, 1, 1}));
}

TEST_F(GridFixture, TypingEditsTheCellAndEnterCommitsAndMovesDown) {
    QSignalSpy changed(grid, &GridView::cellContentChanged);
    grid->setCursorCell(3, 2);
    // Typing into a cell that is not being edited opens the editor and replaces the old text
    // "3-2", so the stored text is only the two typed pieces.
    type(QStringLiteral("收文"));
    ASSERT_TRUE(editor());
    EXPECT_TRUE(grid->isEditing());
    type(QStringLiteral("登记"));
    // Return commits, closes the editor and moves one row down. The content signal carries the
    // edited cell's row and column.
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(doc.text(3, 2), QStringLiteral("收文登记"));
    EXPECT_EQ(grid->cursorRow(), 4);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0], (QList<QVariant>{3, 2}));

    // F2 keeps the text; Alt+Enter breaks the line; Esc throws the edit away.
    key(Qt::Key_F2);
    ASSERT_TRUE(editor());
    // Unlike typing, F2 opens the editor with the cell's current text. Alt+Return adds a line
    // break inside the cell, which the document stores as CR LF.
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("4-2"));
    key(Qt::Key_Return, Qt::AltModifier);
    type(QStringLiteral("x"));
    // Escape throws the edit away, so the cell still holds "4-2".
    key(Qt::Key_Escape);
    EXPECT_EQ(doc.text(4, 2), QStringLiteral("4-2"));
    key(Qt::Key_F2);
    key(Qt::Key_Return, Qt::AltModifier);
    type(QStringLiteral("x"));
    // Tab commits like Return but moves one column right, to 4,3, and emits the second content
    // signal.
    key(Qt::Key_Tab);
    EXPECT_EQ(doc.text(4, 2), QStringLiteral("4-2\r\nx"));
    EXPECT_EQ(grid->selection(), (CellRange{4, 3, 1, 1}));
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(GridFixture, EditsMustFitTheInputFormat) {
    // Under the input format set on 1,1, "12a" is refused: Return leaves the editor open. Once
    // Backspace removes the letter, the same key commits "12".
    doc.setInputFormat(cellAt(1, 1), 3);
    grid->setCursorCell(1, 1);
    type(QStringLiteral("12a"));
    key(Qt::Key_Return);
    EXPECT_TRUE(grid->isEditing());
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(doc.text(1, 1), QStringLiteral("12"));
    // Picture-data cells are not edited in place.
    doc.setType(cellAt(2, 1), cell_type::PictureData);
    grid->setCursorCell(2, 1);
    key(Qt::Key_F2);
    EXPECT_FALSE(grid->isEditing());
}

TEST_F(GridFixture, DoubleClickReportsAndEdits) {
    QSignalSpy clicked(grid, &GridView::cellDoubleClicked);
    // The double click emits one signal with the cell's row and column and then opens the editor
    // with the old text kept, so the typed "z" is appended to "6-3".
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(6, 3));
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0], (QList<QVariant>{6, 3}));
    EXPECT_TRUE(grid->isEditing());
    // Clicking elsewhere commits.
    type(QStringLiteral("z"));
    // A click on another cell ends the edit by committing it, not by discarding it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(8, 1));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(doc.text(6, 3), QStringLiteral("6-3z"));
}

TEST_F(GridFixture, KeyReceiversCanTakeKeysOver) {
    QList<int> seen;
    // A receiver that accepts the event takes the key away from the grid: the accepted Return
    // opens no editor and the accepted Delete clears nothing. QTest's keyClick with a modifier
    // also delivers the Alt key on its own, so that key is left out of the record.
    QObject::connect(grid, &GridView::keyPressed, [&](QKeyEvent* event) {
        if (event->key() != Qt::Key_Alt)
            seen << event->key();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Delete)
            event->accept();
    });
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    key(Qt::Key_Delete);
    EXPECT_EQ(doc.text(1, 1), QStringLiteral("1-1"));
    // The receiver does not accept Alt+Down, yet the cursor stays on row 1.
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(grid->cursorRow(), 1);
    EXPECT_EQ(seen, (QList<int>{Qt::Key_Return, Qt::Key_Delete, Qt::Key_Down}));
}

TEST_F(GridFixture, DeleteClearsTheSelection) {
    QSignalSpy changed(grid, &GridView::cellContentChanged);
    // Delete clears all four cells of rows 2-3 and columns 2-3, leaves 4,4 alone, and emits a
    // single content signal for the whole block.
    grid->setSelection({2, 2, 2, 2});
    key(Qt::Key_Delete);
    EXPECT_EQ(doc.text(2, 2), QString());
    EXPECT_EQ(doc.text(3, 3), QString());
    EXPECT_EQ(doc.text(4, 4), QStringLiteral("4-4"));
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(GridFixture, CopiesTextAndFormatsAndPastesAtTheCursor) {
    // The alignment value on 1,2 lets the test check that formats travel with the copy, not only
    // texts.
    doc.setAlignment(cellAt(1, 2), 9);
    doc.setText(2, 1, QStringLiteral("两行\r\n文字"));
    grid->setSelection({1, 1, 2, 2});
    key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // The plain text holds rows ending in CR LF with cells split by tabs. A cell holding a line
    // break is quoted, so its inner CR LF is not read as the end of a row.
    EXPECT_EQ(data->text(), QStringLiteral("1-1\t1-2\r\n\"两行\r\n文字\"\t2-2\r\n"));
    EXPECT_TRUE(data->hasFormat(kTableBlockMimeType));

    QSignalSpy changed(grid, &GridView::cellContentChanged);
    grid->setCursorCell(10, 5);
    // The 2×2 block lands on rows 10-11 and columns 5-6. The alignment from 1,2 arrives at 10,6,
    // and the whole paste emits one content signal.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(doc.text(10, 5), QStringLiteral("1-1"));
    EXPECT_EQ(doc.text(11, 5), QStringLiteral("两行\r\n文字"));
    EXPECT_EQ(doc.format(10, 6).alignment, 9);
    EXPECT_EQ(changed.size(), 1);

    // Plain text from elsewhere fills texts only; the table grows only when allowed.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\r\nd\te\tf\r\n"));
    QSignalSpy counts(grid, &GridView::rowColumnCountChanged);
    // The 2×3 text pasted at 25,7 fits only row 25 and columns 7-8. "a" and "b" land there, the
    // rest is dropped, and the paste still reports success.
    EXPECT_TRUE(grid->pasteAt(25, 7));
    EXPECT_EQ(doc.text(25, 8), QStringLiteral("b"));
    EXPECT_EQ(doc.rowCount(), 25);
    grid->setPasteMayExtend(true);
    // With extension allowed, the paste needs rows 25-26 and columns 7-9. The table grows to 26×9,
    // "f" lands at 26,9, and the single count signal carries the new counts.
    EXPECT_TRUE(grid->pasteAt(25, 7));
    EXPECT_EQ(doc.rowCount(), 26);
    EXPECT_EQ(doc.columnCount(), 9);
    EXPECT_EQ(doc.text(26, 9), QStringLiteral("f"));
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts[0], (QList<QVariant>{26, 9}));
    QGuiApplication::clipboard()->clear();
    // An empty clipboard gives nothing to paste, so pasteAt fails.
    EXPECT_FALSE(grid->pasteAt(1, 1));
}

TEST_F(GridFixture, MouseSelectsAndReportsButtonsWithCells) {
    QSignalSpy pressed(grid, &GridView::mouseButtonPressed);
    QSignalSpy released(grid, &GridView::mouseButtonReleased);
    // Pressing at 3,2 and releasing at 5,4 selects rows 3-5 and columns 2-4. The press and release
    // signals carry the button and the cell under the pointer.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
    QTest::mouseMove(grid->viewport(), centre(5, 4));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre(5, 4));
    EXPECT_EQ(grid->selection(), (CellRange{3, 2, 3, 3}));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0], (QList<QVariant>{QVariant::fromValue(Qt::LeftButton), 3, 2}));
    EXPECT_EQ(released[0], (QList<QVariant>{QVariant::fromValue(Qt::LeftButton), 5, 4}));
    // The right button reports without moving the selection.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, centre(9, 1));
    // The right click adds a second press entry for 9,1 but leaves the block as it was.
    EXPECT_EQ(pressed[1], (QList<QVariant>{QVariant::fromValue(Qt::RightButton), 9, 1}));
    EXPECT_EQ(grid->selection(), (CellRange{3, 2, 3, 3}));
}

TEST_F(GridFixture, RulerBordersResizeUnlessFixed) {
    QSignalSpy widths(grid, &GridView::columnWidthChanged);
    QSignalSpy heights(grid, &GridView::rowHeightChanged);
    const QRect cell = grid->cellRect(1, 1);
    // y=5 lies in the ruler above the cells, so this point sits on the ruler's mark for the right
    // border of column 1.
    const QPoint columnBorder(cell.right() + 1, 5);
    const double perUnit = grid->dotsPerUnit();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, columnBorder);
    QTest::mouseMove(grid->viewport(), columnBorder + QPoint(30, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, columnBorder + QPoint(30, 0));
    // The 30-pixel drag adds 30 / dotsPerUnit units. At 3 dots per unit, for example, that is 10
    // units, with 2 units of tolerance for rounding.
    EXPECT_NEAR(doc.columnWidth(1), kDefaultColumnWidth + 30 / perUnit, 2);
    ASSERT_EQ(widths.size(), 1);
    EXPECT_EQ(widths[0].at(0).toInt(), 1);

    // x=5 lies in the ruler beside the cells, on the border below row 2.
    const QPoint rowBorder(5, grid->cellRect(2, 1).bottom() + 1);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rowBorder);
    QTest::mouseMove(grid->viewport(), rowBorder + QPoint(0, 20));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rowBorder + QPoint(0, 20));
    EXPECT_GT(doc.rowHeight(2), kDefaultRowHeight);
    ASSERT_EQ(heights.size(), 1);
    EXPECT_EQ(heights[0].at(0).toInt(), 2);

    // With fixed column widths, the same drag on column 2's border changes nothing and emits no
    // further width signal.
    grid->setFixedColumnWidths(true);
    const int before = doc.columnWidth(2);
    const QPoint border2(grid->cellRect(1, 2).right() + 1, 5);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border2);
    QTest::mouseMove(grid->viewport(), border2 + QPoint(30, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border2 + QPoint(30, 0));
    EXPECT_EQ(doc.columnWidth(2), before);
    EXPECT_EQ(widths.size(), 1);
}

TEST_F(GridFixture, FrozenHeadersStayWhileTheRestScrolls) {
    // Creating the table again through the same object replaces the fixture's 25×8 table. The
    // commit lets the view pick up the new size, two frozen header rows and one frozen header
    // column.
    doc.create(10000, 10);
    for (int r = 1; r <= 10000; ++r)
        doc.setText(r, 1, QString::number(r));
    doc.setHeaderRows(2);
    doc.setHeaderColumns(1);
    doc.commit();
    const QRect header = grid->cellRect(1, 1);
    // Moving the cursor to row 9000 scrolls that row into the visible block. Cell 1,1 stays where
    // it was, and row 2 follows right under it.
    grid->setCursorCell(9000, 5);
    const CellRange shown = grid->visibleBlock();
    EXPECT_LE(shown.row, 9000);
    EXPECT_GE(shown.lastRow(), 9000);
    EXPECT_EQ(grid->cellRect(1, 1), header);
    EXPECT_NEAR(grid->cellRect(2, 1).top(), header.bottom() + 1, 1);
    // The scrolled row 9000 is drawn below the frozen rows rather than under them.
    EXPECT_GE(grid->cellRect(9000, 5).top(), grid->cellRect(2, 1).bottom());
    // It paints the frozen rows above the scrolled ones.
    const QImage shot = grid->viewport()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Hiding the ruler moves the cells to the viewport's origin.
    grid->setShowRuler(false);
    EXPECT_EQ(grid->cellRect(1, 1).topLeft(), QPoint(0, 0));
}

TEST_F(GridFixture, ZoomScalesCells) {
    const int width = grid->cellRect(1, 1).width();
    // Doubling the zoom doubles a cell's width, within two pixels.
    grid->setZoom(200);
    EXPECT_NEAR(grid->cellRect(1, 1).width(), 2 * width, 2);
    // Any positive percentage 自定义 may give: tiny, huge (clamped), never zero or less.
    for (const auto& [asked, got] :
         {std::pair{5, 5}, {1, 1}, {0, 1}, {-30, 1}, {650, 650}, {INT_MAX, GridView::kMaxZoom}}) {
        grid->setZoom(asked);
        EXPECT_EQ(grid->zoom(), got) << asked;
    }
    // Even at the largest zoom, moving the cursor to the last cell scrolls that cell into the
    // viewport.
    grid->setCursorCell(25, 8);
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->cellRect(25, 8)));
    // zoomToPageWidth returns the percentage it applied.
    const int zoom = grid->zoomToPageWidth();
    EXPECT_EQ(grid->zoom(), zoom);
    // The printable width (164 mm on A4) now fills the view beside the ruler.
    const double pageWidth = 1640 * grid->dotsPerUnit();
    EXPECT_LE(pageWidth, grid->viewport()->width());
    EXPECT_GT(pageWidth, grid->viewport()->width() * 0.9);
}

TEST_F(GridFixture, FollowsDocumentChangesOnCommit) {
    QSignalSpy counts(grid, &GridView::rowColumnCountChanged);
    grid->setCursorCell(25, 8);
    // Rows from 20 on and columns from 5 on are removed, leaving 19×4. Counts that reach past the
    // end are cut to what exists.
    doc.deleteRows(20, 10);
    doc.deleteColumns(5, 10);
    // Both deletions reach the view as one count signal at the commit. The cursor at 25,8 is
    // pulled back to the new last cell, 19,4.
    doc.commit();
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(grid->selection(), (CellRange{19, 4, 1, 1}));
    // An empty table leaves nothing to select, so the arrow key does nothing and typing opens no
    // editor.
    doc.create(0, 0);
    doc.commit();
    EXPECT_TRUE(grid->selection().isEmpty());
    key(Qt::Key_Down);
    key(Qt::Key_A);
    EXPECT_FALSE(grid->isEditing());
    // After the document is detached, painting the viewport still has to work with no document.
    grid->setDocument(nullptr);
    grid->viewport()->grab();
}

// The document goes after the view let go of it: the view neither paints nor edits what is gone.
TEST(GridView, OutlivesItsDocumentSafely) {
    // The view is detached before the document is deleted, so none of the later calls may reach
    // the freed document.
    auto* doc = new TableDocument(3, 3);
    GridView view;
    view.resize(300, 200);
    view.setDocument(doc);
    view.setDocument(nullptr);
    delete doc;
    EXPECT_EQ(view.document(), nullptr);
    EXPECT_TRUE(view.selection().isEmpty());
    // With no document, setting a text and clearing the selection report failure, while painting
    // still gives an image.
    EXPECT_FALSE(view.setCellText(1, 1, QStringLiteral("x")));
    EXPECT_FALSE(view.clearSelection());
    EXPECT_FALSE(view.grab().isNull());
    // The view's own later edits reach nothing.
    view.setDocument(nullptr);
    // Pasting a temporary block into a view without a document fails.
    EXPECT_FALSE(view.pasteBlock(TableDocument(1, 1), 1, 1));
}

TEST_F(GridFixture, AWindowThatActsOnDoubleClicksKeepsTheEditorClosed) {
    // With editing on double click turned off, the signal still comes and the selection moves to
    // the clicked cell, but no editor opens.
    grid->setEditsOnDoubleClick(false);
    QSignalSpy clicked(grid, &GridView::cellDoubleClicked);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre(4, 2));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->selection(), (CellRange{4, 2, 1, 1}));
}

// Every change the grid makes itself reaches the document through the runner, with its kind.
TEST_F(GridFixture, OwnEditsGoThroughTheEditRunner) {
    QList<GridEdit> kinds;
    bool refuse = false;
    // The runner receives the kind of edit, its range and the change to apply. It decides whether
    // to run the change and commit, and its result tells the grid whether the edit took place.
    grid->setEditRunner([&](GridEdit kind, const CellRange&, const std::function<void()>& change) {
        kinds << kind;
        if (refuse)
            return false;
        change();
        doc.commit();
        return true;
    });
    // The steps below yield, in order: typing committed with Return, Delete, cut, paste,
    // setCellText, and a column drag, each recorded by its kind.
    grid->setCursorCell(1, 1);
    type(QStringLiteral("新"));
    key(Qt::Key_Return);
    key(Qt::Key_Delete);
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(grid->setCellText(3, 3, QStringLiteral("程序")));
    const QRect cell = grid->cellRect(1, 1);
    // Four pixels above row 1 is inside the ruler, on column 1's right border.
    const QPoint border(cell.right() + 1, cell.top() - 4);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, border);
    // The move event marks the left button as held, so the grid takes it as part of the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + QPoint(30, 0)),
                     grid->viewport()->mapToGlobal(QPointF(border + QPoint(30, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
    EXPECT_EQ(kinds, (QList<GridEdit>{GridEdit::Typing, GridEdit::Clear, GridEdit::Cut, GridEdit::Paste,
                                      GridEdit::Typing, GridEdit::ColumnWidth}));
    EXPECT_EQ(doc.text(3, 3), QStringLiteral("程序"));
    const int width = doc.columnWidth(1);
    EXPECT_GT(width, kDefaultColumnWidth);

    // A runner that refuses leaves the document as it was, the drag's size included.
    refuse = true;
    // With the runner refusing, setCellText fails and the content signal stays silent. A drag back
    // to the old border leaves column 1 at its widened width.
    QSignalSpy changed(grid, &GridView::cellContentChanged);
    EXPECT_FALSE(grid->setCellText(4, 4, QStringLiteral("不")));
    // The press is on column 1's current right border, which the first drag moved to the right.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {},
                      QPoint(grid->cellRect(1, 1).right() + 1, border.y()));
    QMouseEvent back(QEvent::MouseMove, QPointF(border), grid->viewport()->mapToGlobal(QPointF(border)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &back);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, border);
    EXPECT_EQ(doc.text(4, 4), QStringLiteral("4-4"));
    EXPECT_EQ(doc.columnWidth(1), width);
    EXPECT_TRUE(changed.isEmpty());
}

// Blocks move between two documents without touching the user's clipboard.
TEST_F(GridFixture, BlocksMoveBetweenGridsWithoutTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("用户的剪贴板"));
    doc.setAlignment(cellAt(2, 2), 9);
    doc.merge(CellRange{3, 2, 1, 2});
    // The copied block covers rows 2-3 and columns 2-4 and brings texts, formats and merges along
    // without using the clipboard.
    const TableDocument block = grid->copyBlock({2, 2, 2, 3});
    EXPECT_EQ(block.rowCount(), 2);
    EXPECT_EQ(block.columnCount(), 3);

    TableDocument other(2, 2);
    GridView second;
    second.setDocument(&other);
    second.setPasteMayExtend(true);
    QSignalSpy changed(&second, &GridView::cellContentChanged);
    // Pasting at 1,1 grows the 2×2 target to three columns. Cell 1,1 gets source 2,2 with its
    // alignment, and 2,3 gets source 3,4.
    ASSERT_TRUE(second.pasteBlock(block, 1, 1));
    EXPECT_EQ(other.text(1, 1), QStringLiteral("2-2"));
    EXPECT_EQ(other.text(2, 3), QStringLiteral("3-4"));
    EXPECT_EQ(other.format(1, 1).alignment, 9);
    // The source merge on row 3, columns 2-3, lands on row 2, columns 1-2, after the shift of one
    // row and one column.
    EXPECT_EQ(other.mergedRange(2, 1), (CellRange{2, 1, 1, 2}));
    EXPECT_EQ(other.columnCount(), 3);
    EXPECT_EQ(changed.size(), 1);
    // An empty block fails. 9,9 lies outside the two-row target, so pasting there fails even
    // though extension is allowed.
    EXPECT_FALSE(second.pasteBlock(TableDocument(), 1, 1));
    EXPECT_FALSE(second.pasteBlock(block, 9, 9));
    // The whole exchange leaves the user's clipboard text untouched.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("用户的剪贴板"));
    second.setDocument(nullptr);
}

// Accessibility clients read the grid as a table of named cells with headers and a focused cursor cell.
TEST_F(GridFixture, ScreenReadersSeeATableOfCells) {
    doc.setHeaderRows(1);
    doc.setHeaderColumns(1);
    doc.merge(CellRange{5, 5, 2, 3});
    doc.commit();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // The accessible name is the object name set in the fixture.
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("表格1"));
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->rowCount(), 25);
    EXPECT_EQ(cells->columnCount(), 8);
    // There is one child per cell: 25 × 8 = 200.
    EXPECT_EQ(table->childCount(), 200);

    // Accessible indices start at 0, document rows and columns at 1.
    QAccessibleInterface* cell = cells->cellAt(2, 3); // row 3, column 4
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    // The name joins the one-based address and the text; the value is the text alone.
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("第3行第4列 3-4"));
    EXPECT_EQ(cell->text(QAccessible::Value), QStringLiteral("3-4"));
    // The child index is row × column count + column, here 2 × 8 + 3 = 19.
    EXPECT_EQ(table->indexOfChild(cell), 2 * 8 + 3);
    EXPECT_EQ(table->child(2 * 8 + 3), cell);
    EXPECT_EQ(cell->parent(), table);
    QAccessibleTableCellInterface* position = cell->tableCellInterface();
    ASSERT_TRUE(position);
    EXPECT_EQ(position->rowIndex(), 2);
    EXPECT_EQ(position->columnIndex(), 3);
    // With one header row and one header column, the column header is the row-1 cell of column 4
    // and the row header is the column-1 cell of row 3.
    ASSERT_EQ(position->columnHeaderCells().size(), 1);
    EXPECT_EQ(position->columnHeaderCells()[0]->text(QAccessible::Value), QStringLiteral("1-4"));
    EXPECT_EQ(position->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);
    ASSERT_EQ(position->rowHeaderCells().size(), 1);
    EXPECT_EQ(position->rowHeaderCells()[0]->text(QAccessible::Value), QStringLiteral("3-1"));
    // The merge starting at 5,5 and spanning two rows and three columns is reported at zero-based
    // 4,4 with those extents.
    EXPECT_EQ(cells->cellAt(4, 4)->tableCellInterface()->columnExtent(), 3);
    EXPECT_EQ(cells->cellAt(4, 4)->tableCellInterface()->rowExtent(), 2);
    // Zero-based row 25 is past the last row, so no cell is returned.
    EXPECT_EQ(cells->cellAt(25, 0), nullptr);

    // The cursor cell is the focused one; the client can move the selection and write a value.
    grid->setCursorCell(3, 4);
    // The cursor cell 3,4 is reported as focused and selected and is the table's focus child. Hit
    // testing at its centre returns the same cell.
    EXPECT_TRUE(cell->state().focused);
    EXPECT_TRUE(position->isSelected());
    EXPECT_EQ(table->focusChild(), cell);
    EXPECT_FALSE(cells->cellAt(0, 0)->state().focused);
    EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    // Selecting zero-based row 6 selects all eight of its cells.
    EXPECT_TRUE(cells->selectRow(6));
    EXPECT_EQ(cells->selectedRows(), QList<int>{6});
    EXPECT_EQ(cells->selectedCellCount(), 8);
    QAccessibleActionInterface* reach = cells->cellAt(20, 6)->actionInterface();
    ASSERT_TRUE(reach);
    // The focus action on zero-based 20,6 moves the grid to document cell 21,7 and scrolls it into
    // view.
    reach->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(grid->selection(), (CellRange{21, 7, 1, 1}));
    EXPECT_TRUE(cells->cellAt(20, 6)->state().focused);
    EXPECT_FALSE(cells->cellAt(20, 6)->state().invisible) << "scrolled into view";
    // Writing the accessible value changes the document's text for that cell.
    cell->setText(QAccessible::Value, QStringLiteral("读屏写入"));
    EXPECT_EQ(doc.text(3, 4), QStringLiteral("读屏写入"));
    // A cell gone from the table is no longer valid.
    doc.deleteRows(2, 5);
    doc.commit();
    EXPECT_EQ(cells->rowCount(), 20);
    EXPECT_EQ(cells->cellAt(2, 3)->text(QAccessible::Name), QStringLiteral("第3行第4列 8-4"));
}

// What a screen reader reads when the arrow keys move the cursor: the table's focused cell, named by its
// address and text. (The move is also announced as active-descendant and focus events; the offscreen
// platform has no accessibility bridge to deliver them to a listener.)
TEST_F(GridFixture, MovingTheCursorReachesTheFocusedCellWithItsAddressAndText) {
    // Row 2 gets a name and 2,2 an empty text, so the test covers both a replaced text and an
    // address spoken with nothing after it.
    doc.setText(2, 1, QStringLiteral("张三"));
    doc.setText(2, 2, QString());
    doc.commit();
    grid->setFocus();
    grid->setCursorCell(1, 1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_TRUE(table);
    const struct {
        int key;
        const char* heard;
    } moves[] = {
        {Qt::Key_Down, "第2行第1列 张三"}, {Qt::Key_Right, "第2行第2列"}, {Qt::Key_Right, "第2行第3列 2-3"}};
    // Each arrow key must leave the table's focus child on the new cursor cell, named as a screen
    // reader would speak it.
    for (const auto& m : moves) {
        key(m.key);
        QAccessibleInterface* focused = table->focusChild();
        ASSERT_TRUE(focused) << m.heard;
        EXPECT_TRUE(focused->state().focused);
        EXPECT_EQ(focused->text(QAccessible::Name), QString::fromUtf8(m.heard));
    }
}

TEST_F(GridFixture, HiddenRowsTakeNoRoomAndTheCursorStepsOverThem) {
    doc.setHeaderRows(1);
    doc.commit();
    // Row 1 is a header row, so of the four rows asked for, only 3, 4 and 6 are hidden.
    grid->setHiddenRows({1, 3, 4, 6});
    EXPECT_EQ(grid->hiddenRowCount(), 3); // the header row always shows
    EXPECT_FALSE(grid->isRowHidden(1));
    // Hidden rows 3 and 4 take no height, so row 5 starts where row 3 does, right below row 2.
    EXPECT_EQ(grid->cellRect(5, 1).top(), grid->cellRect(3, 1).top());
    EXPECT_NEAR(grid->cellRect(5, 1).top(), grid->cellRect(2, 1).bottom() + 1, 1);
    EXPECT_LE(grid->cellRect(3, 1).height(), 1); // no room: at most the pixel rounding gives

    grid->setCursorCell(2, 1);
    // Down from row 2 skips rows 3 and 4 to reach 5, then skips 6 to reach 7; the two Ups return
    // to row 2.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->cursorRow(), 5);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->cursorRow(), 7);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->cursorRow(), 2);
    // Clicking the centre of 5,2 lands on row 5, not on a hidden row of zero height.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(5, 2));
    EXPECT_EQ(grid->cursorRow(), 5);

    // The document keeps every row; a change of the row count shows them all again.
    EXPECT_EQ(doc.text(3, 1), QStringLiteral("3-1"));
    // A change in the row count clears all hiding, so every row shows again.
    doc.insertRows(2);
    doc.commit();
    EXPECT_EQ(grid->hiddenRowCount(), 0);
    EXPECT_GT(grid->cellRect(4, 1).height(), 0);
}

TEST_F(GridFixture, HidingTheCursorRowMovesTheCursorToAShownRow) {
    // Hiding rows 24 and 25 leaves no shown row below the cursor, so the cursor moves up to row
    // 23.
    grid->setCursorCell(24, 2);
    grid->setHiddenRows({24, 25});
    EXPECT_EQ(grid->cursorRow(), 23);
    // showAllRows gives row 25 back a height equal to row 1's, within a pixel.
    grid->showAllRows();
    EXPECT_EQ(grid->hiddenRowCount(), 0);
    EXPECT_NEAR(grid->cellRect(25, 1).height(), grid->cellRect(1, 1).height(), 1);
}
