#pragma once

#include <optional>

namespace telmiro {

// The font attributes with one bit set (on) or cleared.
int withFontBit(int attributes, int bit, bool on);

// The format toolbar's alignment buttons move text within a cell's row or column of the 3 × 3 text
// alignments: position 0, 1, 2 is left, centre, right (top, middle, bottom). Picture alignments and
// values outside 1..9 give nothing.
std::optional<int> horizontalAlignment(int current, int position);
std::optional<int> verticalAlignment(int current, int position);

} // namespace telmiro
