#pragma once

#include <QPoint>
#include <functional>

class QMenu;
class QToolBar;
class QWidget;

namespace common {

// Screen readers reach a pop-up only through the window it belongs to: Qt leaves a menu opened from a
// button or a list, and a date box's calendar, outside every window's children. Installs the
// accessibility factory that makes attached menus and the open pop-up panels of controls children of
// their window (idempotent; both programs call it at start, before their first window).
void installPopupAccess();

// The menu becomes a child of owner's window in the accessibility tree, its items named by their texts.
void attachPopup(QMenu* menu, QWidget* owner);

// A toolbar's button for the items that do not fit gets a name.
void nameOverflowButton(QToolBar* toolbar);

// Calls open when the context-menu key or Shift+F10 is pressed while widget has the focus.
void onContextMenuKeys(QWidget* widget, std::function<void()> open);

// Where a pop-up opened for widget appears: at the pointer when it is over the widget (a click), else
// under the widget (a key).
QPoint popupPoint(const QWidget* widget);

} // namespace common
