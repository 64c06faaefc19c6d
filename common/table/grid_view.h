#pragma once

#include "common/table/cell_editor.h"
#include "common/table/grid_geometry.h"
#include "common/table/grid_selection.h"
#include "common/table/table_document.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <functional>

class QKeyEvent;

namespace common {

// The grid's own changes to its document, as the edit runner sees them.
enum class GridEdit { Typing, Clear, Cut, Paste, RowHeight, ColumnWidth };
// Carries out one of the grid's own changes: runs change (which only changes the document), commits, and
// returns whether it ran. touched holds every cell the change can reach (it may reach past the table's
// end, where a paste extends it); empty when the grid cannot tell before the change. The default runs it
// and commits; an editor window routes it through its undo and modified bookkeeping.
using GridEditRunner =
    std::function<bool(GridEdit kind, const CellRange& touched, const std::function<void()>& change)>;

// The grid view over a table document: cursor and block selection, frozen header rows and columns, zoom,
// rulers, in-place editing, the clipboard, and the notifications an editor window binds to. It paints
// only the rows and columns that show, so a table of any length scrolls at the same speed.
//
// The document is not owned and must outlive the view (or be replaced by setDocument(nullptr) first).
// Changes made to the document directly show after its commit() or the view's refresh().
class GridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setDocument(TableDocument* document);
    TableDocument* document() const { return doc_; }
    // Re-reads the document: keeps the selection inside it, updates the scroll range, reports changed
    // row and column counts, repaints.
    void refresh();

    // Cursor and selection. The selection is a block beginning at the cursor.
    int cursorRow() const { return selectionBlock().row; }
    int cursorColumn() const { return selectionBlock().column; }
    int selectedRows() const { return selectionBlock().rows; }
    int selectedColumns() const { return selectionBlock().columns; }
    CellRange selection() const { return selectionBlock(); }
    // Both clamp to the table; a merged cell is selected whole.
    void setCursorCell(int row, int column);
    void setSelection(const CellRange& range);
    void selectAll();

    // The grid's own edits (typing, Delete, cut, paste, border drags, setCellText) go through runner.
    void setEditRunner(GridEditRunner runner);

    // Clipboard: tab-separated text plus our own format that keeps formats and merges.
    void copyRange(const CellRange& range) const;
    void copySelection() const { copyRange(selection()); }
    void copyAll() const;
    // Pastes at a cell (or the cursor); extends the table when pasteMayExtend is on. False when the
    // clipboard holds nothing to paste.
    bool pasteAt(int row, int column);
    bool paste() { return pasteAt(cursorRow(), cursorColumn()); }
    // Copies the selection to the clipboard and clears it.
    void cut();
    // Between documents without the system clipboard: a block of cells with their formats and merges,
    // and a block pasted at a cell (as pasteAt does with the clipboard's block).
    TableDocument copyBlock(const CellRange& range) const;
    bool pasteBlock(const TableDocument& block, int row, int column);
    // Clears the selection's texts and data, as Delete does.
    bool clearSelection();
    // Sets a cell's text as typing does: through the edit runner, then cellContentChanged.
    bool setCellText(int row, int column, const QString& text);

    // Zoom in percent: any positive percentage up to kMaxZoom (larger ones are clamped).
    static constexpr int kMaxZoom = 10000;
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // Zooms so the printable width of the document's paper fills the view; returns the zoom.
    int zoomToPageWidth();
    // Pixels per 0.1 mm at the current zoom.
    double dotsPerUnit() const;

    // The colour of cell lines (also on paper: pass it to PrintOptions) and of the grid's background.
    QColor lineColor() const { return lineColor_; }
    void setLineColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);

    // Switches.
    bool blockSelection() const { return blockSelection_; } // 允许选择块
    void setBlockSelection(bool on);
    bool showRuler() const { return showRuler_; } // row and column numbers
    void setShowRuler(bool on);
    bool dashedEmptyLines() const { return dashedEmptyLines_; } // 用虚线显示空表格线
    void setDashedEmptyLines(bool on);
    bool fixedRowHeights() const { return fixedRowHeights_; } // 禁止调整行高: no dragging row borders
    void setFixedRowHeights(bool on) { fixedRowHeights_ = on; }
    bool fixedColumnWidths() const { return fixedColumnWidths_; }
    void setFixedColumnWidths(bool on) { fixedColumnWidths_ = on; }
    bool pasteMayExtend() const { return pasteMayExtend_; } // 允许粘贴扩展
    void setPasteMayExtend(bool on) { pasteMayExtend_ = on; }
    // Whether a double click opens the cell editor (after cellDoubleClicked); a window that acts on
    // double clicks itself turns it off.
    bool editsOnDoubleClick() const { return editsOnDoubleClick_; }
    void setEditsOnDoubleClick(bool on) { editsOnDoubleClick_ = on; }

    // Rows the view hides, as a filter does: they take no room, the cursor steps over them and the mouse
    // never lands on them; the document keeps them, and printing shows them. Header rows are never
    // hidden. A change of the row count shows every row again.
    void setHiddenRows(const std::vector<int>& rows);
    void showAllRows() { setHiddenRows({}); }
    bool isRowHidden(int row) const {
        return row >= 1 && size_t(row) < hidden_.size() && hidden_[size_t(row)];
    }
    int hiddenRowCount() const { return hiddenCount_; }
    // The runs of rows of range the grid shows, top to bottom: what is painted, and what a command on a
    // filtered selection acts on.
    std::vector<CellRange> shownRuns(const CellRange& range) const;

    // In-place editing of the cursor cell (text and picture-file cells).
    bool isEditing() const { return editor_ != nullptr; }
    void editCursorCell(const QString& startText = {}, bool replace = false);
    // Writes the editor's text (through the edit runner) when it fits the cell's input format; false
    // (still editing) otherwise.
    bool commitEdit();
    void cancelEdit();
    // The scrolled rows and columns that show (frozen ones always show).
    CellRange visibleBlock() const { return geometry().visibleScrolledBlock(); }
    // Where a cell (its merged block) lies on the viewport, in pixels.
    QRect cellRect(int row, int column) const;

signals:
    void cursorMoved(int row, int column);
    void selectionChanged(const common::CellRange& selection);
    // A cell's content changed through the view: an edit, a paste, Delete, setCellText. The change has
    // been carried out (and, with an editor's runner, snapshotted) before this is emitted.
    void cellContentChanged(int row, int column);
    void rowHeightChanged(int row);
    void columnWidthChanged(int column);
    void rowColumnCountChanged(int rows, int columns);
    void mouseButtonPressed(Qt::MouseButton button, int row, int column);
    void mouseButtonReleased(Qt::MouseButton button, int row, int column);
    void cellDoubleClicked(int row, int column);
    // Every key the grid gets, before it acts on it (Enter and Tab also after a cell edit they finish).
    // A receiver that accepts the event takes the key over (the grid then does nothing with it: this is
    // how a window takes over Enter or Delete); the event arrives ignored.
    void keyPressed(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Drag { None, Cells, Rows, Columns, RowHeight, ColumnWidth };

    GridGeometry geometry() const;
    CellRange selectionBlock() const;
    void changeSelection(const GridSelection& selection);
    void moveCursor(int rowStep, int columnStep, bool extend);
    // The shown row nearest to row, looking in direction (1 down, -1 up) first.
    int shownRow(int row, int direction) const;
    void updateShownTops();
    void ensureVisible(int row, int column);
    void updateScrollBars();
    void handleKey(QKeyEvent* event);
    void finishEdit(QKeyEvent* key);
    void placeEditor();
    void paintRulers(QPainter& painter, const GridGeometry& g) const;
    // The row (column) whose bottom (right) border a ruler point grips for resizing, or 0.
    int resizableBorder(const QPoint& pos, bool rows) const;
    bool startResize(const QPoint& pos, bool rows);
    void dragTo(const QPoint& pos);
    bool runEdit(GridEdit kind, const CellRange& touched, const std::function<void()>& change);
    void clearShown(const CellRange& range);
    void finishResize(bool rows);

    TableDocument* doc_ = nullptr;
    GridEditRunner runner_;
    CommitSubscription subscription_;
    GridSelection selection_;
    CellRange lastBlock_;
    int zoom_ = 100;
    QColor lineColor_ = Qt::black;
    QColor backgroundColor_ = Qt::white;
    bool blockSelection_ = true;
    bool showRuler_ = true;
    bool dashedEmptyLines_ = true;
    bool fixedRowHeights_ = false;
    bool fixedColumnWidths_ = false;
    bool pasteMayExtend_ = false;
    bool editsOnDoubleClick_ = true;
    std::vector<char> hidden_; // by row number; empty when every row shows
    int hiddenCount_ = 0;
    std::vector<qint64> shownTops_;
    int knownRows_ = 0;
    int knownColumns_ = 0;
    QPointer<CellEditor> editor_;
    int editRow_ = 0;
    int editColumn_ = 0;
    Drag drag_ = Drag::None;
    int dragIndex_ = 0;
    double dragOrigin_ = 0;
    int dragStartSize_ = 0;
};

} // namespace common
