#include "document_session.h"

#include "telmiro/editor/editor_titles.h"

namespace telmiro {

using common::MessageIcon;

namespace {
// The moment a grid edit takes its image: the grid reports typing and size drags once they are done;
// cut and paste are commands that snapshot first.
Snapshot snapshotOf(common::GridEdit kind) {
    switch (kind) {
    case common::GridEdit::Cut:
    case common::GridEdit::Paste:
        return Snapshot::Before;
    case common::GridEdit::Typing:
    case common::GridEdit::Clear:
    case common::GridEdit::RowHeight:
    case common::GridEdit::ColumnWidth:
        break;
    }
    return Snapshot::After;
}
} // namespace

DocumentSession::DocumentSession(common::TableDocument& document, EditorState& state,
                                 common::Prompter& prompter, SessionWindow& window)
    : document_(document), state_(state), prompter_(prompter), window_(window) {}

void DocumentSession::attachGrid(common::GridView* grid) {
    if (grid_)
        grid_->setEditRunner({});
    grid_ = grid;
    if (grid_)
        grid_->setEditRunner([this](common::GridEdit kind, const std::function<void()>& change) {
            return apply(snapshotOf(kind), change);
        });
}

bool DocumentSession::finishCellEdit() {
    return !grid_ || grid_->commitEdit();
}

bool DocumentSession::edit(Snapshot when, const std::function<void()>& change) {
    return finishCellEdit() && apply(when, change);
}

bool DocumentSession::apply(Snapshot when, const std::function<void()>& change) {
    if (when == Snapshot::Before)
        ensureSnapshot();
    change();
    document_.commit();
    if (when == Snapshot::After)
        ensureSnapshot();
    // Every change counts, also those that take no image: closing must ask about them.
    if (state_.provider != Provider::Database)
        state_.modified = true;
    refreshModifiedMarker();
    return true;
}

bool DocumentSession::confirmDiscard() {
    if (!finishCellEdit())
        return false;
    if (!state_.modified)
        return true;
    switch (prompter_.askYesNoCancel(QStringLiteral("文件已经被修改，是否保存？"), QStringLiteral("询问"),
                                     MessageIcon::Question)) {
    case common::Answer::Cancel:
        return false;
    case common::Answer::No:
        return true;
    case common::Answer::Yes:
        break;
    }
    return saveDocument();
}

bool DocumentSession::saveDocument() {
    return saveTo(state_.currentFile);
}

bool DocumentSession::saveDocumentAs(const QString& path) {
    return saveTo(path);
}

bool DocumentSession::saveTo(QString target) {
    if (!finishCellEdit())
        return false;
    if (target.isEmpty()) {
        const auto lowered = lowerPanels();
        target = prompter_.saveFile(QStringLiteral("请输入欲保存到的表格文件名："), {}, kTableFilter);
        if (target.isEmpty())
            return false;
    }
    if (!document_.saveFile(target)) {
        prompter_.message(QStringLiteral("保存文件失败！"), kErrorTitle, MessageIcon::Critical);
        return false;
    }
    state_.modified = false;
    state_.currentFile = target;
    return true;
}

bool DocumentSession::openTableFile(const QString& path) {
    if (grid_)
        grid_->cancelEdit();
    if (!document_.loadFile(path)) {
        prompter_.message(QStringLiteral("打开文件失败！"), kErrorTitle, MessageIcon::Critical);
        return false;
    }
    state_.modified = false;
    state_.currentFile = path;
    state_.provider = Provider::General;
    window_.showProvider();
    document_.commit();
    return true;
}

void DocumentSession::refreshModifiedMarker() {
    if (const auto change = markerChange(window_.title(), state_.modified)) {
        window_.setTitle(change->title);
        window_.showModifiedPane(change->paneText);
    }
}

void DocumentSession::ensureSnapshot() {
    if (state_.restoring)
        return;
    if (state_.history.snapshot(document_.toBytes(state_.history.takeSpare())))
        showUndoState();
    if (state_.provider != Provider::Database)
        state_.modified = true;
}

void DocumentSession::resetUndoHistory() {
    state_.history.reset(document_.toBytes());
    showUndoState();
}

void DocumentSession::undo() {
    if (grid_)
        grid_->cancelEdit();
    state_.restoring = true;
    load(state_.history.undo());
    state_.restoring = false;
}

void DocumentSession::redo() {
    if (grid_)
        grid_->cancelEdit();
    state_.restoring = true;
    load(state_.history.redo());
    state_.restoring = false;
}

void DocumentSession::load(const std::optional<QByteArray>& image) {
    if (image && document_.fromBytes(*image))
        document_.commit();
    showUndoState();
}

void DocumentSession::showUndoState() {
    const UndoHistory& h = state_.history;
    window_.showUndoState(h.undoEnabled(), h.redoEnabled(), h.deepUndoEnabled());
}

} // namespace telmiro
