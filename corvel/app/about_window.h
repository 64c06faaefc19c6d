#pragma once

#include <QDialog>

namespace corvel {

// "关于本软件": the banner picture with the unit name over it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(const QString& bannerPath, const QString& unitName, QWidget* parent = nullptr);
};

} // namespace corvel
