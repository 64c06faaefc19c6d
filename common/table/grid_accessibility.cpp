/*
 * Exposes a GridView to Qt's accessibility framework as a table whose children are one interface
 * per cell. A factory, installed once, builds a GridAccessible for each GridView. That table
 * creates CellAccessible objects lazily in cellAt, registers them with QAccessible, and caches
 * their ids in a hash keyed by 0-based row and column. It deletes them all on a model change or on
 * destruction. Cells keep 1-based coordinates and read text, geometry, selection and merge extents
 * back from the grid and its document on every call, while notifyGridCursor and notifyGridReset
 * raise focus, active-descendant and model-reset events.
 */
#include "common/table/grid_accessibility.h"

#include "common/table/grid_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace common {

namespace {
// Declared ahead because CellAccessible keeps a pointer to the table and calls back into it, and
// the table's class body comes after it.
class GridAccessible;

// One cell (a merged block counts as its top-left cell).
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    // row and column are 1-based document coordinates; the table-cell getters below subtract one.
    // The cell does not own table_; the table deletes the cells it registered in forgetCells.
    CellAccessible(GridAccessible* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override;
    // Cells are not QObjects, so clients reach them only through the table's child, cellAt and
    // focusChild.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // Only the table-cell and action interfaces are offered; any other type yields null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A client reaches a cell by focusing it: the cursor moves there.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // 0-based for QAccessibleTableCellInterface: the cell at row 3, column 2 reports rowIndex 2
    // and columnIndex 1.
    int columnIndex() const override { return column_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    GridView* grid() const;
    // Non-owning back-pointer; every query goes through it to reach the grid and its document.
    GridAccessible* table_;
    // Fixed at construction, so a model change drops the cached cells rather than moving them.
    int row_;
    int column_;
};

// The accessible for the grid widget itself. It acts as a table whose children are listed
// row-major, so child i is 0-based row i / columnCount and column i % columnCount.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(GridView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // Deletes every cell interface this table registered with QAccessible.
    ~GridAccessible() override { forgetCells(); }

    GridView* grid() const { return static_cast<GridView*>(widget()); }
    // Null while the grid has no document; most members check it before using it.
    const TableDocument* doc() const { return grid()->document(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The cell count is taken in 64 bits and clamped, so a 100000 × 100000 table (10^10 cells)
    // reports INT_MAX children.
    int childCount() const override { return doc() ? int(std::min<qint64>(cellCount(), INT_MAX)) : 0; }
    QAccessibleInterface* child(int index) const override {
        if (!doc() || index < 0 || index >= childCount())
            return nullptr;
        // Row-major: with 5 columns, index 12 gives row 2, column 2 (both 0-based).
        return cellAt(index / doc()->columnCount(), index % doc()->columnCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // tableCellInterface is not const, hence the cast; only cells whose parent is this table
        // are counted.
        auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this)
            return -1;
        // The inverse of child(): with 5 columns, row 2, column 2 gives 2 × 5 + 2 = 12.
        return cell->rowIndex() * doc()->columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!doc())
            return nullptr;
        // Clients pass screen coordinates; mapping them into the viewport puts them in the space
        // that cellRect uses.
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        // A row's columns are tested only once its first cell's bottom edge reaches the point's y;
        // rows above are skipped without a column scan. The result is the first cell whose
        // rectangle contains the point, or null.
        for (int row = 1; row <= doc()->rowCount(); ++row)
            if (grid()->cellRect(row, 1).bottom() >= at.y())
                for (int column = 1; column <= doc()->columnCount(); ++column)
                    if (grid()->cellRect(row, column).contains(at))
                        return cellAt(row - 1, column - 1);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // A cell is reported only while the grid holds keyboard focus; the cursor's 1-based
        // position becomes 0-based.
        if (!doc() || !grid()->hasFocus())
            return nullptr;
        return cellAt(grid()->cursorRow() - 1, grid()->cursorColumn() - 1);
    }
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        // When the widget has no accessible name of its own, its objectName serves as the Name.
        return own.isEmpty() && t == QAccessible::Name ? grid()->objectName() : own;
    }

    // QAccessibleTableInterface, rows and columns from 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Each cell interface is created on first request and reused afterwards, so repeated queries
    // for a cell return the same interface until forgetCells runs.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (!doc() || !doc()->isCell(row + 1, column + 1))
            return nullptr;
        // Packs the row into the high 32 bits and the column into the low 32: row 3, column 7
        // gives (3 << 32) | 7.
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        auto it = cells_.constFind(key);
        if (it == cells_.constEnd()) {
            auto* cell = new CellAccessible(const_cast<GridAccessible*>(this), row + 1, column + 1);
            // The hash stores only the id that registerAccessibleInterface returns; the interface
            // is looked up again from that id on each call.
            it = cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        }
        return QAccessible::accessibleInterface(it.value());
    }
    // Clamped like childCount: the 64-bit product of selected rows and columns is capped at
    // INT_MAX.
    int selectedCellCount() const override { return int(std::min<qint64>(selectedCount(), INT_MAX)); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> out;
        const CellRange s = grid()->selection();
        // A whole-table selection of a large table is reported by its count, not cell by cell.
        if (selectedCount() > 10000)
            return out;
        // Below the threshold, every cell of the selection rectangle is listed, with its 1-based
        // coordinates converted to 0-based.
        for (int row = s.row; row <= s.lastRow(); ++row)
            for (int column = s.column; column <= s.lastColumn(); ++column)
                out << cellAt(row - 1, column - 1);
        return out;
    }
    // Descriptions are the 1-based numbers shown on the rulers: column 0 is described as "1".
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    // Columns count as selected only when the selection spans every row, and rows only when it
    // spans every column.
    int selectedColumnCount() const override { return fullColumns() ? grid()->selectedColumns() : 0; }
    int selectedRowCount() const override { return fullRows() ? grid()->selectedRows() : 0; }
    int columnCount() const override { return doc() ? doc()->columnCount() : 0; }
    int rowCount() const override { return doc() ? doc()->rowCount() : 0; }
    QList<int> selectedColumns() const override {
        // The run starts at the cursor column, which is the selection block's left edge, and
        // covers as many columns as are selected.
        return fullColumns() ? indexes(grid()->cursorColumn(), grid()->selectedColumns()) : QList<int>();
    }
    QList<int> selectedRows() const override {
        return fullRows() ? indexes(grid()->cursorRow(), grid()->selectedRows()) : QList<int>();
    }
    bool isColumnSelected(int column) const override { return selectedColumns().contains(column); }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // Replaces any selection with the whole row, converting the 0-based row to 1-based; true is
    // returned in every case.
    bool selectRow(int row) override {
        grid()->setSelection({row + 1, 1, 1, columnCount()});
        return true;
    }
    bool selectColumn(int column) override {
        grid()->setSelection({1, column + 1, rowCount(), 1});
        return true;
    }
    // Taking away part of a selection is not supported, so both unselect calls report failure.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Any table model change, including the reset that notifyGridReset sends, discards every
    // cached cell, because cells keep fixed coordinates.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

    // Deletes each registered interface by its id and empties the cache; later cellAt calls build
    // fresh cells.
    void forgetCells() {
        for (QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

private:
    // Rows or columns first .. first + count - 1, counted from 0.
    static QList<int> indexes(int first, int count) {
        QList<int> out;
        for (int i = 0; i < count; ++i)
            out << first - 1 + i;
        return out;
    }
    // Computed in 64 bits: 50000 rows × 50000 columns is 2.5 × 10^9, which does not fit in an int.
    qint64 cellCount() const { return qint64(doc()->rowCount()) * doc()->columnCount(); }
    qint64 selectedCount() const { return qint64(grid()->selectedRows()) * grid()->selectedColumns(); }
    // Whole rows are selected when the selected columns number as many as the document's columns.
    bool fullRows() const { return doc() && grid()->selectedColumns() == doc()->columnCount(); }
    bool fullColumns() const { return doc() && grid()->selectedRows() == doc()->rowCount(); }

    // Ids of registered cells, keyed by packed 0-based (row, column). It is mutable because the
    // const cellAt fills it.
    mutable QHash<quint64, QAccessible::Id> cells_;
};

// A cell is valid only while the grid and its document exist and the document still counts (row_,
// column_) as a cell; most members answer with neutral values otherwise.
bool CellAccessible::isValid() const {
    return grid() && grid()->document() && grid()->document()->isCell(row_, column_);
}
GridView* CellAccessible::grid() const {
    return table_->grid();
}
QWindow* CellAccessible::window() const {
    return table_->window();
}
QAccessibleInterface* CellAccessible::parent() const {
    return table_;
}
QAccessibleInterface* CellAccessible::table() const {
    return table_;
}
// A screen reader announces the name when the cursor arrives: the cell's address, then its text.
QString CellAccessible::text(QAccessible::Text t) const {
    // Only Name and Value carry text; every other kind, and any invalid cell, yields an empty
    // string.
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
        return {};
    const QString text = grid()->document()->text(row_, column_);
    if (t == QAccessible::Value)
        return text;
    // The address template takes the 1-based row and then the column. An empty cell's name is the
    // address alone; any other cell's name is the address, a space, and the text.
    const QString address = QStringLiteral("第%1行第%2列").arg(row_).arg(column_);
    return text.isEmpty() ? address : address + QLatin1Char(' ') + text;
}
// Only the Value can be written, and it goes through GridView::setCellText, so the same length
// limit and edit runner apply as for typing.
void CellAccessible::setText(QAccessible::Text t, const QString& text) {
    if (isValid() && t == QAccessible::Value)
        grid()->setCellText(row_, column_, text);
}
// cellRect is relative to the viewport; only its top-left is moved to screen coordinates, and its
// size is kept.
QRect CellAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect local = grid()->cellRect(row_, column_);
    return QRect(grid()->viewport()->mapToGlobal(local.topLeft()), local.size());
}
// Header rows are checked first, so a cell in both a header row and a header column, such as (1,
// 1) with one of each, is a ColumnHeader.
QAccessible::Role CellAccessible::role() const {
    if (!isValid())
        return QAccessible::Cell;
    const TableDocument& doc = *grid()->document();
    if (row_ <= doc.headerRows())
        return QAccessible::ColumnHeader;
    if (column_ <= doc.headerColumns())
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}
// Every cell, valid or not, is reported as selectable, focusable and editable.
QAccessible::State CellAccessible::state() const {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    s.editable = true;
    if (!isValid())
        return s;
    // The cursor may sit on any cell of a merged block. Mapping it to the block's top-left means
    // only that cell, which is the one the table hands out, reports focus.
    const CellRange shown = grid()->document()->mergedRange(grid()->cursorRow(), grid()->cursorColumn());
    const bool isCursor = shown.row == row_ && shown.column == column_;
    s.focused = isCursor && grid()->hasFocus();
    s.selected = isSelected();
    // A cell counts as invisible when its rectangle does not meet the viewport, for example after
    // it is scrolled away or when it lies beneath a frozen pane edge.
    s.invisible = !grid()->viewport()->rect().intersects(grid()->cellRect(row_, column_));
    return s;
}
// Moves the grid's cursor to this cell, which also scrolls it into view, and then gives the grid
// keyboard focus.
void CellAccessible::doAction(const QString& name) {
    if (name == setFocusAction() && isValid()) {
        grid()->setCursorCell(row_, column_);
        grid()->setFocus(Qt::OtherFocusReason);
    }
}
// An inclusive test against the selection rectangle, in 1-based coordinates.
bool CellAccessible::isSelected() const {
    const CellRange s = grid()->selection();
    return row_ >= s.row && row_ <= s.lastRow() && column_ >= s.column && column_ <= s.lastColumn();
}
// Lists the header-row cells above this cell in its column. With 2 header rows, a cell in row 5
// gets rows 1 and 2, a cell in row 2 gets only row 1, and no cell lists itself.
QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
    QList<QAccessibleInterface*> out;
    if (isValid())
        for (int row = 1; row <= grid()->document()->headerRows() && row < row_; ++row)
            out << table_->cellAt(row - 1, column_ - 1);
    return out;
}
// The same for header columns to the left of this cell in its row.
QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
    QList<QAccessibleInterface*> out;
    if (isValid())
        for (int column = 1; column <= grid()->document()->headerColumns() && column < column_; ++column)
            out << table_->cellAt(row_ - 1, column - 1);
    return out;
}
// Extents come from the merged block the document reports for this cell; an invalid cell spans 1.
int CellAccessible::columnExtent() const {
    return isValid() ? grid()->document()->mergedRange(row_, column_).columns : 1;
}
int CellAccessible::rowExtent() const {
    return isValid() ? grid()->document()->mergedRange(row_, column_).rows : 1;
}

// Qt calls each installed factory with an object's class name. Only widgets whose class name
// matches this one get a GridAccessible; any other object gets null, so other factories still
// apply.
QAccessibleInterface* gridFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("common::GridView") && object && object->isWidgetType())
        return new GridAccessible(static_cast<GridView*>(object));
    return nullptr;
}
} // namespace

// The initializer of a function-local static runs once per process, so the factory is installed
// once however many grids are built; GridView's constructor calls this.
void installGridAccessibility() {
    static const bool done = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(done);
}

void notifyGridCursor(GridView& grid) {
    // Does nothing while no accessibility client is active, so no cell interfaces are created
    // then.
    if (!QAccessible::isActive() || !grid.document())
        return;
    auto* table = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleInterface* cell =
        table && table->tableInterface()
            ? table->tableInterface()->cellAt(grid.cursorRow() - 1, grid.cursorColumn() - 1)
            : nullptr;
    if (!cell)
        return;
    // Clients that follow the table's active cell and those that follow focus both hear the move.
    const int index = table->indexOfChild(cell);
    // The active-descendant event identifies the cell by its child index within the table.
    if (index >= 0) {
        QAccessibleEvent active(table, QAccessible::ActiveDescendantChanged);
        active.setChild(index);
        QAccessible::updateAccessibility(&active);
    }
    // A focus event on the cell is raised only when the grid itself holds focus.
    if (grid.hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

// The model-reset event reaches the table interface's modelChange, which drops every cached cell,
// and clients re-read the table.
void notifyGridReset(GridView& grid) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent reset(&grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

} // namespace common
