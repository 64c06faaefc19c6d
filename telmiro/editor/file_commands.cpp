// The file menu, dropped files, the about window and the feature notes.
#include "main_window.h"

#include "common/platform/accessible_popups.h"
#include "common/table/grid_view.h"
#include "common/table/table_printer.h"
#include "telmiro/editor/about_window.h"
#include "telmiro/editor/database_commands.h"
#include "telmiro/editor/dropped_files.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/envelope_commands.h"
#include "telmiro/editor/feature_notes.h"
#include "telmiro/editor/filter_command.h"
#include "telmiro/editor/formatting_commands.h"
#include "telmiro/editor/grid_events.h"
#include "telmiro/editor/property_commands.h"
#include "telmiro/editor/structure_commands.h"
#include "telmiro/editor/sum_commands.h"
#include "telmiro/editor/tool_commands.h"
#include "telmiro/editor/toolpanel_commands.h"
#include "telmiro/editor/transfer_commands.h"

#include <QCursor>
#include <QMenu>

namespace telmiro {

namespace {
// Width given to every column of a new table.
constexpr int kNewColumnWidth = 256;

// Printing and preview draw the table's lines in the grid's current line color.
common::PrintOptions printOptions(const common::GridView& grid) {
    common::PrintOptions options;
    options.lineColor = grid.lineColor();
    return options;
}
} // namespace

// Binds the file and help menu items here, then creates the other command objects, each given the
// window. Only databaseCommands_ is kept in a member.
void MainWindow::bindCommands() {
    actions_.bind(QStringLiteral("新建"), [this] { newDocument(); });
    actions_.bind(QStringLiteral("打开"), [this] { openDocument(); });
    actions_.bind(QStringLiteral("保存"), [this] { saveDocument(); });
    actions_.bind(QStringLiteral("另存为"), [this] { saveDocumentAs(); });
    actions_.bind(QStringLiteral("打印设置"), [this] { printSetup(); });
    actions_.bind(QStringLiteral("打印"), [this] { print(); });
    actions_.bind(QStringLiteral("打印预览"), [this] { printPreview(); });
    actions_.bind(QStringLiteral("退出"), [this] { exitProgram(); });
    actions_.bind(QStringLiteral("恢复"), [this] { session_.undo(); });
    actions_.bind(QStringLiteral("重复"), [this] { session_.redo(); });
    // The undo and redo buttons of 工具条1 have actions of their own (see editor_toolbars), so they
    // are bound apart from the menu items.
    actions_.bind(buttonName(QStringLiteral("工具条1"), 10), [this] { session_.undo(); });
    actions_.bind(buttonName(QStringLiteral("工具条1"), 11), [this] { session_.redo(); });
    actions_.bind(QStringLiteral("刷新表单参考线"), [this] { refreshReferenceLine(); });
    actions_.bind(QStringLiteral("使用说明"), [this] { openManual(); });
    actions_.bind(QStringLiteral("关于Telmiro"), [this] { showAbout(); });
    // One binding per feature note; each shows that note's text in an information box.
    for (const FeatureNote& note : featureNotes())
        actions_.bind(note.item, [this, &note] { showFeatureNote(note); });
    bindFormatToolbar();
    new ToolCommands(*this);
    new FormattingCommands(*this);
    // StructureCommands is created inline and handed to GridEvents.
    new GridEvents(*this, *new StructureCommands(*this));
    new EnvelopeCommands(*this);
    // Kept so that dropped database files can be opened through it.
    databaseCommands_ = new DatabaseCommands(*this);
    new SumCommands(*this);
    new TransferCommands(*this);
    new FilterCommand(*this);
    new PropertyCommands(*this);
    new ToolPanelCommands(*this);
    // The whole 编辑 menu on a right click in the grid.
    connect(grid_, &common::GridView::mouseButtonPressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            actions_.menu(QStringLiteral("编辑"))->popup(QCursor::pos());
    });
    // The context-menu key has no mouse position, so the menu opens at the centre of the cursor
    // cell, mapped from the viewport to the screen.
    common::onContextMenuKeys(grid_, [this] {
        const QRect cell = grid_->cellRect(grid_->cursorRow(), grid_->cursorColumn());
        actions_.menu(QStringLiteral("编辑"))->popup(grid_->viewport()->mapToGlobal(cell.center()));
    });
}

// A cancelled question leaves everything as it was, the undo steps too.
void MainWindow::newDocument() {
    if (session_.confirmDiscard())
        resetToNewTable();
}

void MainWindow::resetToNewTable() {
    // Off the database first: the new table must not reach its records.
    state_.mode = DocumentMode::Table;
    state_.provider = Provider::General;
    database_.close();
    showProvider();
    state_.currentFile.clear();
    // The lambda handed to replaceDocument builds a kNewRows by kNewColumns table with columns 1
    // to kNewColumns set to kNewColumnWidth, and reports success.
    session_.replaceDocument([this] {
        document_.create(kNewRows, kNewColumns);
        document_.setColumnWidth(1, kNewColumns, kNewColumnWidth);
        return true;
    });
    // The title is set only after the document has been replaced.
    setUntitledTitle();
}

// A file that cannot be read changes nothing: document, title, undo steps and marks stay.
void MainWindow::openDocument() {
    if (!session_.confirmDiscard())
        return;
    const auto lowered = session_.lowerPanels();
    // An empty path means the prompt was cancelled, and nothing changes then.
    const QString path =
        context_.prompter.openFile(QStringLiteral("请输入欲打开的表格文件名："), {}, kTableFilter);
    if (!path.isEmpty() && session_.openTableFile(path))
        setFileTitle(path);
}

void MainWindow::saveDocument() {
    // Read before saving, because a first save fills currentFile.
    const bool untitled = state_.currentFile.isEmpty();
    // A table saved for the first time is named in the title, as after 另存为.
    if (session_.saveDocument() && untitled)
        setFileTitle(state_.currentFile);
}

void MainWindow::saveDocumentAs() {
    // Unlike 打开, nothing is discarded here, so only a running cell edit has to finish.
    if (!session_.finishCellEdit())
        return;
    const auto lowered = session_.lowerPanels();
    const QString path =
        context_.prompter.saveFile(QStringLiteral("请输入欲另存到的表格文件名："), {}, kTableFilter);
    if (!path.isEmpty() && session_.saveDocumentAs(path))
        setFileTitle(path);
}

bool MainWindow::printSetup() {
    if (!session_.finishCellEdit())
        return false;
    const auto lowered = session_.lowerPanels();
    std::optional<common::PrintSettings> chosen = common::askPageSetup(context_.prompter, document_);
    // False when the page setup is cancelled or the edit does not succeed.
    return chosen && session_.edit(Snapshot::After, [&] { document_.setPrintSettings(*chosen); });
}

void MainWindow::print() {
    if (!session_.finishCellEdit())
        return;
    const auto lowered = session_.lowerPanels();
    std::optional<common::PrintSettings> chosen = common::askPageSetup(context_.prompter, document_);
    if (!chosen)
        return;
    // The chosen settings enter the document before printing and stay there even when printing
    // then fails.
    session_.edit(Snapshot::After, [&] { document_.setPrintSettings(*chosen); });
    if (!common::printDocument(context_.prompter, document_, printOptions(*grid_)))
        context_.prompter.message(QStringLiteral("打印失败！"), kErrorTitle, common::MessageIcon::Critical);
}

void MainWindow::printPreview() {
    if (!session_.finishCellEdit())
        return;
    const auto lowered = session_.lowerPanels();
    // Preview uses the settings already in the document and changes nothing.
    common::previewDocument(context_.prompter, document_, printOptions(*grid_));
}

void MainWindow::exitProgram() {
    if (!session_.confirmDiscard())
        return;
    // Set before close() so it already holds while the window closes.
    closeConfirmed_ = true;
    close();
}

void MainWindow::openDroppedFiles(const QStringList& files) {
    if (files.isEmpty())
        return;
    // Only the first file opens in this window. Each further file starts another copy of the
    // program with that file as its argument, whatever happens to the first. Example: dropping
    // a.grd and b.zdb opens a.grd here and b.zdb in a new process.
    const QString first = files.first();
    const FileKind kind = fileKind(first);
    // A first file of another kind is neither opened nor asked about; confirmDiscard runs only for
    // tables and databases.
    if (kind != FileKind::Other && session_.confirmDiscard()) {
        const bool opened = kind == FileKind::Table ? session_.openTableFile(first)
                                                    : databaseCommands_->openDatabaseFile(first);
        // The title follows only a successful open.
        if (opened)
            setFileTitle(first);
    }
    for (const QString& further : files.mid(1))
        context_.shell.startProgram(context_.programPath(), {further});
}

void MainWindow::showAbout() {
    // The about window shows telmiro.png from context_.dir. Panels are lowered after it is built
    // and stay lowered until it closes.
    AboutWindow about(context_.dir.file(QStringLiteral("telmiro.png")), this);
    const auto lowered = session_.lowerPanels();
    context_.runModal(about);
}

void MainWindow::openManual() {
    const QString path = context_.dir.file(QStringLiteral("Telmiro说明书.html"));
    // A failed open names the manual's full path, so the user can see which file was looked for.
    if (!context_.shell.openFile(path))
        context_.prompter.message(
            QStringLiteral("无法打开“%1”，请检查该文件是否存在以及系统是否有可打开它的程序。").arg(path),
            kErrorTitle, common::MessageIcon::Critical);
}

void MainWindow::showFeatureNote(const FeatureNote& note) {
    context_.prompter.message(note.text, kNoteTitle, common::MessageIcon::Information);
}

} // namespace telmiro
