/*
 * Builds a dialog listing one record's electronic-document entries. The open button passes the
 * selected entry's text to the caller's callback and leaves the dialog open; the back button
 * rejects it.
 */
#include "corvel/incoming/edoc_list_window.h"

#include "corvel/widgets/widget_helpers.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

EdocListWindow::EdocListWindow(const QStringList& entries, std::function<void(const QString&)> open,
                               QWidget* parent)
    : QDialog(parent), list_(named<QListWidget>(QStringLiteral("列表框1"))), open_(std::move(open)) {
    setObjectName(QStringLiteral("电子文档清单"));
    setWindowTitle(QStringLiteral("电子文档清单"));
    list_->setAccessibleName(QStringLiteral("电子文档"));
    list_->addItems(entries);
    auto* openButton = named<QPushButton>(QStringLiteral("按钮1"), QStringLiteral("打开"));
    auto* back = named<QPushButton>(QStringLiteral("按钮2"), QStringLiteral("返回"));
    connect(openButton, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = list_->currentItem();
        // A current item can exist without being selected, so both are tested; with no selection
        // the click does nothing.
        if (item && item->isSelected())
            open_(item->text());
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

} // namespace corvel
