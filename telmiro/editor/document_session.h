#pragma once

#include "common/platform/prompter.h"
#include "common/table/table_document.h"
#include "telmiro/editor/editor_state.h"

namespace telmiro {

inline const QString kTableFilter = QStringLiteral("表格文件(*.grd)");
inline const QString kErrorTitle = QStringLiteral("错误");

// What the document lifecycle needs of the window around it.
class SessionWindow {
public:
    virtual ~SessionWindow() = default;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    virtual void showModifiedPane(const QString& text) = 0;
    // 恢复 and 重复, in the menu and on the toolbar.
    virtual void showUndoState(bool undoEnabled, bool redoEnabled) = 0;
    // The floating panels step back while a modal dialog is open.
    virtual void lowerPanels() = 0;
    virtual void raisePanels() = 0;
};

// The open document's lifecycle: saving, opening, the modified flag and the undo history. Every command
// that changes the table calls ensureSnapshot() (before or after its change, as the command says).
class DocumentSession {
public:
    DocumentSession(common::TableDocument& document, EditorState& state, common::Prompter& prompter,
                    SessionWindow& window);

    // Continue (true) or cancel: asks to save a modified document.
    bool confirmDiscard();
    // Saves to the current file, asking for a name when there is none. False only when that file dialog
    // was cancelled; a failed write is reported and counts as done.
    bool saveDocument();
    bool saveDocumentAs(const QString& path);
    // True when the file was read; a failure is reported and leaves the document as it was.
    bool openTableFile(const QString& path);
    // Title "*" and the last status pane follow the modified flag.
    void refreshModifiedMarker();

    void ensureSnapshot();
    void resetUndoHistory();
    void undo();
    void redo();

private:
    bool saveTo(QString target);
    void load(const std::optional<QByteArray>& image);

    common::TableDocument& document_;
    EditorState& state_;
    common::Prompter& prompter_;
    SessionWindow& window_;
};

// A chosen file name without an extension gets ".grd".
QString withTableSuffix(const QString& path);

} // namespace telmiro
