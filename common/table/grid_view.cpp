/*
 * Implements a scrollable, zoomable table view of a TableDocument with frozen header rows and
 * columns, rulers, hidden rows, mouse and keyboard selection, in-place cell editing and clipboard
 * commands. Every layout query goes through a GridGeometry snapshot built from the current zoom,
 * ruler and scroll-bar values. Document changes arrive through a subscription that calls refresh,
 * which revalidates the editor, hidden rows, selection and scroll bars. Changes made by the view
 * go through runEdit, which hands them to an installed edit runner or applies and commits them
 * directly. Selection changes pass through changeSelection, which emits signals only when the
 * block really changes.
 */
#include "common/table/grid_view.h"

#include "common/table/cell_editor.h"
#include "common/table/grid_accessibility.h"
#include "common/table/input_format.h"
#include "common/table/paper.h"
#include "common/table/table_clipboard.h"
#include "common/table/table_painter.h"
#include "common/table/table_printer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <QtMath>
#include <limits>

namespace common {

namespace {
// Scroll positions are whole pixels in an int.
int scrollRange(double pixels) {
    // Rounds up and caps at INT_MAX: 3.2 × 10^9 pixels of content gives a range of 2147483647.
    return int(std::min<double>(qCeil(pixels), std::numeric_limits<int>::max()));
}
constexpr double kBorderGrip = 3.0; // pixels either side of a ruler border that start a resize

// A run of rows or columns: the frozen ones, or the scrolled ones.
struct Span {
    int first;
    int count;
};

// The four panes of the grid: frozen corner, frozen rows, frozen columns, scrolled cells. Each with the
// rows and columns it may show and the part of the viewport it owns.
struct Pane {
    Span rows;
    Span columns;
    // Frozen spans are painted whole and left to the pane's clip; scrolled spans are trimmed to
    // what shows.
    bool frozenRows;
    bool frozenColumns;
    // Viewport pixels owned by the pane, used as its clip rectangle.
    QRectF area;
};

// Returned in the order corner, frozen rows, frozen columns, scrolled cells. The middle lines are
// clamped to the viewport, so when the frozen part is larger than the view the panes past it are
// empty.
QList<Pane> panes(const GridGeometry& g) {
    const TableDocument& doc = *g.doc;
    const Span frozenRows{1, doc.headerRows()};
    const Span scrolledRows{doc.headerRows() + 1, doc.rowCount() - doc.headerRows()};
    const Span frozenColumns{1, doc.headerColumns()};
    const Span scrolledColumns{doc.headerColumns() + 1, doc.columnCount() - doc.headerColumns()};
    const double right = g.viewport.width();
    const double bottom = g.viewport.height();
    const double midX = std::min(g.frozenRight(), right);
    const double midY = std::min(g.frozenBottom(), bottom);
    return {
        {frozenRows, frozenColumns, true, true,
         QRectF(QPointF(g.rulerWidth, g.rulerHeight), QPointF(midX, midY))},
        {frozenRows, scrolledColumns, true, false,
         QRectF(QPointF(midX, g.rulerHeight), QPointF(right, midY))},
        {scrolledRows, frozenColumns, false, true,
         QRectF(QPointF(g.rulerWidth, midY), QPointF(midX, bottom))},
        {scrolledRows, scrolledColumns, false, false, QRectF(QPointF(midX, midY), QPointF(right, bottom))},
    };
}

// Keeps only the rows (columns) of a span that show in a pane.
Span visiblePart(const Span& span, int firstShown, int lastShown, bool frozen) {
    // A scrolled span is trimmed to the shown range: a span from 3 with 100 rows, when rows 10–25
    // show, becomes 10 with 16 rows.
    if (frozen || span.count <= 0)
        return span;
    const int first = std::max(span.first, firstShown);
    return {first, std::max(0, lastShown - first + 1)};
}

} // namespace

// Accessibility is installed here for every grid. Input-method events let typing start an edit,
// mouse tracking lets hover change the resize cursor, and an opaque paint is allowed because
// paintEvent fills the whole viewport.
GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent) {
    usePrinterPapers();
    installGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

GridView::~GridView() = default;

void GridView::setEditRunner(GridEditRunner runner) {
    runner_ = std::move(runner);
}

// With a runner installed, the runner decides whether and how the change runs, and its result is
// returned. Without one, the change runs at once and the document commits. kind and touched are
// passed only to the runner.
bool GridView::runEdit(GridEdit kind, const CellRange& touched, const std::function<void()>& change) {
    if (!doc_)
        return false;
    if (runner_)
        return runner_(kind, touched, change);
    change();
    doc_->commit();
    return true;
}

void GridView::setDocument(TableDocument* document) {
    // The editor is dropped and the old subscription released before the pointer changes, so
    // neither touches the old document afterwards.
    cancelEdit();
    subscription_.reset();
    doc_ = document;
    selection_ = GridSelection::at(1, 1);
    lastBlock_ = {};
    if (doc_) {
        subscription_ = doc_->subscribe([this] { refresh(); });
        // The counts are recorded first, so the refresh below does not emit rowColumnCountChanged
        // for a freshly set document.
        knownRows_ = doc_->rowCount();
        knownColumns_ = doc_->columnCount();
    }
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    refresh();
}

void GridView::refresh() {
    if (doc_) {
        // An open editor whose cell no longer exists is cancelled.
        if (editor_ && !doc_->isCell(editRow_, editColumn_))
            cancelEdit();
        // Hidden flags are indexed by row number, so any change in the row count shows every row
        // again.
        if (doc_->rowCount() != knownRows_ && hiddenCount_ > 0) {
            hidden_.clear();
            hiddenCount_ = 0;
        }
        updateShownTops();
        // Re-clamps the selection to the document's new size.
        changeSelection(selection_);
        updateScrollBars();
        if (doc_->rowCount() != knownRows_ || doc_->columnCount() != knownColumns_) {
            knownRows_ = doc_->rowCount();
            knownColumns_ = doc_->columnCount();
            emit rowColumnCountChanged(knownRows_, knownColumns_);
        }
        placeEditor();
    }
    // The reset notice goes out even without a document, so clients drop stale cells.
    notifyGridReset(*this);
    viewport()->update();
}

// Header rows, rows out of range and duplicates are ignored. With 2 header rows, {1, 5, 5} hides
// only row 5. If nothing remains, the flags are cleared, so hiddenCount_ 0 always means every row
// shows.
void GridView::setHiddenRows(const std::vector<int>& rows) {
    hidden_.clear();
    hiddenCount_ = 0;
    if (doc_ && !rows.empty()) {
        // One entry more than the row count, so flags are indexed by 1-based row.
        hidden_.assign(size_t(doc_->rowCount()) + 1, 0);
        for (int row : rows) {
            if (row > doc_->headerRows() && row <= doc_->rowCount() && !hidden_[size_t(row)]) {
                hidden_[size_t(row)] = 1;
                ++hiddenCount_;
            }
        }
    }
    if (hiddenCount_ == 0)
        hidden_.clear();
    verticalScrollBar()->setValue(0);
    refresh();
    // A cursor left on a now-hidden row moves to the nearest shown row, searching downward first.
    if (doc_ && isRowHidden(cursorRow()))
        setCursorCell(shownRow(cursorRow(), 1), cursorColumn());
}

void GridView::updateShownTops() {
    shownTops_.clear();
    if (hiddenCount_ == 0 || !doc_)
        return;
    shownTops_.assign(size_t(doc_->rowCount()) + 2, 0);
    // Prefix sums with hidden rows adding nothing: heights 40, 60 (hidden) and 30 give tops 0, 40,
    // 40, 70 at indices 1–4.
    for (int row = 1; row <= doc_->rowCount(); ++row)
        shownTops_[size_t(row) + 1] = shownTops_[size_t(row)] + (isRowHidden(row) ? 0 : doc_->rowHeight(row));
}

// Searches in the given direction, then in the opposite one. With rows 4 and 5 hidden, row 4 going
// down gives 6. If every row is hidden, the row comes back unchanged.
int GridView::shownRow(int row, int direction) const {
    if (hiddenCount_ == 0 || !doc_)
        return row;
    for (int step : {direction, -direction})
        for (int r = row; r >= 1 && r <= doc_->rowCount(); r += step)
            if (!isRowHidden(r))
                return r;
    return row;
}

double GridView::dotsPerUnit() const {
    // There are 254 units of 0.1 mm per inch: at 96 dpi and 100 % zoom, one unit is 96 / 254 ≈
    // 0.378 px.
    return logicalDpiX() / 254.0 * zoom_ / 100.0;
}

GridGeometry GridView::geometry() const {
    GridGeometry g;
    g.doc = doc_;
    g.dotsPerUnit = dotsPerUnit();
    if (showRuler_) {
        // The left ruler is wide enough for six digits plus padding.
        g.rulerWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 6;
        g.rulerHeight = fontMetrics().height() + 4;
    }
    g.scrollX = horizontalScrollBar()->value();
    g.scrollY = verticalScrollBar()->value();
    g.viewport = viewport()->size();
    // Points at this view's vector, so a GridGeometry holds only until updateShownTops refills it.
    if (!shownTops_.empty())
        g.shownTops = &shownTops_;
    return g;
}

CellRange GridView::selectionBlock() const {
    // An empty document has no block, which callers use to skip cursor work.
    if (!doc_ || doc_->rowCount() == 0 || doc_->columnCount() == 0)
        return {};
    return selection_.block(*doc_);
}

// The selection is stored clamped. Signals fire only when the block differs from the last one
// emitted, and cursor notices fire only when its top-left moves, so extending to the right or
// downward emits only selectionChanged.
void GridView::changeSelection(const GridSelection& selection) {
    if (!doc_)
        return;
    selection_ = selection.clamped(*doc_);
    const CellRange block = selectionBlock();
    if (block == lastBlock_)
        return;
    const bool cursorMovedToo = block.row != lastBlock_.row || block.column != lastBlock_.column;
    lastBlock_ = block;
    viewport()->update();
    emit selectionChanged(block);
    if (cursorMovedToo) {
        notifyGridCursor(*this);
        emit cursorMoved(block.row, block.column);
    }
}

void GridView::setCursorCell(int row, int column) {
    changeSelection(GridSelection::at(row, column));
    // Scrolls after the move, so the cell it clamped and snapped to is the one brought into view.
    ensureVisible(cursorRow(), cursorColumn());
}

// The range is clipped to the document; its top-left becomes the anchor and its bottom-right the
// active end.
void GridView::setSelection(const CellRange& range) {
    const CellRange r = doc_ ? doc_->clipped(range) : CellRange{};
    if (!r.isEmpty())
        changeSelection({r.row, r.column, r.lastRow(), r.lastColumn()});
}

void GridView::selectAll() {
    if (doc_)
        setSelection(doc_->all());
}

void GridView::moveCursor(int rowStep, int columnStep, bool extend) {
    if (!doc_ || selectionBlock().isEmpty())
        return;
    // Tells shownRow which way to skip hidden rows, following the move.
    const int direction = rowStep < 0 ? -1 : 1;
    // Shift with block selection moves only the active end and keeps the anchor.
    if (extend && blockSelection_) {
        GridSelection s = selection_;
        stepCell(*doc_, s.activeRow, s.activeColumn, rowStep, columnStep);
        s.activeRow = shownRow(s.activeRow, direction);
        changeSelection(s);
        ensureVisible(s.activeRow, s.activeColumn);
        return;
    }
    // Otherwise the selection collapses to the cell one step from the cursor.
    int row = cursorRow();
    int column = cursorColumn();
    stepCell(*doc_, row, column, rowStep, columnStep);
    setCursorCell(shownRow(row, direction), column);
}

void GridView::ensureVisible(int row, int column) {
    if (!doc_ || !doc_->isCell(row, column))
        return;
    const GridGeometry g = geometry();
    const QRectF rect = g.rangeRect(doc_->mergedRange(row, column));
    // Frozen rows and columns never scroll, so only scrolled positions adjust. A downward scroll
    // takes the smaller of the bottom overflow and the distance below the frozen edge: a block 500
    // px tall in 300 px of room ends with its top at the frozen edge.
    if (row > doc_->headerRows()) {
        QScrollBar* bar = verticalScrollBar();
        if (rect.top() < g.frozenBottom())
            bar->setValue(bar->value() - qCeil(g.frozenBottom() - rect.top()));
        else if (rect.bottom() > g.viewport.height())
            bar->setValue(bar->value() + qCeil(std::min(rect.bottom() - g.viewport.height(),
                                                        rect.top() - g.frozenBottom())));
    }
    if (column > doc_->headerColumns()) {
        QScrollBar* bar = horizontalScrollBar();
        if (rect.left() < g.frozenRight())
            bar->setValue(bar->value() - qCeil(g.frozenRight() - rect.left()));
        else if (rect.right() > g.viewport.width())
            bar->setValue(bar->value() +
                          qCeil(std::min(rect.right() - g.viewport.width(), rect.left() - g.frozenRight())));
    }
}

void GridView::updateScrollBars() {
    if (!doc_)
        return;
    const GridGeometry g = geometry();
    // Ranges are what the scrolled content needs beyond the visible room. A page is that room, a
    // horizontal step a quarter of a default column width, and a vertical step one default row
    // height.
    horizontalScrollBar()->setRange(0, scrollRange(g.scrollWidth()));
    horizontalScrollBar()->setPageStep(std::max(1, int(g.viewport.width() - g.frozenRight())));
    horizontalScrollBar()->setSingleStep(std::max(1, qRound(g.toPixels(kDefaultColumnWidth) / 4)));
    verticalScrollBar()->setRange(0, scrollRange(g.scrollHeight()));
    verticalScrollBar()->setPageStep(std::max(1, int(g.viewport.height() - g.frozenBottom())));
    verticalScrollBar()->setSingleStep(std::max(1, qRound(g.toPixels(kDefaultRowHeight))));
}

void GridView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void GridView::scrollContentsBy(int, int) {
    // Deltas are ignored because painting reads scroll positions from the bars through geometry;
    // the editor is moved and the whole viewport repainted.
    placeEditor();
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The fill covers the whole viewport, which the opaque-paint attribute needs.
    painter.fillRect(viewport()->rect(), backgroundColor_);
    if (!doc_)
        return;
    const GridGeometry g = geometry();
    const TablePainter table(*doc_, {g.dotsPerUnit, lineColor_, dashedEmptyLines_});
    const CellRange shown = g.visibleScrolledBlock();
    const CellRange selected = selectionBlock();
    const CellRange cursor = doc_->mergedRange(cursorRow(), cursorColumn());
    QColor highlight = palette().color(QPalette::Highlight);
    QColor shade = highlight;
    shade.setAlpha(50);
    for (const Pane& pane : panes(g)) {
        const Span rows = visiblePart(pane.rows, shown.row, shown.lastRow(), pane.frozenRows);
        const Span columns = visiblePart(pane.columns, shown.column, shown.lastColumn(), pane.frozenColumns);
        if (rows.count <= 0 || columns.count <= 0 || pane.area.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(pane.area);
        // Hidden rows split the pane's block into runs, each painted at its own origin, so hidden
        // rows take no space.
        for (const CellRange& block : shownRuns({rows.first, columns.first, rows.count, columns.count})) {
            table.paint(painter, block, QPointF(g.columnX(block.column), g.rowY(block.row)));
        }
        const CellRange paneCells{pane.rows.first, pane.columns.first, pane.rows.count, pane.columns.count};
        // Shading appears only when more than one cell is selected, so a single cell shows just
        // the cursor frame; the product is taken in 64 bits.
        if (selected.rows * qint64(selected.columns) > 1) {
            const CellRange part = intersection(selected, paneCells);
            if (!part.isEmpty())
                painter.fillRect(g.rangeRect(part), shade);
        }
        // The cursor frame is drawn in every pane, each clipped to its area, and hidden while an
        // editor is open.
        if (!cursor.isEmpty() && !isEditing()) {
            painter.setPen(QPen(highlight, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(g.rangeRect(cursor).adjusted(1, 1, -1, -1));
        }
        painter.restore();
    }
    if (showRuler_)
        paintRulers(painter, g);
}

void GridView::paintRulers(QPainter& painter, const GridGeometry& g) const {
    const CellRange shown = g.visibleScrolledBlock();
    const CellRange selected = selectionBlock();
    const QColor face = palette().color(QPalette::Button);
    const QColor marked = palette().color(QPalette::Midlight).darker(110);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setFont(font());
    auto label = [&](const QRectF& rect, int number, bool isSelected) {
        painter.fillRect(rect, isSelected ? marked : face);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect, Qt::AlignCenter, QString::number(number));
    };
    painter.fillRect(QRectF(0, 0, g.viewport.width(), g.rulerHeight), face);
    painter.fillRect(QRectF(0, 0, g.rulerWidth, g.viewport.height()), face);
    // Each label lambda clips at a start edge, so scrolled labels never paint over the frozen
    // labels or the ruler corner.
    auto columnLabels = [&](int first, int last, double clipLeft) {
        painter.save();
        painter.setClipRect(QRectF(QPointF(clipLeft, 0), QPointF(g.viewport.width(), g.rulerHeight)));
        for (int c = first; c <= last; ++c)
            label(QRectF(QPointF(g.columnX(c), 0), QPointF(g.columnX(c + 1), g.rulerHeight - 1)), c,
                  c >= selected.column && c <= selected.lastColumn());
        painter.restore();
    };
    auto rowLabels = [&](int first, int last, double clipTop) {
        painter.save();
        painter.setClipRect(QRectF(QPointF(0, clipTop), QPointF(g.rulerWidth, g.viewport.height())));
        for (int r = first; r <= last; ++r)
            if (!isRowHidden(r))
                label(QRectF(QPointF(0, g.rowY(r)), QPointF(g.rulerWidth - 1, g.rowY(r + 1))), r,
                      r >= selected.row && r <= selected.lastRow());
        painter.restore();
    };
    columnLabels(1, doc_->headerColumns(), g.rulerWidth);
    rowLabels(1, doc_->headerRows(), g.rulerHeight);
    if (!shown.isEmpty() || doc_->headerRows() >= doc_->rowCount() ||
        doc_->headerColumns() >= doc_->columnCount()) {
        columnLabels(std::max(shown.column, doc_->headerColumns() + 1),
                     shown.isEmpty() ? 0 : shown.lastColumn(), g.frozenRight());
        rowLabels(std::max(shown.row, doc_->headerRows() + 1), shown.isEmpty() ? 0 : shown.lastRow(),
                  g.frozenBottom());
    }
}

// Gives the row or column whose trailing border lies within kBorderGrip pixels of the pointer.
// Near a leading border it gives the one before: 2 px below the top of row 5 gives 4. It gives 0
// off the ruler, with the rulers hidden, or with sizes fixed.
int GridView::resizableBorder(const QPoint& pos, bool rows) const {
    const GridGeometry g = geometry();
    const bool inRuler = rows ? pos.x() < g.rulerWidth && pos.y() >= g.rulerHeight
                              : pos.y() < g.rulerHeight && pos.x() >= g.rulerWidth;
    if (!showRuler_ || !inRuler || (rows ? fixedRowHeights_ : fixedColumnWidths_))
        return 0;
    const int index = rows ? g.rowAtY(pos.y()) : g.columnAtX(pos.x());
    if (index == 0)
        return 0;
    const double at = rows ? pos.y() : pos.x();
    auto edge = [&](int i) { return rows ? g.rowY(i) : g.columnX(i); };
    if (std::abs(at - edge(index + 1)) <= kBorderGrip)
        return index;
    if (index > 1 && std::abs(at - edge(index)) <= kBorderGrip)
        return index - 1;
    return 0;
}

bool GridView::startResize(const QPoint& pos, bool rows) {
    const int border = resizableBorder(pos, rows);
    if (border == 0)
        return false;
    drag_ = rows ? Drag::RowHeight : Drag::ColumnWidth;
    dragIndex_ = border;
    dragOrigin_ = rows ? pos.y() : pos.x();
    // The start size, in 0.1 mm, is kept so the drag can show sizes live and finishResize can make
    // one edit from it.
    dragStartSize_ = rows ? doc_->rowHeight(border) : doc_->columnWidth(border);
    return true;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // Focus is taken before anything else, so clicks give the grid keyboard focus even without a
    // document.
    setFocus(Qt::MouseFocusReason);
    if (!doc_ || selectionBlock().isEmpty())
        return;
    const GridGeometry g = geometry();
    const QPoint pos = event->position().toPoint();
    const bool inTopRuler = showRuler_ && pos.y() < g.rulerHeight;
    const bool inLeftRuler = showRuler_ && pos.x() < g.rulerWidth;
    // rowAtY and columnAtX give 0 over the rulers; the floor keeps later selection calls on row
    // and column 1.
    const int row = std::max(1, g.rowAtY(pos.y()));
    const int column = std::max(1, g.columnAtX(pos.x()));
    const bool left = event->button() == Qt::LeftButton;
    // A click on the ruler corner selects all; a ruler border starts a resize, and the rest of a
    // ruler selects whole columns or rows, or only moves the cursor without block selection.
    if (left && inTopRuler && inLeftRuler) {
        selectAll();
    } else if (left && inTopRuler) {
        if (startResize(pos, false))
            return;
        drag_ = Drag::Columns;
        if (blockSelection_)
            changeSelection({1, column, doc_->rowCount(), column});
        else
            setCursorCell(cursorRow(), column);
    } else if (left && inLeftRuler) {
        if (startResize(pos, true))
            return;
        drag_ = Drag::Rows;
        if (blockSelection_)
            changeSelection({row, 1, row, doc_->columnCount()});
        else
            setCursorCell(row, cursorColumn());
    } else if (left && !inTopRuler && !inLeftRuler) {
        drag_ = Drag::Cells;
        if ((event->modifiers() & Qt::ShiftModifier) && blockSelection_) {
            GridSelection s = selection_;
            s.activeRow = row;
            s.activeColumn = column;
            changeSelection(s);
        } else {
            changeSelection(GridSelection::at(row, column));
        }
    }
    // On a ruler the axis it does not measure reports the cursor's row or column instead.
    emit mouseButtonPressed(event->button(), inTopRuler ? cursorRow() : row,
                            inLeftRuler ? cursorColumn() : column);
}

void GridView::dragTo(const QPoint& pos) {
    const GridGeometry g = geometry();
    // Dragging past an edge scrolls.
    if (pos.y() > g.viewport.height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + int(pos.y() - g.viewport.height()));
    else if (pos.y() < g.frozenBottom() && drag_ != Drag::Columns)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - int(g.frozenBottom() - pos.y()));
    if (pos.x() > g.viewport.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(pos.x() - g.viewport.width()));
    else if (pos.x() < g.frozenRight() && drag_ != Drag::Rows)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - int(g.frozenRight() - pos.x()));
    // Geometry is rebuilt after scrolling, so the hit test uses the new scroll values.
    const GridGeometry now = geometry();
    const int row = std::max(1, now.rowAtY(std::max<double>(pos.y(), now.rulerHeight)));
    const int column = std::max(1, now.columnAtX(std::max<double>(pos.x(), now.rulerWidth)));
    // Without block selection a drag only moves the cursor.
    if (!blockSelection_) {
        changeSelection(GridSelection::at(drag_ == Drag::Columns ? cursorRow() : row,
                                          drag_ == Drag::Rows ? cursorColumn() : column));
        return;
    }
    GridSelection s = selection_;
    // Column drags reach to the last row and row drags to the last column, keeping whole columns
    // or rows selected.
    s.activeRow = drag_ == Drag::Columns ? doc_->rowCount() : row;
    s.activeColumn = drag_ == Drag::Rows ? doc_->columnCount() : column;
    changeSelection(s);
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!doc_)
        return;
    const QPoint pos = event->position().toPoint();
    switch (drag_) {
    case Drag::None:
        viewport()->setCursor(resizableBorder(pos, false) > 0  ? Qt::SplitHCursor
                              : resizableBorder(pos, true) > 0 ? Qt::SplitVCursor
                                                               : Qt::ArrowCursor);
        break;
    case Drag::ColumnWidth:
    case Drag::RowHeight: {
        const bool rows = drag_ == Drag::RowHeight;
        const double moved = (rows ? pos.y() : pos.x()) - dragOrigin_;
        // Pixels moved are turned back into units and clamped to 1…kMaxLength: 19 px at 0.378 px
        // per unit adds 50 units.
        const int size = std::clamp(dragStartSize_ + qRound(moved / dotsPerUnit()), 1, kMaxLength);
        if (rows)
            doc_->setRowHeight(dragIndex_, 1, size);
        else
            doc_->setColumnWidth(dragIndex_, 1, size);
        // The size is written straight to the document for live feedback; finishResize turns the
        // final size into an edit.
        refresh();
        break;
    }
    default:
        dragTo(pos);
        break;
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (!doc_)
        return;
    const Drag finished = drag_;
    drag_ = Drag::None;
    // The resize edit is made before the release is reported.
    if (finished == Drag::ColumnWidth || finished == Drag::RowHeight)
        finishResize(finished == Drag::RowHeight);
    const GridGeometry g = geometry();
    const QPoint pos = event->position().toPoint();
    const int row = g.rowAtY(pos.y());
    const int column = g.columnAtX(pos.x());
    // 0 from a ruler is replaced by the cursor's row or column.
    emit mouseButtonReleased(event->button(), row > 0 ? row : cursorRow(),
                             column > 0 ? column : cursorColumn());
}

// The drag showed the size live; the final size becomes an edit of its own, from the size it started at.
void GridView::finishResize(bool rows) {
    const int index = dragIndex_;
    const int size = rows ? doc_->rowHeight(index) : doc_->columnWidth(index);
    // A drag that ends at its start size makes no edit.
    if (size == dragStartSize_)
        return;
    const auto setSize = [this, rows, index](int to) {
        if (rows)
            doc_->setRowHeight(index, 1, to);
        else
            doc_->setColumnWidth(index, 1, to);
    };
    // The start size is put back first, so the edit runs from the start size to the final size.
    setSize(dragStartSize_);
    const CellRange touched = rows ? CellRange{index, 1, 1, std::max(1, doc_->columnCount())}
                                   : CellRange{1, index, std::max(1, doc_->rowCount()), 1};
    // If the runner refuses, the document keeps the start size and refresh repaints it.
    if (!runEdit(rows ? GridEdit::RowHeight : GridEdit::ColumnWidth, touched, [&] { setSize(size); })) {
        refresh();
        return;
    }
    if (rows)
        emit rowHeightChanged(index);
    else
        emit columnWidthChanged(index);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!doc_ || event->button() != Qt::LeftButton)
        return;
    const GridGeometry g = geometry();
    const QPoint pos = event->position().toPoint();
    const int row = g.rowAtY(pos.y());
    const int column = g.columnAtX(pos.x());
    // Double clicks on a ruler are ignored.
    if (row == 0 || column == 0)
        return;
    changeSelection(GridSelection::at(row, column));
    emit cellDoubleClicked(row, column);
    if (editsOnDoubleClick_)
        editCursorCell();
}

bool GridView::focusNextPrevChild(bool next) {
    // While a document is shown, Tab does not move focus away and reaches keyPressEvent to move
    // the cursor.
    return doc_ ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (!doc_) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The key is offered to listeners first, and any listener that accepts it consumes it; only an
    // ignored key reaches handleKey.
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    event->accept();
    handleKey(event);
}

void GridView::handleKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Shift alone still counts as plain, so Shift+arrow extends the selection.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Alt and Ctrl with arrows are left to the window around the grid.
    const int key = event->key();
    const int rowStep = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
    const int columnStep = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    if (rowStep != 0 || columnStep != 0) {
        if (plain)
            moveCursor(rowStep, columnStep, shift);
        else
            event->ignore();
        return;
    }
    // A page moves one row fewer than visibleBlock's row count, at least 1: with 20 rows, the step
    // is 19.
    const int page = std::max(1, visibleBlock().rows - 1);
    switch (key) {
    case Qt::Key_PageUp:
        moveCursor(-page, 0, shift);
        break;
    case Qt::Key_PageDown:
        moveCursor(page, 0, shift);
        break;
    case Qt::Key_Home:
        // Home goes to the first column; with Control, to the first row as well. End does the same
        // toward the last row and column.
        setCursorCell(control ? 1 : cursorRow(), 1);
        break;
    case Qt::Key_End:
        setCursorCell(control ? doc_->rowCount() : cursorRow(), doc_->columnCount());
        break;
    case Qt::Key_Tab:
        moveCursor(0, 1, false);
        break;
    case Qt::Key_Backtab:
        moveCursor(0, -1, false);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        editCursorCell();
        break;
    case Qt::Key_Delete:
        clearSelection();
        break;
    default:
        // A printable key opens the editor with that text replacing the cell's contents.
        if (plain && !event->text().isEmpty() && event->text().at(0).isPrint())
            editCursorCell(event->text(), true);
        else
            event->ignore();
        break;
    }
}

void GridView::inputMethodEvent(QInputMethodEvent* event) {
    // Input-method text that arrives while not editing opens an empty editor, and the event is
    // then forwarded to it.
    if (doc_ && !isEditing() && !(event->commitString().isEmpty() && event->preeditString().isEmpty()))
        editCursorCell({}, true);
    if (editor_)
        QCoreApplication::sendEvent(editor_, event);
    else
        event->ignore();
}

QVariant GridView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (doc_ && query == Qt::ImCursorRectangle)
        return geometry().rangeRect(selectionBlock()).toRect();
    if (query == Qt::ImEnabled)
        return doc_ != nullptr;
    return QAbstractScrollArea::inputMethodQuery(query);
}

void GridView::editCursorCell(const QString& startText, bool replace) {
    // Only cells whose format type is Text or PictureFile can be edited in place.
    if (!doc_ || isEditing() || !doc_->isCell(cursorRow(), cursorColumn()))
        return;
    const CellFormat format = doc_->format(cursorRow(), cursorColumn());
    if (format.type != cell_type::Text && format.type != cell_type::PictureFile)
        return;
    editRow_ = cursorRow();
    editColumn_ = cursorColumn();
    ensureVisible(editRow_, editColumn_);
    QString text = replace ? startText : doc_->text(editRow_, editColumn_);
    // Line breaks are shown as LF in the editor; commitEdit turns them back into CRLF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    editor_ = new CellEditor(viewport());
    editor_->setFont(TablePainter(*doc_, {dotsPerUnit()}).font(format));
    editor_->setPlainText(text);
    editor_->moveCursor(QTextCursor::End);
    connect(editor_, &CellEditor::finished, this, &GridView::finishEdit);
    connect(editor_, &CellEditor::cancelled, this, &GridView::cancelEdit);
    placeEditor();
    editor_->show();
    // The editor takes focus; cancelEdit hands it back to the grid.
    editor_->setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

QRect GridView::cellRect(int row, int column) const {
    if (!doc_ || !doc_->isCell(row, column))
        return {};
    // The rectangle covers the whole merged block, in viewport pixels.
    return geometry().rangeRect(doc_->mergedRange(row, column)).toAlignedRect();
}

void GridView::placeEditor() {
    if (!editor_ || !doc_)
        return;
    const QRect cell = cellRect(editRow_, editColumn_);
    // The editor is never narrower than four digits or shorter than one line plus 4 px, even for
    // tiny cells.
    const int minimumWidth = editor_->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    editor_->setGeometry(cell.x() + 1, cell.y() + 1, std::max(cell.width() - 1, minimumWidth),
                         std::max(cell.height() - 1, editor_->fontMetrics().height() + 4));
}

bool GridView::commitEdit() {
    if (!editor_)
        return true;
    QString text = editor_->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // Text that does not fit the cell's input format beeps and keeps the editor open.
    if (!fitsInputFormat(doc_->format(editRow_, editColumn_).inputFormat, text)) {
        QApplication::beep();
        return false;
    }
    const int row = editRow_;
    const int column = editColumn_;
    // The editor is closed before the write, so an unchanged text makes no edit at all.
    cancelEdit();
    if (text != doc_->text(row, column))
        setCellText(row, column, text);
    return true;
}

bool GridView::setCellText(int row, int column, const QString& text) {
    // Texts longer than kMaxTextLength are refused before any edit runs.
    if (!doc_ || !doc_->isCell(row, column) || text.size() > kMaxTextLength)
        return false;
    if (!runEdit(GridEdit::Typing, cellAt(row, column), [&] { doc_->setText(row, column, text); }))
        return false;
    emit cellContentChanged(row, column);
    return true;
}

// Splits a range into runs of shown rows: rows 3–8 with row 5 hidden give rows 3–4 and rows 6–8.
std::vector<CellRange> GridView::shownRuns(const CellRange& range) const {
    if (hiddenCount_ == 0)
        return {range};
    std::vector<CellRange> runs;
    for (int row = range.row; row < range.row + range.rows; ++row) {
        if (isRowHidden(row))
            continue;
        if (!runs.empty() && runs.back().row + runs.back().rows == row)
            ++runs.back().rows;
        else
            runs.push_back({row, range.column, 1, range.columns});
    }
    return runs;
}

// Hidden rows inside a range are left untouched.
void GridView::clearShown(const CellRange& range) {
    for (const CellRange& run : shownRuns(range))
        doc_->clear(run);
}

bool GridView::clearSelection() {
    const CellRange selected = selectionBlock();
    if (selected.isEmpty() || !runEdit(GridEdit::Clear, selected, [&] { clearShown(selected); }))
        return false;
    emit cellContentChanged(cursorRow(), cursorColumn());
    return true;
}

void GridView::cut() {
    const CellRange selected = selectionBlock();
    if (selected.isEmpty())
        return;
    // The clipboard is filled before the cells are cleared.
    copySelection();
    if (runEdit(GridEdit::Cut, selected, [&] { clearShown(selected); }))
        emit cellContentChanged(cursorRow(), cursorColumn());
}

void GridView::cancelEdit() {
    if (!editor_)
        return;
    // editor_ is nulled and the signals are disconnected first, so late signals and isEditing no
    // longer see this editor. deleteLater lets the call come from the editor's own signal.
    CellEditor* editor = editor_;
    editor_ = nullptr;
    editor->disconnect(this);
    editor->hide();
    editor->setParent(nullptr);
    editor->deleteLater();
    setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void GridView::finishEdit(QKeyEvent* key) {
    // A rejected commit with no key discards the edit; with a key, the editor stays open.
    if (!commitEdit()) {
        if (!key)
            cancelEdit();
        return;
    }
    if (!key)
        return;
    // The key that ended the edit goes to listeners first; if none takes it, Tab and Backtab move
    // sideways and any other key moves down.
    key->ignore();
    emit keyPressed(key);
    if (key->isAccepted())
        return;
    key->accept();
    if (key->key() == Qt::Key_Tab)
        moveCursor(0, 1, false);
    else if (key->key() == Qt::Key_Backtab)
        moveCursor(0, -1, false);
    else
        moveCursor(1, 0, false);
}

void GridView::copyRange(const CellRange& range) const {
    if (doc_ && !doc_->clipped(range).isEmpty())
        QGuiApplication::clipboard()->setMimeData(tableMimeData(*doc_, range));
}

void GridView::copyAll() const {
    if (doc_)
        copyRange(doc_->all());
}

bool GridView::pasteAt(int row, int column) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!doc_ || !data || !doc_->isCell(row, column) || !canPasteMimeData(*data))
        return false;
    bool pasted = false;
    // false is returned both when the runner refuses and when nothing could be pasted; the touched
    // range passed is empty.
    if (!runEdit(GridEdit::Paste, {},
                 [&] { pasted = pasteMimeData(*doc_, *data, row, column, pasteMayExtend_); }) ||
        !pasted)
        return false;
    emit cellContentChanged(row, column);
    return true;
}

TableDocument GridView::copyBlock(const CellRange& range) const {
    return doc_ ? doc_->extract(range) : TableDocument();
}

bool GridView::pasteBlock(const TableDocument& block, int row, int column) {
    if (!doc_ || !doc_->isCell(row, column) || block.rowCount() == 0 || block.columnCount() == 0)
        return false;
    bool pasted = false;
    // The touched range is the block's size anchored at the target cell.
    const CellRange touched{row, column, block.rowCount(), block.columnCount()};
    if (!runEdit(GridEdit::Paste, touched,
                 [&] { pasted = doc_->paste(block, row, column, pasteMayExtend_); }) ||
        !pasted)
        return false;
    emit cellContentChanged(row, column);
    return true;
}

void GridView::setZoom(int percent) {
    // Zero and negative values are ignored; larger ones are capped at kMaxZoom.
    if (percent <= 0)
        return;
    percent = std::min(percent, kMaxZoom);
    if (percent == zoom_)
        return;
    // Scroll positions scale with the zoom to keep the same content in view: from 100 % to 200 %,
    // x 300 becomes 600.
    const double ratio = double(percent) / zoom_;
    const int x = horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    zoom_ = percent;
    updateScrollBars();
    horizontalScrollBar()->setValue(qRound(x * ratio));
    verticalScrollBar()->setValue(qRound(y * ratio));
    // The editor's font follows the zoom.
    if (editor_ && doc_)
        editor_->setFont(TablePainter(*doc_, {dotsPerUnit()}).font(doc_->format(editRow_, editColumn_)));
    placeEditor();
    viewport()->update();
}

int GridView::zoomToPageWidth() {
    if (!doc_)
        return zoom_;
    // The printable page width is converted from 0.1 mm to pixels at 100 %. With 800 px of room
    // and a 1000 px page, the zoom becomes 80 %.
    const double pageWidth = printablePageSize(doc_->printSettings()).width() * logicalDpiX() / 254.0;
    const double room = viewport()->width() - geometry().rulerWidth;
    setZoom(int(room / pageWidth * 100));
    return zoom_;
}

void GridView::setLineColor(const QColor& color) {
    lineColor_ = color;
    viewport()->update();
}

void GridView::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    viewport()->update();
}

void GridView::setBlockSelection(bool on) {
    blockSelection_ = on;
    // Turning block selection off collapses the selection to the cursor cell.
    if (!on && doc_)
        setCursorCell(cursorRow(), cursorColumn());
}

void GridView::setShowRuler(bool on) {
    showRuler_ = on;
    // Showing or hiding the rulers moves the frozen edges, so the scroll ranges and the editor's
    // position are recomputed.
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void GridView::setDashedEmptyLines(bool on) {
    dashedEmptyLines_ = on;
    viewport()->update();
}

} // namespace common
