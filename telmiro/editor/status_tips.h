#pragma once

#include <QString>

class QObject;

namespace telmiro {

class StatusPanes;

// What an item or a button does, in a few words, for the status bar: the item's own text where there is
// one, else one made from its menu ("单元格类型", …) and its name.
QString statusTipFor(const QString& menu, const QString& item);

// Shows the status tips of the window's items and buttons, while the mouse is over them, in pane 1 of
// 状态条1 (a pane the window leaves empty otherwise).
void showStatusTipsIn(QObject& window, StatusPanes& bar, int pane);

} // namespace telmiro
