/*
 * Reads and sets each grid switch through a table of GridView getter and setter member pointers,
 * indexed by the switch's enum value.
 */
#include "grid_switches.h"

#include "common/table/grid_view.h"

namespace telmiro {

namespace {
// Holds one switch's getter and setter, which are called on a grid through the pointer-to-member
// operator.
struct SwitchAccess {
    bool (common::GridView::*get)() const;
    void (common::GridView::*set)(bool);
};
// In the order of GridSwitch.
constexpr SwitchAccess kAccess[kGridSwitches] = {
    {&common::GridView::fixedRowHeights, &common::GridView::setFixedRowHeights},
    {&common::GridView::fixedColumnWidths, &common::GridView::setFixedColumnWidths},
    {&common::GridView::pasteMayExtend, &common::GridView::setPasteMayExtend},
    {&common::GridView::blockSelection, &common::GridView::setBlockSelection},
    {&common::GridView::showRuler, &common::GridView::setShowRuler},
    {&common::GridView::dashedEmptyLines, &common::GridView::setDashedEmptyLines},
};
} // namespace

bool gridSwitch(const common::GridView& grid, GridSwitch which) {
    // int(which) must stay below kGridSwitches, because the table holds exactly one entry per
    // enumerator.
    return (grid.*kAccess[int(which)].get)();
}

void setGridSwitch(common::GridView& grid, GridSwitch which, bool on) {
    (grid.*kAccess[int(which)].set)(on);
}

} // namespace telmiro
