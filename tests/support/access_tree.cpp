/*
 * Finds what a screen reader could not use in a window. A Walk descends the QAccessible tree from
 * the window, remembering every interface it visited and every object it reached, and lists the
 * path of each interactive object without a usable name. accessFaults takes the faults of a plain
 * walk and adds Alt keys shared by two visible push buttons. It then opens each non-empty menu and
 * each date box's calendar pop-up in turn, walks again while that pop-up is open, and hides it
 * before the next.
 */
#include "support/access_tree.h"

#include <QAccessible>
#include <QDateTimeEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace testing_support {

namespace {

// These are roles a user operates directly; a Client counts too, but only when it takes the focus,
// as decided in Walk::down.
bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::HotkeyField:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::PopupMenu:
    case QAccessible::Link:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// The parts of these controls (a combo box's list, a table's cells) are named by their own content.
bool walksInto(QAccessible::Role role) {
    return role != QAccessible::ComboBox && role != QAccessible::SpinBox && role != QAccessible::List &&
           role != QAccessible::Table && role != QAccessible::Tree;
}

// Qt names a combo box on Linux by its current item and leaves its label to the labelled-by relation, as
// screen readers there expect.
bool isNamed(QAccessibleInterface* iface) {
    // A name of only whitespace counts as missing.
    if (!iface->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    if (iface->role() != QAccessible::ComboBox)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(iface->object());
    // For a combo box, a labelled-by relation or an accessible name set on the widget stands in
    // for the name Qt leaves to its current item.
    return !iface->relations(QAccessible::Labelled).isEmpty() ||
           (widget && !widget->accessibleName().isEmpty());
}

// Example: a push button with an empty name and object name save reads PushButton "" (save). The
// parenthesis is dropped when the object has no name.
QString describe(QAccessibleInterface* iface) {
    const QString role =
        QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role()));
    const QString object = iface->object() ? iface->object()->objectName() : QString();
    return QStringLiteral("%1 \"%2\"%3")
        .arg(role, iface->text(QAccessible::Name),
             object.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(object));
}

struct Walk {
    // seen keeps the walk from visiting one interface twice, even when two parents list it.
    // reached holds the objects found, which checkOpen uses to tell whether a pop-up hangs in the
    // tree.
    QSet<QAccessibleInterface*> seen;
    QSet<QObject*> reached;
    QStringList unnamed;

    void down(QAccessibleInterface* iface, const QString& path) {
        if (!iface || !iface->isValid() || seen.contains(iface))
            return;
        seen.insert(iface);
        reached.insert(iface->object());
        // Each step's description is joined with " / ", so a fault reads from the window down to
        // the object.
        const QString here =
            path.isEmpty() ? describe(iface) : path + QStringLiteral(" / ") + describe(iface);
        const QAccessible::Role role = iface->role();
        // A control of our own (a grid, a canvas) is interactive when it takes the focus.
        const auto* widget = qobject_cast<const QWidget*>(iface->object());
        // A widget with a focus proxy is not judged as a focusable control itself.
        const bool focusableClient =
            role == QAccessible::Client && iface->state().focusable && widget && !widget->focusProxy();
        if ((isInteractive(role) || focusableClient) && !isNamed(iface))
            unnamed << here;
        // Controls whose children are their own content are judged as one object, and their
        // children are not listed.
        if (!walksInto(role))
            return;
        for (int i = 0; i < iface->childCount(); ++i)
            down(iface->child(i), here);
    }
};

Walk walkFrom(QWidget* window) {
    Walk walk;
    walk.down(QAccessible::queryAccessibleInterface(window), {});
    return walk;
}

// With the pop-up open, the walk from the window reaches it and finds its items named.
void checkOpen(QWidget* window, QWidget* popup, const QString& name, QStringList& faults) {
    const Walk open = walkFrom(window);
    // A pop-up that did not show is not reported as unreached.
    if (popup->isVisible() && !open.reached.contains(popup))
        faults << QStringLiteral("pop-up %1 is not reached from its window").arg(name);
    for (const QString& unnamed : open.unnamed)
        if (!faults.contains(unnamed))
            faults << unnamed;
    // Hidden again so the next pop-up is checked alone.
    popup->hide();
}

} // namespace

QStringList accessFaults(QWidget* window) {
    QStringList faults = walkFrom(window).unnamed;
    // An Alt key that two shown buttons answer presses neither.
    QHash<QString, QString> keys;
    // Example: Alt+S on "Save" and then on "Send" adds: Alt+S is the key of both "Save" and
    // "Send". Hidden buttons and buttons without a key are skipped.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString key = button->shortcut().toString();
        if (key.isEmpty() || !button->isVisibleTo(window))
            continue;
        if (keys.contains(key))
            faults << QStringLiteral("%1 is the key of both \"%2\" and \"%3\"")
                          .arg(key, keys[key], button->text());
        // insert replaces the earlier text, so a third button with the same key is paired with the
        // second.
        keys.insert(key, button->text());
    }
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->actions().isEmpty())
            continue;
        // The menu is shown at a point inside the window so the next walk sees it open. Its label
        // gives the title, object name and parent's class, because many menus have no title.
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        checkOpen(
            window, menu,
            QStringLiteral("menu \"%1\" (%2 in %3)")
                .arg(menu->title(), menu->objectName(),
                     QString::fromLatin1(menu->parent() ? menu->parent()->metaObject()->className() : "")),
            faults);
    }
    // A date box's calendar, opened with its key.
    for (QDateTimeEdit* box : window->findChildren<QDateTimeEdit*>()) {
        if (!box->calendarPopup() || !box->isVisible() || !box->isEnabled())
            continue;
        // F4 opens the calendar pop-up, which is then found among the box's children by its Popup
        // window type.
        QTest::keyClick(box, Qt::Key_F4);
        for (QWidget* popup : box->findChildren<QWidget*>())
            if (popup->windowType() == Qt::Popup && popup->isVisible())
                checkOpen(window, popup, QStringLiteral("calendar of %1").arg(box->objectName()), faults);
    }
    return faults;
}

} // namespace testing_support
