#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollBar;

namespace corvel {

// "预览": the last scan at its own size on the canvas 画板, moved by the two scroll bars.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(const QImage& image, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePicture();

    QWidget* canvas_;
    QLabel* picture_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
};

} // namespace corvel
