#include "corvel/widgets/pick_panel.h"

#include "corvel/widgets/widget_helpers.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {
constexpr int kMinimumWidth = 220;
constexpr int kHeight = 180;
} // namespace

PickPanel::PickPanel(const QString& listName, const QString& closeName, const QString& caption,
                     QWidget* parent)
    : QFrame(parent), list_(named<QListWidget>(listName)) {
    list_->setAccessibleName(caption);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    if (!closeName.isEmpty()) {
        auto* close = named<QPushButton>(closeName, QStringLiteral("×"));
        close->setAccessibleName(QStringLiteral("关闭"));
        close->setFixedSize(24, 20);
        layout->addWidget(close, 0, Qt::AlignRight);
        connect(close, &QPushButton::clicked, this, &QWidget::hide);
    }
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT picked(item->text()); });
    hide();
}

void PickPanel::open(const QStringList& items, QWidget* anchor) {
    refill(items);
    const QPoint below = anchor->mapTo(parentWidget(), QPoint(0, anchor->height()));
    setGeometry(below.x(), below.y(), std::max(anchor->width(), kMinimumWidth), kHeight);
    show();
    raise();
}

void PickPanel::refill(const QStringList& items) {
    list_->clear();
    list_->addItems(items);
}

} // namespace corvel
