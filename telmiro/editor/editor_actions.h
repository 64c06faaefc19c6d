#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;

namespace telmiro {

// Every menu item and toolbar button of the main window is a named action; a toolbar button that does
// what a menu item does shares its action. Items whose commands are not bound stay disabled.
class EditorActions {
public:
    explicit EditorActions(QObject* owner) : owner_(owner) {}

    // The object name of an item: its text without a leading "&X." mnemonic ("&N.新建" → "新建").
    static QString nameOf(const QString& text);

    // A disabled action named after its text.
    QAction* create(const QString& text, const QKeySequence& keys = {});
    // A disabled action with a name of its own (toolbar buttons without a menu item).
    QAction* createNamed(const QString& name, const QString& text);
    void addMenu(QMenu* menu);

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    // Enables the item and runs handler whenever it is chosen, from the menu, its shortcut or a button.
    QAction* bind(const QString& name, std::function<void()> handler);

private:
    QAction* remember(QAction* action);

    QObject* owner_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};

} // namespace telmiro
