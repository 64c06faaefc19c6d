/*
 * Reads the grid's display settings into a DisplayOptions value, and writes such a value to
 * QSettings one key at a time.
 */
#include "display_options.h"

#include "common/table/grid_view.h"

#include <QSettings>

namespace telmiro {

DisplayOptions displayOptionsOf(const common::GridView& grid) {
    // Colours come from QColor::rgb(), which includes the alpha byte; storeDisplayOptions removes
    // it.
    return {grid.lineColor().rgb(),   grid.backgroundColor().rgb(), grid.blockSelection(),
            grid.showRuler(),         grid.dashedEmptyLines(),      grid.fixedRowHeights(),
            grid.fixedColumnWidths(), grid.pasteMayExtend()};
}

void storeDisplayOptions(const DisplayOptions& options) {
    QSettings settings(QStringLiteral("Telmiro"));
    settings.beginGroup(QStringLiteral("用户习惯"));
    // RGB_MASK drops the alpha byte, so an opaque grey of 0xFF808080 is stored as 0x808080.
    settings.setValue(QStringLiteral("表格线颜色"), uint(options.lineColor & RGB_MASK));
    settings.setValue(QStringLiteral("背景颜色"), uint(options.backgroundColor & RGB_MASK));
    // Switches are stored as int so that they read 0 or 1.
    settings.setValue(QStringLiteral("允许选择块"), int(options.blockSelection));
    settings.setValue(QStringLiteral("显示标尺"), int(options.showRuler));
    settings.setValue(QStringLiteral("显示空表格线"), int(options.dashedEmptyLines));
    settings.setValue(QStringLiteral("禁止调整行高"), int(options.fixedRowHeights));
    settings.setValue(QStringLiteral("禁止调整列宽"), int(options.fixedColumnWidths));
    settings.setValue(QStringLiteral("允许粘贴扩展"), int(options.pasteMayExtend));
}

} // namespace telmiro
