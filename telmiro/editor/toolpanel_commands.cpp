/*
 * Implements the PanelHost callbacks the tool panel calls and binds the three panel actions. One
 * panel exists at a time, held in a QPointer; the constructor makes it with the main window as
 * parent. showPanel makes a new one only after the old one is gone. Template opening and modal
 * dialogs run with the panels lowered. applyFunction takes the selection recorded in the window
 * state, asks for any parameter up front, then runs the calculation's passes inside one undo edit,
 * growing the table when a pass needs room.
 */
#include "telmiro/editor/toolpanel_commands.h"

#include "common/text/number_text.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/sum_commands.h"
#include "telmiro/functions/function_passes.h"
#include "telmiro/toolpanel/tool_panel.h"

namespace telmiro {

ToolPanelCommands::ToolPanelCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("显示表单面板"), [this] { showPanel(true); });
    actions.bind(QStringLiteral("工具面板"), [this] { showPanel(false); });
    // Shows the panel as 显示表单面板 does, then switches it to the functions mode.
    actions.bind(QStringLiteral("函数面板"), [this] {
        showPanel(true);
        panel_->setMode(ToolPanel::Mode::Functions);
    });
    makePanel(true);
}

ToolPanelCommands::~ToolPanelCommands() {
    // A panel of its own outlives the main window otherwise, and it reaches back here.
    if (panel_ && !panel_->parent())
        delete panel_;
}

// owned gives the main window as Qt parent, so the panel is deleted with it; unowned makes a
// top-level window with no parent. The edge reveal is pointed at every new panel.
ToolPanel* ToolPanelCommands::makePanel(bool owned) {
    panel_ =
        new ToolPanel(window_.context().prompter, window_.context().dir, *this, owned ? &window_ : nullptr);
    window_.edgeReveal().setPanel(panel_);
    return panel_;
}

// The owned flag matters only when no panel exists: an existing panel is shown with whatever
// parent it already has.
void ToolPanelCommands::showPanel(bool owned) {
    if (!panel_)
        makePanel(owned);
    // Only the horizontal position changes: the panel lines up with the main window's frame and
    // keeps its own height on screen.
    panel_->move(window_.frameGeometry().left(), panel_->y());
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

void ToolPanelCommands::openTemplate(const QString& titlePath, const QString& file) {
    DocumentSession& session = window_.session();
    // The lowering is kept for the whole call, covering both the discard prompt and the file open.
    const auto lowered = session.lowerPanels();
    // The title changes only when discarding is confirmed and the file opens.
    if (session.confirmDiscard() && session.openTableFile(file))
        window_.setFileTitle(titlePath);
}

const common::TableDocument* ToolPanelCommands::finishedDocument() {
    // A document is handed out only after any open cell edit is committed; nullptr means that
    // commit failed.
    return window_.session().finishCellEdit() ? &window_.document() : nullptr;
}

void ToolPanelCommands::setPrintSettings(const common::PrintSettings& settings) {
    window_.session().edit(Snapshot::None, [&] { window_.document().setPrintSettings(settings); });
}

int ToolPanelCommands::runModal(QDialog& dialog) {
    const auto lowered = window_.session().lowerPanels();
    return window_.context().runModal(dialog);
}

std::optional<double> ToolPanelCommands::askParameter(Calculation calculation) {
    const FunctionEntry& entry = functionEntry(calculation);
    // A calculation with no prompt needs no parameter and gets 0.
    if (entry.prompt.isEmpty())
        return 0.0;
    const auto answer =
        window_.context().prompter.inputText(entry.prompt, QStringLiteral("函数面板"), entry.defaultAnswer);
    if (!answer)
        return std::nullopt;
    // The typed text is read as a number and then checked. A non-empty refusal text is shown, and
    // no value is returned.
    const double parameter = common::numberOf(*answer);
    if (const QString refusal = refusalOf(calculation, parameter); !refusal.isEmpty()) {
        window_.context().prompter.message(refusal, kErrorTitle, common::MessageIcon::Critical);
        return std::nullopt;
    }
    return parameter;
}

void ToolPanelCommands::applyFunction(Calculation calculation, Direction direction, Scope scope) {
    const RecordedSelection selection = window_.state().recordedSelection;
    // The passes are fixed by the calculation and its direction.
    QList<Pass> passes = passesOf(calculation, direction);
    // Cells of a database shown through the provider are left to the row pass.
    if (window_.state().onDatabaseProvider())
        passes.removeIf([](Pass pass) { return pass != Pass::Row; });
    // Nothing runs without a pass, or when the recorded selection begins before row 1 or column 1.
    if (passes.isEmpty() || selection.firstRow < 1 || selection.firstColumn < 1)
        return;
    // Asked before anything changes, so that a cancelled or refused parameter changes nothing.
    double parameter = 0;
    // Only the column pass uses a parameter, so the user is asked only when that pass is present.
    if (passes.contains(Pass::Column)) {
        const auto asked = askParameter(calculation);
        if (!asked)
            return;
        parameter = *asked;
    }
    common::TableDocument& document = window_.document();
    // Lets the passes look up each column's database field type; a column with no field gives 0.
    const ColumnFieldType fieldType = [this](int column) { return currentFieldType(window_, column); };
    bool grew = false;
    // One undo image for the whole command, however many passes it takes.
    window_.session().edit(Snapshot::Before, [&] {
        for (const Pass pass : passes) {
            // A row pass that needs room inserts a column at columnCount()+1, past the last one.
            // Any other pass inserts a row past the last row. For example, 10 columns become 11.
            if (passGrows(pass, document, selection)) {
                grew = true;
                if (pass == Pass::Row)
                    document.insertColumns(document.columnCount() + 1);
                else
                    document.insertRows(document.rowCount() + 1);
            }
            switch (pass) {
            case Pass::Column:
                columnPass(document, selection, calculation, parameter, fieldType);
                break;
            case Pass::Row:
                rowPass(document, selection, calculation, fieldType);
                break;
            case Pass::Separator:
                separatorPass(document, selection, calculation, scope);
                break;
            }
        }
    });
    // Counts are redrawn only when a pass added a row or column.
    if (grew)
        window_.showCounts();
}

} // namespace telmiro
