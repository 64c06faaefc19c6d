/*
 * Sends every change, save, open and undo through one place, so the undo history, the modified
 * flag and the window's marks stay in step. apply wraps a change in an UndoStep sized by its
 * ChangeReach and commits. It pushes the step only when the document changed, then historyMoved
 * recomputes the flag and refreshes the title, pane and undo items. Commands enter through edit,
 * which first commits the open cell editor. The grid's own edits reach apply through the runner
 * set in attachGrid. replaceDocument, saving, undo and redo all end in historyMoved too.
 */
#include "document_session.h"

#include "telmiro/editor/editor_titles.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(telmiroSession, "telmiro.session")

namespace telmiro {

using common::ChangeReach;
using common::MessageIcon;

namespace {
// The message's own words first, then the file and why.
QString failure(const QString& words, const QString& path, const QString& reason) {
    return words + QLatin1Char('\n') + path + QLatin1Char('\n') + reason;
}
} // namespace

DocumentSession::DocumentSession(common::TableDocument& document, EditorState& state,
                                 common::Prompter& prompter, SessionWindow& window)
    : document_(document), state_(state), prompter_(prompter), window_(window) {}

void DocumentSession::attachGrid(common::GridView* grid) {
    // Clears the previous grid's runner so that grid no longer writes into this document.
    if (grid_)
        grid_->setEditRunner({});
    grid_ = grid;
    if (grid_)
        grid_->setEditRunner(
            [this](common::GridEdit, const common::CellRange& touched, const std::function<void()>& change) {
                // An empty touched range is taken as a change that may reach the whole document.
                return apply(touched.isEmpty() ? ChangeReach::whole() : ChangeReach::cells(touched), change);
            });
}

bool DocumentSession::finishCellEdit() {
    return !grid_ || grid_->commitEdit();
}

bool DocumentSession::edit(const ChangeReach& reach, const std::function<void()>& change) {
    return finishCellEdit() && apply(reach, change);
}

bool DocumentSession::editSelection(const std::function<void(const common::CellRange&)>& change) {
    if (!grid_)
        return false;
    const common::CellRange s = grid_->selection();
    // A line on the block's edge is its neighbour's edge too.
    const common::CellRange reach{s.row - 1, s.column - 1, s.rows + 2, s.columns + 2};
    // For example, a 4×3 block at row 3, column 2 records rows 2 to 7 and columns 1 to 5 in its
    // undo step.
    return edit(ChangeReach::cells(reach), [&] {
        // Only the runs the grid shows are changed. For example, rows 2–6 with row 4 filtered out
        // give runs 2–3 and 5–6.
        for (const common::CellRange& run : grid_->shownRuns(s))
            change(run);
    });
}

bool DocumentSession::apply(const ChangeReach& reach, const std::function<void()>& change) {
    common::UndoStep step(document_, reach);
    change();
    // The commit runs whether or not anything changed, so the grid repaints. Only a real change
    // becomes an undo step.
    const bool changed = step.finish(document_);
    document_.commit();
    if (changed)
        state_.history.push(std::move(step));
    historyMoved();
    // apply always returns true; a false from edit comes only from finishCellEdit.
    return true;
}

bool DocumentSession::confirmDiscard() {
    if (!finishCellEdit())
        return false;
    // An unmodified document is discarded without asking.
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
    // Yes saves. A cancelled name prompt or a failed write returns false, and that cancels the
    // discard.
    return saveDocument();
}

bool DocumentSession::saveDocument() {
    return saveTo(state_.currentFile);
}

bool DocumentSession::saveDocumentAs(const QString& path) {
    return saveTo(path);
}

// target is taken by value, so an empty one can be replaced by the name the user gives.
bool DocumentSession::saveTo(QString target) {
    if (!finishCellEdit())
        return false;
    if (target.isEmpty()) {
        const auto lowered = lowerPanels();
        target = prompter_.saveFile(QStringLiteral("请输入欲保存到的表格文件名："), {}, kTableFilter);
        if (target.isEmpty())
            return false;
    }
    QString error;
    if (!document_.saveFile(target, &error)) {
        qCWarning(telmiroSession) << "saving" << target << "failed:" << error;
        prompter_.message(failure(QStringLiteral("保存文件失败！"), target, error), kErrorTitle,
                          MessageIcon::Critical);
        return false;
    }
    // Only reached after a successful write. The file becomes current and this history position
    // becomes clean, so the modified mark clears.
    state_.currentFile = target;
    state_.history.markClean();
    historyMoved();
    return true;
}

bool DocumentSession::openTableFile(const QString& path) {
    QString error;
    const bool opened = replaceDocument([&] { return document_.loadFile(path, &error); });
    if (!opened) {
        qCWarning(telmiroSession) << "opening" << path << "failed:" << error;
        prompter_.message(failure(QStringLiteral("打开文件失败！"), path, error), kErrorTitle,
                          MessageIcon::Critical);
        return false;
    }
    state_.currentFile = path;
    state_.provider = Provider::General;
    window_.showProvider();
    return true;
}

bool DocumentSession::replaceDocument(const std::function<bool()>& fill) {
    // The open cell edit is dropped, not committed, because its document is being replaced.
    if (grid_)
        grid_->cancelEdit();
    // A failed fill returns before the commit and reset, so the history and the marks are
    // untouched.
    if (!fill())
        return false;
    document_.commit();
    state_.history.reset();
    historyMoved();
    return true;
}

void DocumentSession::refreshModifiedMarker() {
    if (const auto change = markerChange(window_.title(), state_.modified)) {
        window_.setTitle(change->title);
        window_.showModifiedPane(change->paneText);
    }
}

void DocumentSession::resetUndoHistory() {
    // Read before the reset so that markUnreachable can keep a modified document modified once the
    // steps are gone.
    const bool modified = state_.modified;
    state_.history.reset();
    if (modified)
        state_.history.markUnreachable();
    historyMoved();
}

void DocumentSession::undo() {
    if (grid_)
        grid_->cancelEdit();
    // undo returns null when there is nothing to undo; the marks are refreshed either way.
    if (const common::UndoStep* step = state_.history.undo()) {
        step->undo(document_);
        document_.commit();
    }
    historyMoved();
}

void DocumentSession::redo() {
    if (grid_)
        grid_->cancelEdit();
    if (const common::UndoStep* step = state_.history.redo()) {
        step->redo(document_);
        document_.commit();
    }
    historyMoved();
}

void DocumentSession::historyMoved() {
    const UndoHistory& h = state_.history;
    // A database shown through its provider holds every edit already.
    state_.modified = state_.provider != Provider::Database && !h.isClean();
    refreshModifiedMarker();
    window_.showUndoState(h.undoEnabled(), h.redoEnabled());
}

} // namespace telmiro
