#pragma once

#include <QPoint>
#include <QWidget>

namespace telmiro {

// 图片框3: a millimetre ruler drawn for one scale. The left button drags it like a window caption, the
// right button hides it.
class RulerPicture : public QWidget {
    Q_OBJECT
public:
    explicit RulerPicture(QWidget* parent = nullptr);
    void setPixelsPerMillimetre(double pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double pixelsPerMm_ = 96 / 25.4;
    QPoint grip_;
};

} // namespace telmiro
