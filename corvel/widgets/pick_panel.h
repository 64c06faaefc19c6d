#pragma once

#include <QFrame>

class QListWidget;
class QPushButton;

namespace corvel {

// A list that opens under an edit box, over the controls below it, until it is closed or the box is
// entered again. Double-clicking an item, or Enter on it, picks it; Escape closes the panel.
class PickPanel : public QFrame {
    Q_OBJECT
public:
    // closeName empty: the panel has no close button. caption names the list for screen readers.
    PickPanel(const QString& listName, const QString& closeName, const QString& caption, QWidget* parent);

    void open(const QStringList& items, QWidget* anchor);
    // A double-click on the box opens its panel, and so do Alt+Down and F4.
    static bool opens(const QEvent* event);
    // Opens the panel on such an event. Opened from the keyboard, the list takes the focus on its first
    // item (Escape gives it back to the box) and the key is consumed: the result says so.
    bool openOn(const QEvent* event, const QStringList& items, QWidget* anchor);
    // New items; the panel stays open or closed.
    void refill(const QStringList& items);

    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void picked(const QString& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QListWidget* list_;
    QWidget* anchor_ = nullptr;
};

} // namespace corvel
