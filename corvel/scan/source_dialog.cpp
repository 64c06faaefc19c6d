/*
 * Shows the source names in a list with 选择 and 取消. Accepting, by button or double click, closes
 * the dialog, and the caller then reads the selected row through chosenIndex.
 */
#include "corvel/scan/source_dialog.h"

#include "corvel/widgets/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

SourceDialog::SourceDialog(const QStringList& names, int current, QWidget* parent)
    : QDialog(parent), list_(named<QListWidget>(QStringLiteral("来源清单"))) {
    setObjectName(QStringLiteral("选择来源"));
    setWindowTitle(QStringLiteral("选择来源"));
    list_->addItems(names);
    // An out-of-range current, such as -1, leaves no row preselected.
    if (current >= 0 && current < names.size())
        list_->setCurrentRow(current);
    auto* choose = named<QPushButton>(QStringLiteral("选择按钮"), QStringLiteral("选择"));
    auto* cancel = named<QPushButton>(QStringLiteral("取消按钮"), QStringLiteral("取消"));
    // 选择 is the default button, so Enter accepts the highlighted row.
    choose->setDefault(true);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelFor(QStringLiteral("来源(&S):"), list_));
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(360, 240);
}

int SourceDialog::chosenIndex() const {
    const QListWidgetItem* item = list_->currentItem();
    // The current item counts only while it is selected, so a current row the user has deselected
    // gives -1 and the caller keeps its source.
    return item && item->isSelected() ? list_->row(item) : -1;
}

} // namespace corvel
