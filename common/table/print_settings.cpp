/*
 * Brings each print setting into its allowed set, and counts settings as valid exactly when that
 * leaves them unchanged.
 */
#include "common/table/print_settings.h"

#include "common/table/cell_format.h"

#include <algorithm>

namespace common {

namespace {
bool validScale(int scale) {
    return scale == kScaleFitWidth || scale == kScaleLimitWidth || (scale >= 1 && scale <= kMaxScale);
}
} // namespace

PrintSettings sanitized(PrintSettings s) {
    if (s.paper < 0 || s.paper > kLastPaperCode)
        s.paper = 0;
    if (s.orientation != 1)
        s.orientation = 0;
    // Pointers let one clamp serve all four margins in place.
    for (int* margin : {&s.marginLeft, &s.marginTop, &s.marginRight, &s.marginBottom})
        *margin = std::clamp(*margin, 0, kMaxLength);
    s.copies = std::clamp(s.copies, 1, kMaxCopies);
    if (!validScale(s.scale))
        s.scale = 100;
    return s;
}

bool isValid(const PrintSettings& s) {
    // The defaulted == also compares the title, which sanitized never alters.
    return sanitized(s) == s;
}

} // namespace common
