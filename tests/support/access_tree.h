#pragma once

#include <QStringList>

class QWidget;

namespace testing_support {

// What a screen reader cannot use in a window, found by walking the accessibility tree down from it
// (QAccessible::queryAccessibleInterface): each interactive object without a name, and each pop-up menu
// of the window that the walk does not reach while the menu is open, and each Alt key of two shown buttons.
// One line per fault, naming the path.
QStringList accessFaults(QWidget* window);

} // namespace testing_support
