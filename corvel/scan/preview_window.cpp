/*
 * Shows a scanned image at full size in a dialog and scrolls it by moving a label inside a canvas
 * widget. resizeEvent places the scroll bars and the canvas by hand, and sets each bar's range
 * from the picture and canvas sizes. Any change of a bar's value, from dragging, the wheel or the
 * keys, calls placePicture, which offsets the label by minus the bar values.
 */
#include "corvel/scan/preview_window.h"

#include "corvel/widgets/widget_helpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace corvel {

PreviewWindow::PreviewWindow(const QImage& image, QWidget* parent)
    : QDialog(parent), canvas_(named<QWidget>(QStringLiteral("画板"))),
      picture_(named<QLabel>(QStringLiteral("图片框"))),
      vertical_(named<QScrollBar>(QStringLiteral("纵向滚动条"), Qt::Vertical)),
      horizontal_(named<QScrollBar>(QStringLiteral("横向滚动条"), Qt::Horizontal)) {
    setObjectName(QStringLiteral("预览"));
    setWindowTitle(QStringLiteral("预览"));
    setSizeGripEnabled(true);
    canvas_->setParent(this);
    // As a child of the canvas, the picture is clipped to the canvas's area.
    picture_->setParent(canvas_);
    vertical_->setParent(this);
    horizontal_->setParent(this);
    picture_->setPixmap(QPixmap::fromImage(image));
    // The label takes the image's exact size, so the bar ranges computed in resizeEvent reflect
    // the image.
    picture_->setGeometry(0, 0, image.width(), image.height());
    picture_->setAccessibleName(QStringLiteral("扫描图像"));
    vertical_->setAccessibleName(QStringLiteral("纵向滚动条"));
    horizontal_->setAccessibleName(QStringLiteral("横向滚动条"));
    connect(vertical_, &QScrollBar::valueChanged, this, &PreviewWindow::placePicture);
    connect(horizontal_, &QScrollBar::valueChanged, this, &PreviewWindow::placePicture);
    resize(380, 250);
}

// The bars run along the bottom and the right edge, the canvas takes the rest. A bar's range ends
// where the picture's far edge reaches the canvas's, so the picture never scrolls out of sight.
void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int barW = vertical_->sizeHint().width();
    const int barH = horizontal_->sizeHint().height();
    // qMax keeps the canvas size from going negative when the window is smaller than a bar.
    const int w = qMax(0, width() - barW);
    const int h = qMax(0, height() - barH);
    vertical_->setGeometry(w, 0, barW, h);
    horizontal_->setGeometry(0, h, w, barH);
    canvas_->setGeometry(0, 0, w, h);
    // For example, a picture 1000 wide on a 360-wide canvas gives a range of 0..640; a picture
    // narrower than the canvas gives 0..0.
    horizontal_->setRange(0, qMax(0, picture_->width() - w));
    horizontal_->setPageStep(qMax(1, w));
    vertical_->setRange(0, qMax(0, picture_->height() - h));
    vertical_->setPageStep(qMax(1, h));
    // Called directly as well, because a value that setRange leaves unchanged emits no
    // valueChanged.
    placePicture();
}

void PreviewWindow::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = event->modifiers() & Qt::ShiftModifier ? horizontal_ : vertical_;
    // One wheel notch, usually 120, moves 60 pixels; Shift sends it to the horizontal bar, and
    // setValue clamps to the range.
    bar->setValue(bar->value() - event->angleDelta().y() / 2);
    event->accept();
}

// The arrow and page keys move the picture as the bars would.
void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        horizontal_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontal_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        vertical_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        vertical_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        vertical_->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        vertical_->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        // Other keys, Escape among them, keep the dialog's usual handling.
        QDialog::keyPressEvent(event);
    }
}

void PreviewWindow::placePicture() {
    picture_->move(-horizontal_->value(), -vertical_->value());
}

} // namespace corvel
