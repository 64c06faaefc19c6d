/*
 * A fixed-size canvas that keeps one prescaled copy of the last image, paints it inside a border,
 * and emits pressed on a left click or on Return, Enter or Space.
 */
#include "corvel/scan/thumbnail_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvel {

ThumbnailCanvas::ThumbnailCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(144, 152);
    // Strong focus lets the keys handled below reach the canvas.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("缩略图"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ThumbnailCanvas::setImage(const QImage& image) {
    // Scaled once here rather than on every paint: scans are large.
    thumbnail_ = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void ThumbnailCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!thumbnail_.isNull())
        painter.drawImage(rect(), thumbnail_);
    painter.setPen(palette().color(QPalette::Mid));
    // The -1 keeps the right and bottom border lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ThumbnailCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void ThumbnailCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        emit pressed();
    else
        QWidget::keyPressEvent(event);
}

} // namespace corvel
