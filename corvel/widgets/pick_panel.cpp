/*
 * Provides a framed popup list placed under an edit box. A form checks the box's events with
 * opens, then shows the panel with openOn or open. The panel's filter on its own list turns Enter
 * into picked and Escape into hiding. hideEvent hands the focus back to the anchor kept by open.
 */
#include "corvel/widgets/pick_panel.h"

#include "corvel/widgets/widget_helpers.h"

#include <QKeyEvent>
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
    setAccessibleName(caption);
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
    list_->installEventFilter(this);
    // anchor_ is still null here, so this first hide cannot move any focus.
    hide();
}

void PickPanel::open(const QStringList& items, QWidget* anchor) {
    anchor_ = anchor;
    refill(items);
    // mapTo needs parentWidget to be an ancestor of anchor; the panel's top-left corner lands at
    // the anchor's bottom-left corner.
    const QPoint below = anchor->mapTo(parentWidget(), QPoint(0, anchor->height()));
    // Example: a 150-pixel-wide box gives a 220-pixel panel, and a 300-pixel box a 300-pixel one;
    // the height is always 180.
    setGeometry(below.x(), below.y(), std::max(anchor->width(), kMinimumWidth), kHeight);
    show();
    raise();
}

bool PickPanel::opens(const QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    Qt::KeyboardModifiers modifiers = key->modifiers();
    // Keypad keys carry KeypadModifier, so clearing it lets the keypad's Down arrow match as well;
    // any other extra modifier, such as Shift, prevents a match.
    modifiers.setFlag(Qt::KeypadModifier, false);
    return (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
           (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

bool PickPanel::openOn(const QEvent* event, const QStringList& items, QWidget* anchor) {
    open(items, anchor);
    // A double-click is left unconsumed, and the list does not take the focus.
    if (event->type() != QEvent::KeyPress)
        return false;
    if (list_->count() > 0 && !list_->currentItem())
        list_->setCurrentRow(0);
    list_->setFocus(Qt::PopupFocusReason);
    return true;
}

bool PickPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QListWidgetItem* item = list_->currentItem())
            Q_EMIT picked(item->text());
        // Enter is consumed even when no item is current.
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void PickPanel::hideEvent(QHideEvent* event) {
    // Closed while its list had the focus: the focus goes back to the box the panel serves.
    if (anchor_ && list_->hasFocus())
        anchor_->setFocus(Qt::PopupFocusReason);
    QFrame::hideEvent(event);
}

void PickPanel::refill(const QStringList& items) {
    // clear also drops the current item, so a later openOn from the keyboard selects row 0 again.
    list_->clear();
    list_->addItems(items);
}

} // namespace corvel
