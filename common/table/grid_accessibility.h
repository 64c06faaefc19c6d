#pragma once

namespace common {

class GridView;

// Screen readers and other accessibility clients read the grid as a table: rows, columns, each cell's
// text as its name and value, the frozen header rows and columns as headers, the cursor cell focused.
void installGridAccessibility();
// The grid tells its clients when the cursor moved or the document changed.
void notifyGridCursor(GridView& grid);
void notifyGridReset(GridView& grid);

} // namespace common
