#pragma once

namespace telmiro {

// The grid selection as it was when the left mouse button was last released over the grid; keyboard
// selections leave it alone. All 0 until then.
struct RecordedSelection {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    int rows() const { return lastRow - firstRow + 1; }
};

} // namespace telmiro
