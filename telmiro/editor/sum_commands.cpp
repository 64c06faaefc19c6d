/*
 * Binds the running-sum and fill actions to handlers that work on a selection recorded from the
 * grid, not on the live one. record stores the bounds from the cursor and the selected counts each
 * time the left button is released over the grid. Each handler copies state().recordedSelection
 * and returns at once unless its first row and column are at least 1. Row sums add a column when
 * the selection reaches the last column, and column sums add a row when it reaches the last row.
 * In a bound database shown through the provider, column sums go into the record after the
 * selection instead.
 */
#include "sum_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/status_panes.h"

namespace telmiro {

SumCommands::SumCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("→横向累加计算"), [this] { sumRows(); });
    actions.bind(QStringLiteral("↓纵向累加计算"), [this] { sumColumns(); });
    // Runs as two separate edits, rows first and then columns, both on the same recorded
    // selection.
    actions.bind(QStringLiteral("→↓横纵累加计算"), [this] {
        sumRows();
        sumColumns();
    });
    actions.bind(QStringLiteral("等比填充一列"), [this] { fill(fillSeries, FillColumns::First); });
    actions.bind(QStringLiteral("等比填充选中列"), [this] { fill(fillSeries, FillColumns::All); });
    actions.bind(QStringLiteral("重复填充一列"), [this] { fill(fillRepeat, FillColumns::First); });
    actions.bind(QStringLiteral("重复填充选中列"), [this] { fill(fillRepeat, FillColumns::All); });
    // Only a left-button release records, so a right click leaves the last recorded selection in
    // place.
    connect(&window.grid(), &common::GridView::mouseButtonReleased, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            record();
    });
}

void SumCommands::record() {
    const common::GridView& grid = window_.grid();
    // The last index is first + count − 1. For example, cursor row 3 with 4 selected rows records
    // rows 3..6.
    window_.state().recordedSelection = {grid.cursorRow(), grid.cursorRow() + grid.selectedRows() - 1,
                                         grid.cursorColumn(),
                                         grid.cursorColumn() + grid.selectedColumns() - 1};
}

// The current database is the one being edited or shown through the provider.
int currentFieldType(MainWindow& window, int column) {
    const EditorState& state = window.state();
    DatabaseLink& link = window.database();
    // Outside a database view, or with the link unbound, every column reports ZdbNone.
    if (!(state.inDatabaseMode() || state.onDatabaseProvider()) || !link.isBound())
        return common::ZdbNone;
    return link.current().fieldType(link.fieldOfColumn(column));
}

int SumCommands::fieldType(int column) const {
    return currentFieldType(window_, column);
}

void SumCommands::sumRows() {
    const RecordedSelection selection = window_.state().recordedSelection;
    if (selection.firstRow < 1 || selection.firstColumn < 1)
        return;
    common::TableDocument& document = window_.document();
    // When the selection ends at the table's last column, a new column is added at columnCount + 1
    // inside the same edit to hold the sums. Only then is Snapshot::Before asked for.
    const bool grows = selection.lastColumn == document.columnCount();
    window_.session().edit(grows ? Snapshot::Before : Snapshot::None, [&] {
        if (grows)
            document.insertColumns(document.columnCount() + 1);
        writeRowSums(document, selection, [this](int column) { return fieldType(column); });
    });
    // Pane 5 of the second bar shows the new column count only when one was added.
    if (grows)
        window_.statusPanes(1).setText(5, QStringLiteral("总列数 = %1").arg(document.columnCount()));
}

void SumCommands::sumColumns() {
    const RecordedSelection selection = window_.state().recordedSelection;
    if (selection.firstRow < 1 || selection.firstColumn < 1)
        return;
    // With the provider on a bound database, the sums go into records rather than table rows.
    if (window_.state().onDatabaseProvider() && window_.database().isBound()) {
        sumRecords();
        return;
    }
    common::TableDocument& document = window_.document();
    const bool grows = selection.lastRow == document.rowCount();
    window_.session().edit(grows ? Snapshot::Before : Snapshot::None, [&] {
        if (grows)
            document.insertRows(document.rowCount() + 1);
        writeColumnSums(document, selection, [this](int column) { return fieldType(column); });
    });
    if (grows)
        window_.statusPanes(1).setText(4, QStringLiteral("总行数 = %1").arg(document.rowCount()));
}

// The records of the selected rows are summed field by field and the sums replace the fields of the
// record after them (appended when there is none).
void SumCommands::sumRecords() {
    const RecordedSelection selection = window_.state().recordedSelection;
    DatabaseLink& link = window_.database();
    common::ZdbFile& file = link.current();
    // These are the record numbers of the first and last selected rows. A first below 1 means no
    // record is shown there.
    const int first = link.recordOfRow(selection.firstRow);
    const int last = link.recordOfRow(selection.lastRow);
    if (first < 1)
        return;
    QList<std::pair<QString, Total>> sums;
    // Only columns whose field type is summable get a total, keyed by field name.
    for (int column = selection.firstColumn; column <= selection.lastColumn; ++column)
        if (common::isSummableZdbType(fieldType(column)))
            sums.append({file.fieldName(link.fieldOfColumn(column)), Total()});
    // Reading stops at the last record or at the first record moveTo cannot reach.
    for (int record = first; record <= last && file.moveTo(record); ++record)
        for (auto& [name, sum] : sums)
            sum.add(file.read(name));
    // If last is the final record, a blank record is appended. When that append fails, or the move
    // fails, nothing is written. For example, summing records 2..4 writes into record 5.
    if (file.recordCount() < last + 1 && !file.appendBlank())
        return;
    if (!file.moveTo(last + 1))
        return;
    for (const auto& [name, sum] : sums)
        file.replace(name, sum.text());
    common::TableDocument& document = window_.document();
    // Record last + 1 is shown in the table and the counts are refreshed, with no snapshot.
    window_.session().edit(Snapshot::None, [&] { link.showRecord(document, last + 1); });
    window_.showCounts();
}

void SumCommands::fill(void (*rule)(common::TableDocument&, const RecordedSelection&, FillColumns),
                       FillColumns columns) {
    const RecordedSelection selection = window_.state().recordedSelection;
    // A selection of fewer than 3 rows is ignored.
    if (selection.rows() < 3 || selection.firstColumn < 1)
        return;
    window_.session().edit(Snapshot::None, [&] { rule(window_.document(), selection, columns); });
}

} // namespace telmiro
