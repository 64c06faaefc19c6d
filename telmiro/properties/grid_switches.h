#pragma once

namespace common {
class GridView;
}

namespace telmiro {

// The grid switches the panel's 整页属性 tab shows, in the order of its check boxes.
enum class GridSwitch {
    FixedRowHeights,   // 禁止调整行高
    FixedColumnWidths, // 禁止调整列宽
    PasteMayExtend,    // 允许粘贴扩展
    BlockSelection,    // 允许选择块
    ShowRuler,         // 显示标尺
    DashedEmptyLines,  // 用虚线显示空表格线
};
inline constexpr int kGridSwitches = 6;

bool gridSwitch(const common::GridView& grid, GridSwitch which);
void setGridSwitch(common::GridView& grid, GridSwitch which, bool on);

} // namespace telmiro
