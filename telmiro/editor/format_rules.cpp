/*
 * Pure arithmetic on cell format values: setting or clearing one font bit, and moving within the 3
 * × 3 grid of text alignments, numbered 1..9 row by row.
 */
#include "format_rules.h"

namespace telmiro {

namespace {
bool isTextAlignment(int alignment) {
    return alignment >= 1 && alignment <= 9;
}
} // namespace

int withFontBit(int attributes, int bit, bool on) {
    return on ? attributes | bit : attributes & ~bit;
}

std::optional<int> horizontalAlignment(int current, int position) {
    if (!isTextAlignment(current))
        return std::nullopt;
    // Keeps the row and sets the column: current 5, position 2 gives 3 + 2 + 1 = 6.
    return (current - 1) / 3 * 3 + position + 1;
}

std::optional<int> verticalAlignment(int current, int position) {
    if (!isTextAlignment(current))
        return std::nullopt;
    // Keeps the column and sets the row: current 5, position 0 gives 1 + 0 + 1 = 2.
    return (current - 1) % 3 + position * 3 + 1;
}

} // namespace telmiro
