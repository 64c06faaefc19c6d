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

Q_LOGGING_CATEGORY(telmiroStructure, "telmiro.structure")

namespace telmiro {

using namespace structure;

StructureCommands::StructureCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    const QString editBar = QStringLiteral("工具条2");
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
    QAction* equalButton = toolbarButton(window.toolbar(2), 28);
    actions.bind(QStringLiteral("行高相等"), [equalButton] { equalButton->setChecked(true); });
    actions.bind(QStringLiteral("自由行高"), [equalButton] { equalButton->setChecked(false); });
    for (const ZoomItem& item : zoomItems())
        actions.bind(item.item, [this, zoom = item.zoom] { setZoom(zoom); });
    actions.bind(QStringLiteral("页面宽度"), [this] {
        window_.grid().zoomToPageWidth();
        window_.ruler().hide();
    });
    actions.bind(QStringLiteral("自定义"), [this] { askZoom(); });
    actions.bind(QStringLiteral("标尺可视"), [this] { window_.ruler().show(); });
    actions.bind(QStringLiteral("标尺不可视"), [this] { window_.ruler().hide(); });
}

void StructureCommands::insertRow(bool after) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    if (window_.state().provider == Provider::Database) {
        window_.session().edit(Snapshot::Before, [&] { doc.insertRows(doc.rowCount() + 1); });
        grid.setCursorCell(doc.rowCount(), 1);
    } else {
        const int before = grid.cursorRow() + (after ? 1 : 0);
        window_.session().edit(Snapshot::Before, [&] { doc.insertRows(before); });
    }
    window_.showCounts();
}

void StructureCommands::insertRows(bool after) {
    const int count = enteredNumber(
        window_.context().prompter.inputText(QStringLiteral("请输入要添加的行数"), QStringLiteral("添加行")));
    for (int n = 0; n < count; ++n)
        insertRow(after);
}

void StructureCommands::deleteRows() {
    common::GridView& grid = window_.grid();
    window_.session().edit(Snapshot::Before,
                           [&] { window_.document().deleteRows(grid.cursorRow(), grid.selectedRows()); });
    window_.showCounts();
}

bool StructureCommands::refusedInDatabase(const QString& message) {
    if (window_.state().mode != DocumentMode::Database)
        return false;
    window_.context().prompter.message(message, common::kDefaultTitle, common::MessageIcon::None);
    return true;
}

void StructureCommands::insertColumn(bool after) {
    if (refusedInDatabase(QStringLiteral("数据库不能插入列,请先修改数据库结构!")))
        return;
    const int before = window_.grid().cursorColumn() + (after ? 1 : 0);
    window_.session().edit(Snapshot::Before, [&] { window_.document().insertColumns(before); });
    window_.showCounts();
}

void StructureCommands::deleteColumns() {
    if (refusedInDatabase(QStringLiteral("数据库不能删除列,请先修改数据库结构!")))
        return;
    common::GridView& grid = window_.grid();
    window_.session().edit(Snapshot::Before, [&] {
        window_.document().deleteColumns(grid.cursorColumn(), grid.selectedColumns());
    });
    window_.showCounts();
}

void StructureCommands::askSize(bool rows) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const int size = enteredNumber(window_.context().prompter.inputText(
        rows ? QStringLiteral("请输入新行高（单位0.1毫米）") : QStringLiteral("请输入新列宽（单位0.1毫米）"),
        rows ? QStringLiteral("新行高") : QStringLiteral("新列宽"),
        QString::number(rows ? doc.rowHeight(grid.cursorRow()) : doc.columnWidth(grid.cursorColumn()))));
    if (size <= 0)
        return;
    window_.session().edit(Snapshot::After, [&] {
        if (rows)
            doc.setRowHeight(grid.cursorRow(), grid.selectedRows(), size);
        else
            doc.setColumnWidth(grid.cursorColumn(), grid.selectedColumns(), size);
    });
}

void StructureCommands::askHeaderCount(bool rows) {
    const auto text = window_.context().prompter.inputText(
        rows ? QStringLiteral("请输入表头行数:") : QStringLiteral("请输入表头列数:"),
        rows ? QStringLiteral("表头行数设置") : QStringLiteral("表头列数设置"), QStringLiteral("0"));
    if (!text)
        return;
    const int count = enteredNumber(text);
    common::TableDocument& doc = window_.document();
    window_.session().edit(Snapshot::Before, [&] {
        if (rows)
            doc.setHeaderRows(count);
        else
            doc.setHeaderColumns(count);
    });
}

void StructureCommands::appendTable() {
    const auto lowered = window_.session().lowerPanels();
    const QString path = window_.context().prompter.openFile(QStringLiteral("请输入欲添加进来的表格文件名："),
                                                             {}, kTableFilter);
    if (!path.isEmpty()) {
        common::TableDocument other;
        QString error;
        if (!other.loadFile(path, &error)) {
            qCWarning(telmiroStructure) << "reading" << path << "to append failed:" << error;
            window_.context().prompter.message(QStringLiteral("打开欲添加文件失败！"), kErrorTitle,
                                               common::MessageIcon::Critical);
        } else {
            window_.session().edit(Snapshot::After, [&] { window_.document().appendRows(other); });
        }
    }
    window_.showCounts();
}

void StructureCommands::equalHeights() {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const common::CellRange range = doc.clipped(grid.selection());
    std::vector<int> heights;
    for (int row = range.row; row <= range.lastRow(); ++row)
        heights.push_back(doc.rowHeight(row));
    window_.session().edit(Snapshot::None,
                           [&] { doc.setRowHeight(range.row, range.rows, equalSize(heights)); });
}

void StructureCommands::equalWidths() {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const common::CellRange range = doc.clipped(grid.selection());
    std::vector<int> widths;
    for (int column = range.column; column < range.column + range.columns; ++column)
        widths.push_back(doc.columnWidth(column));
    window_.session().edit(Snapshot::None,
                           [&] { doc.setColumnWidth(range.column, range.columns, equalSize(widths)); });
}

void StructureCommands::setZoom(int zoom) {
    window_.grid().setZoom(zoom);
    window_.ruler().setVisible(rulerShows(zoom, kNativeZoom));
}

void StructureCommands::askZoom() {
    const int zoom = enteredNumber(window_.context().prompter.inputText(
        QStringLiteral("请输入一个比例,以百分比为单位:"), QStringLiteral("请输入"),
        QString::number(window_.grid().zoom())));
    if (zoom != 0)
        window_.grid().setZoom(zoom);
    window_.ruler().setVisible(rulerShows(zoom, kNativeZoom));
}

} // namespace telmiro
