/*
 * Builds the about dialog: a banner picture with the unit name laid over it as a transparent
 * label, and an OK button that accepts the dialog.
 */
#include "about_window.h"

#include "corvel/widgets/widget_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

AboutWindow::AboutWindow(const QString& bannerPath, const QString& unitName, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("关于本软件"));
    setWindowTitle(QStringLiteral("关于本软件"));

    auto* picture = named<QLabel>(QStringLiteral("关于图片框"));
    picture->setPixmap(QPixmap(bannerPath));
    picture->setMinimumSize(480, 200);
    // The label is a child of the picture rather than of the layout, so it is placed at a fixed
    // point over the banner. adjustSize fits it to the name's length.
    auto* unit = named<QLabel>(QStringLiteral("关于单位标签"), unitName, picture);
    unit->setStyleSheet(
        QStringLiteral("background: transparent; color: #7a1010; font-size: 20px; font-weight: bold;"));
    unit->move(24, 140);
    unit->adjustSize();

    auto* ok = named<QPushButton>(QStringLiteral("确定按钮"), QStringLiteral("确定"));
    // Being the default button, it accepts the dialog when Enter is pressed.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace corvel
