#include "document_session.h"

#include "telmiro/editor/editor_titles.h"

#include <QFileInfo>

namespace telmiro {

using common::MessageIcon;

DocumentSession::DocumentSession(common::TableDocument& document, EditorState& state,
                                 common::Prompter& prompter, SessionWindow& window)
    : document_(document), state_(state), prompter_(prompter), window_(window) {}

bool DocumentSession::confirmDiscard() {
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
    if (target.isEmpty()) {
        window_.lowerPanels();
        const QString chosen =
            prompter_.saveFile(QStringLiteral("请输入欲保存到的表格文件名："), {}, kTableFilter);
        window_.raisePanels();
        if (chosen.isEmpty())
            return false;
        target = withTableSuffix(chosen);
    }
    state_.modified = false;
    if (document_.saveFile(target))
        state_.currentFile = target;
    else
        prompter_.message(QStringLiteral("保存文件失败！"), kErrorTitle, MessageIcon::Critical);
    return true;
}

bool DocumentSession::openTableFile(const QString& path) {
    if (!document_.loadFile(path)) {
        prompter_.message(QStringLiteral("打开文件失败！"), kErrorTitle, MessageIcon::Critical);
        return false;
    }
    state_.modified = false;
    state_.currentFile = path;
    state_.provider = Provider::General;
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
    if (state_.history.snapshot(document_.toBytes()))
        window_.showUndoState(state_.history.undoEnabled(), state_.history.redoEnabled());
    if (state_.provider != Provider::Database)
        state_.modified = true;
}

void DocumentSession::resetUndoHistory() {
    state_.history.reset(document_.toBytes());
    window_.showUndoState(state_.history.undoEnabled(), state_.history.redoEnabled());
}

void DocumentSession::undo() {
    state_.restoring = true;
    load(state_.history.undo());
    state_.restoring = false;
}

void DocumentSession::redo() {
    state_.restoring = true;
    load(state_.history.redo());
    state_.restoring = false;
}

void DocumentSession::load(const std::optional<QByteArray>& image) {
    if (image && document_.fromBytes(*image))
        document_.commit();
    window_.showUndoState(state_.history.undoEnabled(), state_.history.redoEnabled());
}

QString withTableSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".grd") : path;
}

} // namespace telmiro
