#pragma once

class QWidget;

namespace common {
class GridView;
}

namespace telmiro {

// How the page reference line's pixels stand for millimetres of paper: the x where the grid's first column
// begins (pixels of the window that holds the line) and the millimetres one pixel spans.
struct LineScale {
    int origin = 0;
    double millimetresPerPixel = 0.0;
};

// The scale of the grid as it draws now: its first column's left edge in the coordinates of within, and
// the millimetres per pixel of its zoom on this screen (25.4 ÷ DPI ÷ zoom).
LineScale lineScaleOf(const common::GridView& grid, const QWidget& within);

// The distance in millimetres the line at x marks.
double markedWidth(int x, const LineScale& scale);
// The x that marks a distance in millimetres, truncated toward the origin.
int lineX(double millimetres, const LineScale& scale);

} // namespace telmiro
