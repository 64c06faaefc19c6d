#pragma once

#include <QRgb>

namespace common {
class GridView;
}

namespace telmiro {

// The grid's display options, written to the user's settings when the main window goes. Nothing reads
// them back: each start begins with the grid's defaults.
struct DisplayOptions {
    QRgb lineColor = 0;
    QRgb backgroundColor = 0;
    bool blockSelection = false;
    bool showRuler = false;
    bool dashedEmptyLines = false;
    bool fixedRowHeights = false;
    bool fixedColumnWidths = false;
    bool pasteMayExtend = false;
};

DisplayOptions displayOptionsOf(const common::GridView& grid);
// QSettings of the organisation "Telmiro", group "用户习惯": colours as 0xRRGGBB, switches as 0 or 1.
void storeDisplayOptions(const DisplayOptions& options);

} // namespace telmiro
