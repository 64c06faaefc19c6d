/*
 * Turns keys and focus loss into finished or cancelled signals for the owning grid; all other keys
 * edit the text normally.
 */
#include "common/table/cell_editor.h"

#include <QKeyEvent>

namespace common {

CellEditor::CellEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("cellEditor"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets Tab reach keyPressEvent instead of moving the focus.
    setTabChangesFocus(false);
    document()->setDocumentMargin(1);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tested before plain Enter, which would finish the edit instead.
    if (enter && (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (enter || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // The key tells the grid which way to move.
        emit finished(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Focus taken by a popup, such as a context menu, does not finish the edit.
    if (event->reason() != Qt::PopupFocusReason)
        emit finished(nullptr);
}

} // namespace common
