#pragma once

#include <QColor>
#include <QComboBox>

namespace telmiro {

// A drop-down list of colours; the colour shown can also be set from outside (then no signal).
class ColorPicker : public QComboBox {
    Q_OBJECT
public:
    explicit ColorPicker(const QString& caption, QWidget* parent = nullptr);

    QColor color() const;
    void setColor(const QColor& color);

signals:
    // The user chose a colour in the list.
    void colorPicked(const QColor& color);

private:
    int addColor(const QColor& color, const QString& name);
};

} // namespace telmiro
