#pragma once

#include <QObject>
#include <optional>

class QWidget;

namespace telmiro {

// The page reference line is dragged sideways with the left button, as a window by its caption; its top
// stays where the layout puts it and it stays inside the window that holds it.
class LineDrag : public QObject {
    Q_OBJECT
public:
    explicit LineDrag(QWidget& line, QObject* parent = nullptr);

signals:
    // Every mouse move over the line, dragging or not.
    void moved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& line_;
    // Where the line was gripped: screen x less the line's x.
    std::optional<int> grip_;
};

} // namespace telmiro
