/*
 * Binds the row, column, header, size, zoom and ruler actions to handlers that read the grid's
 * cursor and selection and change the window's table document. Each change to the document goes
 * through window_.session().edit, with a ChangeReach naming the rows, columns or cells it touches,
 * and the change itself runs in the lambda passed with it. Handlers that ask for a number do so
 * through the context's prompter and skip the edit when the answer is unusable. Handlers that
 * would break a database view refuse with a message instead.
 */
#include "structure_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/ruler_picture.h"
#include "telmiro/editor/status_panes.h"
#include "telmiro/structure/structure_rules.h"

#include <QAction>
#include <QLoggingCategory>
#include <QToolBar>
#include <algorithm>

Q_LOGGING_CATEGORY(telmiroStructure, "telmiro.structure")

namespace telmiro {

using namespace structure;

StructureCommands::StructureCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    const QString editBar = QStringLiteral("工具条2");
    // Menu items are bound by their names. 工具条2's buttons are bound through buttonName with the
    // button's index.
    actions.bind(QStringLiteral("前插入行"), [this] { insertRow(false); });
    actions.bind(QStringLiteral("后插入行"), [this] { insertRow(true); });
    actions.bind(buttonName(editBar, 12), [this] { insertRows(false); });
    actions.bind(buttonName(editBar, 13), [this] { insertRows(true); });
    actions.bind(QStringLiteral("删除行"), [this] { deleteRows(); });
    actions.bind(QStringLiteral("置行高"), [this] { askSize(true); });
    actions.bind(QStringLiteral("置列宽"), [this] { askSize(false); });
    actions.bind(QStringLiteral("锁表头行数"), [this] { askHeaderCount(true); });
    actions.bind(QStringLiteral("锁表头列数"), [this] { askHeaderCount(false); });
    actions.bind(QStringLiteral("前插入列"), [this] { insertColumn(false); });
    actions.bind(QStringLiteral("后插入列"), [this] { insertColumn(true); });
    actions.bind(QStringLiteral("删除列"), [this] { deleteColumns(); });
    actions.bind(QStringLiteral("添加数据"), [this] { appendTable(); });
    actions.bind(buttonName(editBar, 17), [this] { equalHeights(); });
    actions.bind(buttonName(editBar, 18), [this] { equalWidths(); });
    // Button 28 of toolbar 2 is looked up once here and captured. 行高相等 and 自由行高 only set its
    // checked state and make no edit.
    QAction* equalButton = toolbarButton(window.toolbar(2), 28);
    actions.bind(QStringLiteral("行高相等"), [equalButton] { equalButton->setChecked(true); });
    actions.bind(QStringLiteral("自由行高"), [equalButton] { equalButton->setChecked(false); });
    // Each zoom item's value is copied into its own lambda, so every binding keeps its own zoom.
    for (const ZoomItem& item : zoomItems())
        actions.bind(item.item, [this, zoom = item.zoom] { setZoom(zoom); });
    // Fitting to page width hides the ruler outright rather than deciding through rulerShows as
    // setZoom does.
    actions.bind(QStringLiteral("页面宽度"), [this] {
        window_.grid().zoomToPageWidth();
        window_.ruler().hide();
    });
    actions.bind(QStringLiteral("自定义"), [this] { askZoom(); });
    actions.bind(QStringLiteral("标尺可视"), [this] { window_.ruler().show(); });
    actions.bind(QStringLiteral("标尺不可视"), [this] { window_.ruler().hide(); });
}

void StructureCommands::insertRow(bool after) {
    insertRowsAt(after, 1);
}

// In a database view rows keep their records: new rows are new records at the end. Elsewhere they go
// before (after) the cursor row; a table without rows takes them as its first.
void StructureCommands::insertRowsAt(bool after, int count) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const bool onDatabase = showsDatabase();
    // For a database view, before = rowCount + 1. Otherwise it is the cursor row, plus one for
    // after, clamped to 1..rowCount + 1. For example, cursor row 0 in an empty table gives 1, and
    // cursor row 5 with after in a 5-row table gives 6.
    const int before = onDatabase ? doc.rowCount() + 1
                                  : std::clamp(grid.cursorRow() + (after ? 1 : 0), 1, doc.rowCount() + 1);
    // The limit check comes before edit, so a refused insert leaves the session and the document
    // untouched.
    if (!doc.canInsertRows(count)) {
        refuseBeyondLimits();
        return;
    }
    window_.session().edit(common::ChangeReach::insertRows(before, count),
                           [&] { doc.insertRows(before, count); });
    // The cursor moves to column 1 of the last row, which is where the new records went.
    if (onDatabase)
        grid.setCursorCell(doc.rowCount(), 1);
}

void StructureCommands::insertRows(bool after) {
    // Only a positive count inserts, so an empty, cancelled or zero answer does nothing.
    const int count = enteredNumber(
        window_.context().prompter.inputText(QStringLiteral("请输入要添加的行数"), QStringLiteral("添加行")));
    if (count > 0)
        insertRowsAt(after, count);
}

void StructureCommands::deleteRows() {
    if (refusedOnDatabase(QStringLiteral("数据库不能删除行,记录请在数据库中删除!")))
        return;
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    // Under 筛选 only the rows shown go; bottom first, so the runs above keep their places.
    const std::vector<common::CellRange> runs = grid.shownRuns(grid.selection());
    // A single run is deleted with a reach naming exactly its rows. Several runs, as a filter can
    // leave, are deleted in one edit whose reach is the whole table.
    if (runs.size() == 1) {
        const common::CellRange run = runs.front();
        window_.session().edit(common::ChangeReach::deleteRows(run.row, run.rows),
                               [&] { doc.deleteRows(run.row, run.rows); });
    } else if (!runs.empty()) {
        window_.session().edit(common::ChangeReach::whole(), [&] {
            for (auto run = runs.rbegin(); run != runs.rend(); ++run)
                doc.deleteRows(run->row, run->rows);
        });
    }
}

bool StructureCommands::showsDatabase() const {
    return window_.state().inDatabaseMode() || window_.state().onDatabaseProvider();
}

// Shows the message and returns true only in a database view, so each caller can simply return.
bool StructureCommands::refusedOnDatabase(const QString& message) {
    if (!showsDatabase())
        return false;
    window_.context().prompter.message(message, common::kDefaultTitle, common::MessageIcon::None);
    return true;
}

void StructureCommands::refuseBeyondLimits() {
    window_.context().prompter.message(beyondLimitsMessage(), kErrorTitle, common::MessageIcon::Warning);
}

void StructureCommands::insertColumn(bool after) {
    if (refusedOnDatabase(QStringLiteral("数据库不能插入列,请先修改数据库结构!")))
        return;
    common::TableDocument& doc = window_.document();
    // Same clamp as rows: 1..columnCount + 1, so after the last column the new column goes at the
    // end.
    const int before = std::clamp(window_.grid().cursorColumn() + (after ? 1 : 0), 1, doc.columnCount() + 1);
    if (!doc.canInsertColumns(1)) {
        refuseBeyondLimits();
        return;
    }
    window_.session().edit(common::ChangeReach::insertColumns(before, 1), [&] { doc.insertColumns(before); });
}

void StructureCommands::deleteColumns() {
    if (refusedOnDatabase(QStringLiteral("数据库不能删除列,请先修改数据库结构!")))
        return;
    common::GridView& grid = window_.grid();
    // Deletes from the cursor column over as many columns as are selected, in one edit with a
    // reach naming them.
    const int first = grid.cursorColumn();
    const int count = grid.selectedColumns();
    window_.session().edit(common::ChangeReach::deleteColumns(first, count),
                           [&] { window_.document().deleteColumns(first, count); });
}

void StructureCommands::askSize(bool rows) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    // The prompt starts with the current height of the cursor row, or width of the cursor column,
    // in the prompt's 0.1 mm unit. A size that is not positive ends here.
    const int size = enteredNumber(window_.context().prompter.inputText(
        rows ? QStringLiteral("请输入新行高（单位0.1毫米）") : QStringLiteral("请输入新列宽（单位0.1毫米）"),
        rows ? QStringLiteral("新行高") : QStringLiteral("新列宽"),
        QString::number(rows ? doc.rowHeight(grid.cursorRow()) : doc.columnWidth(grid.cursorColumn()))));
    if (size <= 0)
        return;
    // The reach is one column wide for rows and one row high for columns, spanning the selected
    // count from the cursor.
    const common::CellRange reach =
        rows ? common::CellRange{grid.cursorRow(), 1, grid.selectedRows(), 1}
             : common::CellRange{1, grid.cursorColumn(), 1, grid.selectedColumns()};
    window_.session().edit(common::ChangeReach::cells(reach), [&] {
        if (rows)
            doc.setRowHeight(grid.cursorRow(), grid.selectedRows(), size);
        else
            doc.setColumnWidth(grid.cursorColumn(), grid.selectedColumns(), size);
    });
}

void StructureCommands::askHeaderCount(bool rows) {
    // A false answer from inputText ends here. Any other text goes through enteredNumber and is
    // applied, so a count of 0 is set as well.
    const auto text = window_.context().prompter.inputText(
        rows ? QStringLiteral("请输入表头行数:") : QStringLiteral("请输入表头列数:"),
        rows ? QStringLiteral("表头行数设置") : QStringLiteral("表头列数设置"), QStringLiteral("0"));
    if (!text)
        return;
    const int count = enteredNumber(text);
    common::TableDocument& doc = window_.document();
    window_.session().edit(common::ChangeReach::headers(), [&] {
        if (rows)
            doc.setHeaderRows(count);
        else
            doc.setHeaderColumns(count);
    });
}

void StructureCommands::appendTable() {
    // Held in a local, so it lives until appendTable returns, across the file dialog and the edit.
    const auto lowered = window_.session().lowerPanels();
    const QString path = window_.context().prompter.openFile(QStringLiteral("请输入欲添加进来的表格文件名："),
                                                             {}, kTableFilter);
    if (!path.isEmpty()) {
        // The file is read into a separate document first, so a failed read or a refused size
        // leaves the open table unchanged.
        common::TableDocument other;
        QString error;
        if (!other.loadFile(path, &error)) {
            qCWarning(telmiroStructure) << "reading" << path << "to append failed:" << error;
            window_.context().prompter.message(QStringLiteral("打开欲添加文件失败！"), kErrorTitle,
                                               common::MessageIcon::Critical);
        } else if (!window_.document().canAppendRows(other)) {
            refuseBeyondLimits();
        } else {
            common::TableDocument& doc = window_.document();
            // The new rows start after the last row and span the wider of the two column counts.
            // For example, a 10×8 table with a 5×12 file gives {11, 1, 5, 12}.
            const common::CellRange added{doc.rowCount() + 1, 1, other.rowCount(),
                                          std::max(doc.columnCount(), other.columnCount())};
            window_.session().edit(common::ChangeReach::cells(added), [&] { doc.appendRows(other); });
        }
    }
}

void StructureCommands::equalHeights() {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    // The selection is clipped to the document, so only existing rows are read. equalSize picks
    // one height from the collected heights, and that height is written to every row of the range.
    const common::CellRange range = doc.clipped(grid.selection());
    std::vector<int> heights;
    for (int row = range.row; row <= range.lastRow(); ++row)
        heights.push_back(doc.rowHeight(row));
    window_.session().edit(common::ChangeReach::cells({range.row, 1, range.rows, 1}),
                           [&] { doc.setRowHeight(range.row, range.rows, equalSize(heights)); });
}

void StructureCommands::equalWidths() {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const common::CellRange range = doc.clipped(grid.selection());
    std::vector<int> widths;
    // This is the column counterpart of equalHeights, walking range.column up to range.column +
    // columns − 1.
    for (int column = range.column; column < range.column + range.columns; ++column)
        widths.push_back(doc.columnWidth(column));
    window_.session().edit(common::ChangeReach::cells({1, range.column, 1, range.columns}),
                           [&] { doc.setColumnWidth(range.column, range.columns, equalSize(widths)); });
}

void StructureCommands::setZoom(int zoom) {
    // The grid's zoom is set first, and then the ruler shows only when rulerShows accepts the zoom
    // against kNativeZoom.
    window_.grid().setZoom(zoom);
    window_.ruler().setVisible(rulerShows(zoom, kNativeZoom));
}

void StructureCommands::askZoom() {
    const int zoom = enteredNumber(window_.context().prompter.inputText(
        QStringLiteral("请输入一个比例,以百分比为单位:"), QStringLiteral("请输入"),
        QString::number(window_.grid().zoom())));
    // An answer of 0 leaves the grid's zoom as it was.
    if (zoom != 0)
        window_.grid().setZoom(zoom);
    window_.ruler().setVisible(rulerShows(zoom, kNativeZoom));
}

} // namespace telmiro
