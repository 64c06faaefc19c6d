#pragma once

#include <QFrame>

class QListWidget;
class QPushButton;

namespace corvel {

// A list that opens under an edit box, over the controls below it, until it is closed or the box is
// entered again. Double-clicking an item picks it.
class PickPanel : public QFrame {
    Q_OBJECT
public:
    // closeName empty: the panel has no close button. caption names the list for screen readers.
    PickPanel(const QString& listName, const QString& closeName, const QString& caption, QWidget* parent);

    void open(const QStringList& items, QWidget* anchor);
    // New items; the panel stays open or closed.
    void refill(const QStringList& items);

    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void picked(const QString& item);

private:
    QListWidget* list_;
};

} // namespace corvel
