#pragma once

#include <QString>

class QAction;
class QToolBar;

namespace telmiro {

class EditorActions;

// The three toolbars. Buttons are numbered from 1 with the separators, so button n is actions()[n - 1];
// a button that does what a menu item does shares its action, the others are named "<toolbar>按钮<n>".
QToolBar* buildMainToolbar(EditorActions& actions);   // 工具条1
QToolBar* buildEditToolbar(EditorActions& actions);   // 工具条2
QToolBar* buildFormatToolbar(EditorActions& actions); // 工具条3

QAction* toolbarButton(const QToolBar& toolbar, int index);
// The name of a toolbar's own button n.
QString buttonName(const QString& toolbar, int index);

} // namespace telmiro
