/*
 * Builds a window that holds a colour picker as an ordinary child widget between the prompt label
 * and its own OK and Cancel buttons. Once exec() returns Accepted, color() reads the picker's
 * current colour.
 */
#include "color_request.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

ColorRequestDialog::ColorRequestDialog(const QString& prompt, const QColor& initial, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("请选择颜色:"));
    setWindowTitle(QStringLiteral("请选择颜色:"));
    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("标签1"));
    // The picker is shown inside this window, so it brings no buttons of its own.
    picker_ = new QColorDialog(initial, this);
    picker_->setObjectName(QStringLiteral("颜色选择器1"));
    // Qt::Widget turns the picker from a window of its own into a child that the layout places
    // inside this dialog.
    picker_->setWindowFlags(Qt::Widget);
    picker_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // The buddy ties the prompt to the picker, so a mnemonic in the prompt moves the focus there.
    label->setBuddy(picker_);
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("确认按钮"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("取消按钮"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(picker_, 1);
    layout->addLayout(buttons);
}

// This reads the picker live, so it only means the chosen colour after the dialog has been
// accepted.
QColor ColorRequestDialog::color() const {
    return picker_->currentColor();
}

} // namespace common
