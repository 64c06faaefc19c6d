#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace common {

// Remembers a top-level window's size, position and maximized state in the user's settings (QSettings
// of the application), written a moment after the user stops changing them.
class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QWidget& window);

    // Shows the window as it was last left under key, or maximized the first time; from then on its
    // changes are remembered under key.
    void show(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QString key_;
    QTimer saver_;
};

} // namespace common
