#pragma once

#include "common/platform/prompter.h"
#include "common/table/grid_view.h"
#include "common/table/table_document.h"
#include "telmiro/editor/editor_state.h"

#include <QPointer>
#include <functional>

namespace telmiro {

inline const QString kTableFilter = QStringLiteral("表格文件(*.grd)");
inline const QString kErrorTitle = QStringLiteral("错误");

// When a command takes its undo image: before its change, after it, or not at all.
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
    // 恢复 and 重复 in the menu (and their shortcuts); the toolbar's undo reaches one image further.
    virtual void showUndoState(bool undoEnabled, bool redoEnabled, bool deepUndoEnabled) = 0;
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
//     session.edit(Snapshot::Before, [&] { doc.setAlignment(grid.selection(), 3); });
// It finishes the cell being typed in, takes the undo image at the moment given (as the command's table
// says: before, after, none), runs the change, commits (the grid repaints), sets the modified flag and
// shows the marker ("*" in the title, 已修改). The change only changes the document: it never commits or
// snapshots itself. Dialogs and refusals come before edit(); a command that reads the document first
// (copy, find, print) calls finishCellEdit() first.
//
// The grid's own edits (typing, Delete, cut, paste, border drags, setCellText) reach the document through
// the same path once attachGrid() is called: typing, Delete and border drags snapshot after, cut and paste
// before. The grid's cellContentChanged then arrives already snapshotted.
//
// Modal dialogs: `const auto lowered = session.lowerPanels();` raises the panels again on every way out.
class DocumentSession {
public:
    DocumentSession(common::TableDocument& document, EditorState& state, common::Prompter& prompter,
                    SessionWindow& window);

    void attachGrid(common::GridView* grid);

    // The one edit path (see above). False when nothing ran: the cell being typed in holds text its
    // input format refuses (its editor stays open).
    bool edit(Snapshot when, const std::function<void()>& change);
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
    // True when the file was read; a failure is reported and leaves the document as it was.
    bool openTableFile(const QString& path);
    // Title "*" and the last status pane follow the modified flag.
    void refreshModifiedMarker();

    // The undo step alone (and the modified flag), for what edit() does not cover; commands use edit().
    void ensureSnapshot();
    void resetUndoHistory();
    // Both drop the cell being typed in first.
    void undo();
    void redo();

private:
    bool saveTo(QString target);
    void load(const std::optional<QByteArray>& image);
    bool apply(Snapshot when, const std::function<void()>& change);
    void showUndoState();

    common::TableDocument& document_;
    EditorState& state_;
    common::Prompter& prompter_;
    SessionWindow& window_;
    QPointer<common::GridView> grid_;
};

} // namespace telmiro
