#include "common/platform/accessible_popups.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <vector>

namespace common {

namespace {

struct Attachment {
    QPointer<QMenu> menu;
    QPointer<QWidget> owner;
};

std::vector<Attachment>& attachments() {
    static std::vector<Attachment> list;
    return list;
}

// Menus Qt opens from its own controls without listing them among the control's children: the menu of a
// tool button that only drops it down (a toolbar's overflow, a calendar's months), a menu bar's overflow
// (the bar's own menus carry titles and are reached through their items).
QWidget* unlistedOwner(const QMenu* menu) {
    QWidget* parent = menu->parentWidget();
    if (const auto* button = qobject_cast<const QToolButton*>(parent))
        return button->menu() == menu && button->popupMode() != QToolButton::MenuButtonPopup ? parent
                                                                                             : nullptr;
    const auto* bar = qobject_cast<const QMenuBar*>(parent);
    return bar && menu->title().isEmpty() && !bar->actions().contains(menu->menuAction()) ? parent : nullptr;
}

QWidget* ownerOf(const QMenu* menu) {
    for (const Attachment& a : attachments())
        if (a.menu == menu)
            return a.owner;
    return unlistedOwner(menu);
}

// A pop-up panel of a control (a date box's calendar) opens as a window of its own; a combo box's list
// is reached through the combo box already, and a list that pops up keeps the list's own interface.
bool isPanelPopup(const QWidget* widget) {
    return widget->windowType() == Qt::Popup && !qobject_cast<const QMenu*>(widget) &&
           !widget->inherits("QAbstractScrollArea") && widget->parentWidget() &&
           !qobject_cast<const QComboBox*>(widget->parentWidget());
}

// The attached menus of the window, and the pop-up panels of its controls that are open.
QWidgetList popupsOf(const QWidget* window) {
    if (!window->isWindow())
        return {};
    std::erase_if(attachments(), [](const Attachment& a) { return !a.menu || !a.owner; });
    QWidgetList popups;
    for (const Attachment& a : attachments())
        if (a.owner->window() == window)
            popups << a.menu;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (unlistedOwner(menu) && !popups.contains(menu))
            popups << menu;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (isPanelPopup(top) && top->isVisible() && top->parentWidget()->window() == window)
            popups << top;
    return popups;
}

// "&&" stands for one ampersand; a single one marks the mnemonic and is not read out.
QString withoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

class MenuItemAccess : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccess(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                             : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return withoutMnemonic(action_->text());
        case QAccessible::Description:
            return action_->statusTip();
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !menu_->isVisible() || !action_->isVisible();
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.focusable = !s.disabled;
        s.focused = menu_->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        s.hasPopup = action_->menu() != nullptr;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (action_->isSeparator())
            return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!action_->isEnabled())
            return;
        if (name == pressAction()) {
            menu_->hide();
            action_->trigger();
        } else if (name == showMenuAction()) {
            menu_->setActiveAction(action_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// Every menu: an attached one is a child of its owner's window. Its items carry their status tips as
// descriptions, which Qt's own menu items leave out.
class PopupMenuAccess : public QAccessibleWidget {
public:
    explicit PopupMenuAccess(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
    ~PopupMenuAccess() override {
        for (const QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* parent() const override {
        if (const QWidget* owner = ownerOf(menu()))
            return QAccessible::queryAccessibleInterface(owner->window());
        // A menu of a menu bar or a submenu: the item that opens it, in the bar or menu on screen (a bar
        // repeats the items that do not fit in its overflow menu).
        QAction* opener = menu()->menuAction();
        QWidget* holder = nullptr;
        for (QObject* object : opener->associatedObjects()) {
            auto* container = qobject_cast<QWidget*>(object);
            if ((qobject_cast<QMenu*>(container) || qobject_cast<QMenuBar*>(container)) &&
                (!holder || (container->isVisible() && !holder->isVisible())))
                holder = container;
        }
        QAccessibleInterface* holderAccess = holder ? QAccessible::queryAccessibleInterface(holder) : nullptr;
        return holderAccess ? holderAccess->child(int(holder->actions().indexOf(opener)))
                            : QAccessibleWidget::parent();
    }
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        QAction* action = menu()->actions().value(index);
        return action ? item(action) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? item(action) : nullptr;
    }
    // Named by its title; a menu Qt makes for the items that do not fit, by its button.
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (!text.isEmpty() || t != QAccessible::Name)
            return text;
        text = withoutMnemonic(menu()->title());
        if (const QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(ownerOf(menu()));
            text.isEmpty() && owner && owner->role() != QAccessible::MenuBar)
            text = owner->text(QAccessible::Name);
        return text.isEmpty() ? QStringLiteral("更多") : text;
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(object()); }
    QAccessibleInterface* item(QAction* action) const {
        QAccessibleInterface* known = QAccessible::accessibleInterface(items_.value(action));
        if (known && known->isValid() && known->object() == action)
            return known;
        auto* made = new MenuItemAccess(menu(), action);
        items_.insert(action, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    mutable QHash<QAction*, QAccessible::Id> items_;
};

// A control's pop-up panel, a child of the control's window.
class PanelPopupAccess : public QAccessibleWidget {
public:
    explicit PanelPopupAccess(QWidget* popup) : QAccessibleWidget(popup, QAccessible::Window) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget()->window());
    }
    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        if (!text.isEmpty() || t != QAccessible::Name)
            return text;
        const QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget()->parentWidget());
        return control ? control->text(QAccessible::Name) : QString();
    }
};

// A window whose children include the menus attached to widgets in it and its controls' open pop-ups.
class WindowAccess : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // A plain widget is a window only while it has no parent.
    QAccessible::Role role() const override {
        const QAccessible::Role own = QAccessibleWidget::role();
        return own == QAccessible::Client && widget()->isWindow() ? QAccessible::Window : own;
    }

    int childCount() const override {
        return QAccessibleWidget::childCount() + int(popupsOf(widget()).size());
    }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own)
            return QAccessibleWidget::child(index);
        QWidget* popup = popupsOf(widget()).value(index - own);
        return popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int own = QAccessibleWidget::indexOfChild(child);
        if (own >= 0 || !child)
            return own;
        const qsizetype popup = popupsOf(widget()).indexOf(qobject_cast<QWidget*>(child->object()));
        return popup < 0 ? -1 : QAccessibleWidget::childCount() + int(popup);
    }
};

QAccessibleInterface* popupAccessFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(object->metaObject()->className()) && isPanelPopup(widget))
        return new PanelPopupAccess(widget);
    if (className == QLatin1String("QMenu"))
        return new PopupMenuAccess(static_cast<QMenu*>(widget));
    if (className == QLatin1String("QMainWindow"))
        return new WindowAccess(widget, QAccessible::Window);
    if (className == QLatin1String("QDialog"))
        return new WindowAccess(widget, QAccessible::Dialog);
    // A tool window is a plain widget: as for Qt, a client area while it sits inside another widget.
    if (className == QLatin1String("QWidget"))
        return new WindowAccess(widget, QAccessible::Client);
    return nullptr;
}

class ContextMenuKeys : public QObject {
public:
    ContextMenuKeys(QWidget* widget, std::function<void()> open) : QObject(widget), open_(std::move(open)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        modifiers.setFlag(Qt::KeypadModifier, false);
        if ((key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
            (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            open_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> open_;
};

} // namespace

void installPopupAccess() {
    static const bool installed = [] {
        QAccessible::installFactory(&popupAccessFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void attachPopup(QMenu* menu, QWidget* owner) {
    installPopupAccess();
    attachments().push_back({menu, owner});
    // An interface Qt made before the attachment would keep the menu outside the window.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(menu);
        made && !dynamic_cast<PopupMenuAccess*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void nameOverflowButton(QToolBar* toolbar) {
    if (auto* more = toolbar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("更多按钮"));
}

void onContextMenuKeys(QWidget* widget, std::function<void()> open) {
    new ContextMenuKeys(widget, std::move(open));
}

QPoint popupPoint(const QWidget* widget) {
    return widget->underMouse() ? QCursor::pos() : widget->mapToGlobal(QPoint(0, widget->height()));
}

} // namespace common
