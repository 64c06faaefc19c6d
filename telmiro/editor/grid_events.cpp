/*
 * Keeps the window's status panes, input box and font-size box in step with the grid, and sends
 * text typed into the boxes back to the cells. Grid signals call refreshCursorStatus and
 * refreshSelectionStatus: for a single cell the first fills the panes and boxes, for a larger
 * block the second does. Sizes accepted from the size box are saved by rememberCursor so that the
 * focus-out filter can put back the last good size. Enter, Alt-arrow keys, find and the clipboard
 * items each finish any cell edit or go through the session's edit path before they touch the
 * document.
 */
#include "grid_events.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/status_panes.h"
#include "telmiro/editor/structure_commands.h"
#include "telmiro/formatting/format_items.h"
#include "telmiro/gridevents/status_texts.h"
#include "telmiro/structure/structure_rules.h"
#include "telmiro/widgets/color_picker.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>

namespace telmiro {

using namespace gridevents;

GridEvents::GridEvents(MainWindow& window, StructureCommands& structure)
    : QObject(&window), window_(window), structure_(structure) {
    common::GridView& grid = window.grid();
    connect(&grid, &common::GridView::cursorMoved, this, [this] { refreshCursorStatus(); });
    connect(&grid, &common::GridView::selectionChanged, this, [this] {
        refreshSelectionStatus();
        refreshCursorStatus();
    });
    // The row and column panes show the changed cell, which may differ from the cursor; the input
    // box is refreshed only when the change is at the cursor.
    connect(&grid, &common::GridView::cellContentChanged, this, [this](int row, int column) {
        window_.statusPanes(1).setText(2, QStringLiteral("光标行 = %1").arg(row));
        window_.statusPanes(1).setText(3, QStringLiteral("光标列 = %1").arg(column));
        if (row == window_.grid().cursorRow() && column == window_.grid().cursorColumn())
            mirrorCell();
    });
    connect(&grid, &common::GridView::rowHeightChanged, this, [this](int row) { heightChanged(row); });
    connect(&grid, &common::GridView::columnWidthChanged, this, [this] { refreshSelectionStatus(); });
    connect(&grid, &common::GridView::rowColumnCountChanged, this, [this] { window_.showCounts(); });
    connect(&grid, &common::GridView::cellDoubleClicked, this, [this] {
        window_.context().prompter.message(QStringLiteral("被双击!"), common::kDefaultTitle,
                                           common::MessageIcon::None);
    });
    connect(&grid, &common::GridView::keyPressed, this, [this](QKeyEvent* event) { handleKey(event); });

    QLineEdit& input = window.inputBox();
    input.setEnabled(true);
    connect(&input, &QLineEdit::textEdited, this, [this](const QString& text) { takeInputBox(text); });

    QComboBox& sizes = window.fontSizeBox();
    sizes.setEnabled(true);
    connect(&sizes, &QComboBox::textActivated, this, [this](const QString& text) {
        // Choosing a size from the list applies it to the selection, then saves the text and block
        // as the last accepted pair.
        setSelectionFontSize(window_.grid().selection(), text);
        rememberCursor();
    });
    connect(sizes.lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { takeSizeText(text); });
    // The filter watches the size box's line edit for focus-out.
    sizes.lineEdit()->installEventFilter(this);

    EditorActions& actions = window.actions();
    // The cell being typed in is finished first, or its text would land after the clipboard's.
    actions.bind(QStringLiteral("剪切"), [this, &grid] {
        if (window_.session().finishCellEdit())
            grid.cut();
    });
    actions.bind(QStringLiteral("复制"), [this, &grid] {
        if (window_.session().finishCellEdit())
            grid.copySelection();
    });
    actions.bind(QStringLiteral("粘贴"), [this, &grid] {
        if (window_.session().finishCellEdit())
            grid.paste();
    });
    actions.bind(QStringLiteral("查找"), [this] { find(); });
    actions.bind(buttonName(QStringLiteral("工具条1"), 29), [this] { find(); });

    // Saves a first size and block so a focus-out before any accepted size still has something to
    // restore.
    rememberCursor();
    refreshCursorStatus();
}

void GridEvents::refreshCursorStatus() {
    common::GridView& grid = window_.grid();
    window_.statusPanes(1).setText(2, QStringLiteral("光标行 = %1").arg(grid.cursorRow()));
    window_.statusPanes(1).setText(3, QStringLiteral("光标列 = %1").arg(grid.cursorColumn()));
    // A multi-cell selection is left to refreshSelectionStatus.
    if (grid.selectedRows() != 1 || grid.selectedColumns() != 1)
        return;
    showCellPanes();
    mirrorCell();
    followCursorCell();
}

void GridEvents::refreshSelectionStatus() {
    common::GridView& grid = window_.grid();
    window_.statusPanes(1).setText(6, selectionPane(grid.selection()));
    mirrorCell();
    // The product is taken in 64 bits so a very large block cannot overflow int; more than one
    // cell fills the panes here.
    if (grid.selectedRows() * qint64(grid.selectedColumns()) > 1) {
        showCellPanes();
        followCursorCell();
    }
}

void GridEvents::showCellPanes() {
    const CellPanes panes = cellPanes(window_.document(), window_.grid().selection());
    // The seven texts go to panes 0..6 in this order; an empty text leaves its pane unchanged.
    const QString texts[] = {panes.alignment, panes.inputFormat, panes.type,   panes.width,
                             panes.height,    panes.rows,        panes.columns};
    for (int pane = 0; pane < 7; ++pane)
        if (!texts[pane].isEmpty())
            window_.statusPanes(2).setText(pane, texts[pane]);
}

// The colour pickers, the style buttons and the size box show the cursor cell's format.
void GridEvents::followCursorCell() {
    common::GridView& grid = window_.grid();
    const common::CellFormat format = window_.document().format(grid.cursorRow(), grid.cursorColumn());
    window_.colorPicker(1).setColor(QColor(format.textColor));
    window_.colorPicker(2).setColor(format.hasBackColor() ? QColor(format.backColor) : QColor(Qt::white));
    const int bits[] = {common::font_bits::Bold, common::font_bits::Italic, common::font_bits::Underline};
    for (int button = 1; button <= 3; ++button)
        toolbarButton(window_.toolbar(3), button)->setChecked(format.fontAttributes & bits[button - 1]);
    // The box's signals are blocked while its text is set from the cell.
    const QSignalBlocker blocker(window_.fontSizeBox());
    window_.fontSizeBox().setEditText(QString::number(formatting::shownFontSize(format.fontSize)));
}

void GridEvents::mirrorCell() {
    common::GridView& grid = window_.grid();
    const common::TableDocument& doc = window_.document();
    // When the cursor is not on a cell, or its type does not mirror the input box, the box keeps
    // its text.
    if (!doc.isCell(grid.cursorRow(), grid.cursorColumn()) ||
        !mirrorsInputBox(doc.format(grid.cursorRow(), grid.cursorColumn()).type))
        return;
    const QString text = doc.text(grid.cursorRow(), grid.cursorColumn());
    // The text is set only when it differs, because setText moves the box's text cursor to the
    // end.
    if (window_.inputBox().text() != text)
        window_.inputBox().setText(text);
}

// The grid's own edit path snapshots the cell's change.
void GridEvents::takeInputBox(const QString& text) {
    common::GridView& grid = window_.grid();
    const common::TableDocument& doc = window_.document();
    const int row = grid.cursorRow();
    const int column = grid.cursorColumn();
    // Only a real difference is written, so retyping the same text makes no edit.
    if (doc.isCell(row, column) && mirrorsInputBox(doc.format(row, column).type) &&
        doc.text(row, column) != text)
        grid.setCellText(row, column, text);
}

void GridEvents::takeSizeText(const QString& text) {
    if (!isSizeText(text))
        return;
    setSelectionFontSize(window_.grid().selection(), text);
    rememberCursor();
}

void GridEvents::setSelectionFontSize(const common::CellRange& range, const QString& text) {
    // The shown number is turned into the stored size; the edit covers the whole range while the
    // size is written run by run over grid.shownRuns(range).
    const int size = formatting::storedFontSize(text.toInt());
    window_.session().edit(common::ChangeReach::cells(range), [&] {
        for (const common::CellRange& run : window_.grid().shownRuns(range))
            window_.document().setFontSize(run, size);
    });
}

void GridEvents::rememberCursor() {
    rememberedSize_ = window_.fontSizeBox().currentText();
    rememberedBlock_ = window_.grid().selection();
}

// Leaving the size box with a text that is not a size puts back the last one accepted.
bool GridEvents::eventFilter(QObject* watched, QEvent* event) {
    // Text that is not a size puts the remembered size back on the remembered block and restores
    // the box's text with its signals blocked; the event is always passed on.
    if (event->type() == QEvent::FocusOut && !isSizeText(window_.fontSizeBox().currentText())) {
        setSelectionFontSize(rememberedBlock_, rememberedSize_);
        const QSignalBlocker blocker(window_.fontSizeBox());
        window_.fontSizeBox().setEditText(rememberedSize_);
    }
    return QObject::eventFilter(watched, event);
}

void GridEvents::handleKey(QKeyEvent* event) {
    common::GridView& grid = window_.grid();
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    // At the last row with appendOnEnter set, a row is inserted first; if that grows rowCount from
    // 10 to 11, std::min lets the cursor move to row 11, otherwise it stays on row 10.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !alt && !grid.isEditing()) {
        event->accept();
        if (grid.cursorRow() == window_.document().rowCount() && window_.state().appendOnEnter)
            structure_.insertRow(true);
        grid.setCursorCell(std::min(grid.cursorRow() + 1, window_.document().rowCount()),
                           grid.cursorColumn());
    } else if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        event->accept();
        resizeRows(key == Qt::Key_Down);
    } else if (alt && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        event->accept();
        resizeColumns(key == Qt::Key_Right);
    }
}

void GridEvents::resizeRows(bool grow) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    // With a database provider no rows are resized, but the height pane is still refreshed.
    if (window_.state().provider != Provider::Database) {
        const common::CellRange range = doc.clipped(grid.selection());
        // The reach covers the selected rows in column 1 only.
        window_.session().edit(common::ChangeReach::cells({range.row, 1, range.rows, 1}), [&] {
            for (int row = range.row; row <= range.lastRow(); ++row) {
                const int height = doc.rowHeight(row);
                doc.setRowHeight(row, 1, grow ? structure::grownSize(height) : structure::shrunkSize(height));
            }
        });
    }
    window_.statusPanes(2).setText(4, rowHeightPane(doc.rowHeight(grid.cursorRow())));
}

void GridEvents::resizeColumns(bool grow) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const common::CellRange range = doc.clipped(grid.selection());
    window_.session().edit(common::ChangeReach::cells({1, range.column, 1, range.columns}), [&] {
        // Columns range.column through range.column + range.columns - 1, one at a time.
        for (int column = range.column; column < range.column + range.columns; ++column) {
            const int width = doc.columnWidth(column);
            doc.setColumnWidth(column, 1, grow ? structure::grownSize(width) : structure::shrunkSize(width));
        }
    });
    window_.statusPanes(2).setText(3, columnWidthPane(doc.columnWidth(grid.cursorColumn())));
}

// With 相等行高 on, a row dragged to a new height gives it to every row.
void GridEvents::heightChanged(int row) {
    common::TableDocument& doc = window_.document();
    // The grid has already taken the dragged height, so the image is taken after the change; an
    // empty table is skipped.
    if (window_.state().equalRowHeights && doc.rowCount() > 0)
        window_.session().edit(Snapshot::After,
                               [&] { doc.setRowHeight(1, doc.rowCount(), doc.rowHeight(row)); });
    refreshSelectionStatus();
}

void GridEvents::find() {
    // An unfinished cell edit that cannot be closed stops the search before the prompt.
    if (!window_.session().finishCellEdit())
        return;
    const auto text =
        window_.context().prompter.inputText(QStringLiteral("请输入要查找的内容:"), QStringLiteral("查找"));
    // A cancelled or empty prompt does nothing, and text that is not found leaves the cursor where
    // it is.
    if (!text || text->isEmpty())
        return;
    if (const auto cell = findText(window_.document(), *text))
        window_.grid().setCursorCell(cell->first, cell->second);
}

} // namespace telmiro
