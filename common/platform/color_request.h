#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;

namespace common {

// The colour request window "请选择颜色:": the prompt (标签1) above a colour picker (颜色选择器1);
// 确定(&O) takes the picker's colour, 取消(&C) only closes.
class ColorRequestDialog : public QDialog {
    Q_OBJECT
public:
    ColorRequestDialog(const QString& prompt, const QColor& initial, QWidget* parent = nullptr);

    QColor color() const;

private:
    QColorDialog* picker_ = nullptr;
};

} // namespace common
