/*
 * Draws a millimetre ruler at the scale given to setPixelsPerMillimetre and lets the user move or
 * hide it with the mouse. Each paint fills the whole widget, which is why WA_OpaquePaintEvent can
 * spare Qt from clearing it first. A left press stores where the pointer grabbed the widget, and
 * each later move with that button held shifts the widget by the pointer's offset from that grip.
 */
#include "ruler_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace telmiro {

RulerPicture::RulerPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("图片框3"));
    setAccessibleName(QStringLiteral("标尺"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeAllCursor);
}

void RulerPicture::setPixelsPerMillimetre(double pixels) {
    pixelsPerMm_ = pixels;
    update();
}

void RulerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xff, 0xfb, 0xe6));
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, height() / 2));
    painter.setFont(font);
    const int bottom = height() - 1;
    // Ticks run from x = 0 until they pass the width: at the default 96/25.4 (about 3.78 px per
    // mm) a 200 px ruler gets ticks 0 to 52. Every tenth tick is half the height, every fifth a
    // third and the rest a fifth; each centimetre after 0 is labelled with its count.
    for (int mm = 0; mm * pixelsPerMm_ < width(); ++mm) {
        const int x = int(mm * pixelsPerMm_);
        const int length = mm % 10 == 0 ? height() / 2 : mm % 5 == 0 ? height() / 3 : height() / 5;
        painter.drawLine(x, bottom, x, bottom - length);
        if (mm % 10 == 0 && mm > 0)
            painter.drawText(QPoint(x + 2, font.pixelSize()), QString::number(mm / 10));
    }
    painter.drawLine(0, bottom, width(), bottom);
}

void RulerPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton)
        hide();
    else if (event->button() == Qt::LeftButton)
        grip_ = event->position().toPoint();
}

void RulerPicture::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(pos() + event->position().toPoint() - grip_);
}

} // namespace telmiro
