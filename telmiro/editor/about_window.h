#pragma once

#include <QDialog>

namespace telmiro {

// The modal about window: the program's picture, a note on where it comes from, 返回.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(const QString& picturePath, QWidget* parent = nullptr);
};

} // namespace telmiro
