#pragma once

#include <QImage>
#include <QWidget>

namespace corvel {

// The last scan drawn over the whole canvas; a left click (or Enter, Space) asks for its preview.
class ThumbnailCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailCanvas(QWidget* parent = nullptr);
    void setImage(const QImage& image);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage thumbnail_;
};

} // namespace corvel
