#pragma once

#include "common/platform/prompter.h"
#include "common/table/grid_view.h"
#include "common/table/table_document.h"
#include "common/table/undo_step.h"
#include "telmiro/editor/editor_state.h"

#include <QPointer>
#include <functional>

namespace telmiro {

inline const QString kTableFilter = QStringLiteral("表格文件(*.grd)");
inline const QString kErrorTitle = QStringLiteral("错误");

// The moment a command's table names for its undo image. Every edit is now one undo step spanning its
// change, so the moment no longer matters; the command groups written against it keep naming it.
enum class Snapshot { Before, After, None };

// What the document lifecycle needs of the window around it.
class SessionWindow {
public:
    virtual ~SessionWindow() = default;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void showModifiedPane(const QString& text) = 0;
    // Pane 1 of 状态条1 names the provider the state is on.
    virtual void showProvider() = 0;
    // 恢复 and 重复 in the menu, their shortcuts and their toolbar buttons.
    virtual void showUndoState(bool undoEnabled, bool redoEnabled) = 0;
    // The floating panels step back while a modal dialog is open.
    virtual void lowerPanels() = 0;
    virtual void raisePanels() = 0;
};

// Keeps the floating panels lowered for as long as it lives.
class [[nodiscard]] LoweredPanels {
public:
    explicit LoweredPanels(SessionWindow& window) : window_(window) { window_.lowerPanels(); }
    ~LoweredPanels() { window_.raisePanels(); }
    LoweredPanels(const LoweredPanels&) = delete;
    LoweredPanels& operator=(const LoweredPanels&) = delete;

private:
    SessionWindow& window_;
};

// The open document's lifecycle: the one edit path, saving, opening, the modified flag and the undo
// history.
//
// Every change to the document goes through edit():
//     session.edit(common::ChangeReach::cells(block), [&] { doc.setAlignment(block, 3); });
// It finishes the cell being typed in, keeps what the change can reach (ChangeReach: a block of cells,
// rows or columns inserted or deleted, or the whole document), runs the change, commits (the grid
// repaints) and records one undo step when the document changed. The change only changes the document:
// it never commits or records itself. A command is one edit, however many steps it takes inside, so it
// is one undo step. Dialogs and refusals come before edit(); a command that reads the document first
// (copy, find, print) calls finishCellEdit() first.
//
// "Modified" is the undo history's position against the clean state (the state opened or saved last):
// undoing back to it clears the mark. While the document shows a database through its provider, edits
// are written to the file as they are made and the document is never modified.
//
// The grid's own edits (typing, Delete, cut, paste, border drags, setCellText) reach the document through
// the same path once attachGrid() is called, each with the cells it touches.
//
// A new document in place (new, open, a database shown or left, a recovered copy) goes through
// replaceDocument(): no undo steps, clean, unmodified.
//
// Modal dialogs: `const auto lowered = session.lowerPanels();` raises the panels again on every way out.
class DocumentSession {
public:
    DocumentSession(common::TableDocument& document, EditorState& state, common::Prompter& prompter,
                    SessionWindow& window);

    void attachGrid(common::GridView* grid);

    // The one edit path (see above). False when nothing ran: the cell being typed in holds text its
    // input format refuses (its editor stays open).
    bool edit(const common::ChangeReach& reach, const std::function<void()>& change);
    // A change of the selected cells, one undo step: change runs once for each run of rows the grid shows
    // in the selection (rows hidden by 筛选 stay as they are).
    bool editSelection(const std::function<void(const common::CellRange&)>& change);
    // The same for a change that may reach anything in the document.
    bool edit(Snapshot, const std::function<void()>& change) {
        return edit(common::ChangeReach::whole(), change);
    }
    // Commits the cell being typed in; false when its text does not fit the cell (the editor stays open
    // and the command should stop).
    bool finishCellEdit();
    [[nodiscard]] LoweredPanels lowerPanels() { return LoweredPanels(window_); }

    // Continue (true) or cancel: asks to save a modified document; a save that was cancelled or failed
    // cancels.
    bool confirmDiscard();
    // Saves to the current file, asking for a name when there is none. True only when the file was
    // written; a failed write is reported and the document stays modified.
    bool saveDocument();
    bool saveDocumentAs(const QString& path);
    // True when the file was read; a failure is reported (path and reason) and leaves the document, its
    // history and its marks as they were.
    bool openTableFile(const QString& path);
    // Puts a new document in place: fill builds it, false when it could not (fill then left the document
    // as it was, and so does this). Afterwards: committed, no undo steps, unmodified, marks refreshed.
    bool replaceDocument(const std::function<bool()>& fill);
    // Title "*" and the last status pane follow the modified flag.
    void refreshModifiedMarker();

    // Drops every undo step; the modified flag stays as it is.
    void resetUndoHistory();
    // Both drop the cell being typed in first.
    void undo();
    void redo();

private:
    bool saveTo(QString target);
    bool apply(const common::ChangeReach& reach, const std::function<void()>& change);
    // The modified flag and its marks, 恢复 and 重复, after the history moved.
    void historyMoved();

    common::TableDocument& document_;
    EditorState& state_;
    common::Prompter& prompter_;
    SessionWindow& window_;
    QPointer<common::GridView> grid_;
};

} // namespace telmiro
