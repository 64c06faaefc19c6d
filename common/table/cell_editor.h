#pragma once

#include <QPlainTextEdit>

namespace common {

// The in-place editor over a cell. Enter and Tab finish (the grid then moves on as for the key),
// Alt+Enter or Ctrl+Enter start a new line in the cell, Esc cancels, losing the focus finishes.
class CellEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent);

signals:
    void finished(QKeyEvent* key); // key is null when the focus went elsewhere
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace common
