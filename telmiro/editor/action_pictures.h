#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAction;

namespace telmiro {

// Theme icon names (freedesktop naming, all present in Breeze) of the editor's actions, by object name.
// Actions without an entry keep the character picture their toolbar drew.
const QHash<QString, QString>& actionIconNames();

// "name (shortcut)" plus, on a line of its own, the action's status-bar text when it has one.
QString actionToolTip(const QAction& action);

// Gives each action its theme picture (also shown in menus) and its tooltip; run once after the menus
// and toolbars are built.
void dressActions(const QList<QAction*>& actions);

} // namespace telmiro
