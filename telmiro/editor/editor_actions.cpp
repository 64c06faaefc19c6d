/*
 * Creates and looks up the window's named actions and menus, and connects handlers to actions by
 * name. Every action starts disabled with its menu icon hidden; only bind enables it.
 */
#include "editor_actions.h"

#include <QAction>
#include <QMenu>

namespace telmiro {

QString EditorActions::nameOf(const QString& text) {
    // Strips only "&", one character and a dot. "&N.新建" gives "新建", "&1. 50%" gives "50%" after
    // trimming, and "恢复" stays as it is.
    if (text.size() > 3 && text[0] == QLatin1Char('&') && text[2] == QLatin1Char('.'))
        return text.mid(3).trimmed();
    return text;
}

QAction* EditorActions::create(const QString& text, const QKeySequence& keys) {
    QAction* action = createNamed(nameOf(text), text);
    action->setShortcut(keys);
    return action;
}

QAction* EditorActions::createNamed(const QString& name, const QString& text) {
    auto* action = new QAction(text, owner_);
    action->setObjectName(name);
    action->setEnabled(false);
    action->setIconVisibleInMenu(false);
    return remember(action);
}

QAction* EditorActions::remember(QAction* action) {
    // Names must be unique. When the assert is compiled out, a duplicate replaces the earlier hash
    // entry.
    Q_ASSERT(!actions_.contains(action->objectName()));
    actions_.insert(action->objectName(), action);
    return action;
}

void EditorActions::addMenu(QMenu* menu) {
    menus_.insert(menu->objectName(), menu);
}

QAction* EditorActions::bind(const QString& name, std::function<void()> handler) {
    QAction* target = action(name);
    Q_ASSERT(target);
    target->setEnabled(true);
    // Each bind adds one more connection, so binding the same name twice runs both handlers.
    QObject::connect(target, &QAction::triggered, owner_, [handler = std::move(handler)] { handler(); });
    return target;
}

} // namespace telmiro
