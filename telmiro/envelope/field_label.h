#pragma once

#include <QLabel>

namespace telmiro {

// A field of the envelope designer: its frame when shown, its text drawn the way the printer draws it.
class FieldLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setTextColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_ = Qt::black;
};

} // namespace telmiro
