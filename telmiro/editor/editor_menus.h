#pragma once

class QMenuBar;

namespace telmiro {

class EditorActions;

// The main window's menu bar: every menu, item and shortcut, each item a named action in actions.
void buildMenuBar(QMenuBar& bar, EditorActions& actions);

} // namespace telmiro
