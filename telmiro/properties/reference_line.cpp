#include "reference_line.h"

#include "common/table/grid_view.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace telmiro {

namespace {
// Far beyond any screen, well inside int: a distance typed as 1e12 mm must not overflow.
constexpr double kMaxOffset = 1e7;
// A distance read back from an x lands a hair below that x in floating point.
constexpr double kRoundingSlack = 1e-9;
} // namespace

LineScale lineScaleOf(const common::GridView& grid, const QWidget& within) {
    const int left = grid.cellRect(1, 1).left();
    return {grid.viewport()->mapTo(&within, QPoint(left, 0)).x(), 1.0 / (grid.dotsPerUnit() * 10.0)};
}

double markedWidth(int x, const LineScale& scale) {
    return (x - scale.origin) * scale.millimetresPerPixel;
}

int lineX(double millimetres, const LineScale& scale) {
    if (!(scale.millimetresPerPixel > 0) || !std::isfinite(millimetres))
        return scale.origin;
    const double pixels = millimetres / scale.millimetresPerPixel;
    const double slack = pixels < 0 ? -kRoundingSlack : kRoundingSlack;
    return scale.origin + int(std::trunc(std::clamp(pixels + slack, -kMaxOffset, kMaxOffset)));
}

} // namespace telmiro
