#pragma once

#include <QString>

namespace common {

// Paper codes: 0 printer default, 1 A3, 2 A4, 3 A5, 4 B4, 5 B5, 6 quarto (四开), 7 16K, 8 32K, 9 letter, 10
// legal.
inline constexpr int kLastPaperCode = 10;
// Scale codes besides a percentage.
inline constexpr int kScaleFitWidth = -1;   // 缩放到纸宽: the table's width becomes the page's
inline constexpr int kScaleLimitWidth = -2; // 限定到纸宽: shrunk to the page's width when wider, else 100%
inline constexpr int kMaxScale = 1000;
inline constexpr int kMaxCopies = 999;

// A document's print settings; lengths in 0.1 mm.
struct PrintSettings {
    int paper = 2;
    int orientation = 0; // 1 landscape, anything else portrait
    int marginLeft = 230;
    int marginTop = 230;
    int marginRight = 230;
    int marginBottom = 230;
    int copies = 1;
    int scale = 100; // percent, or one of the scale codes
    QString title;   // printed above the table on every page when not empty

    bool landscape() const { return orientation == 1; }
    bool operator==(const PrintSettings&) const = default;
};

// Values outside their sets become usable ones: unknown paper → 0, orientation → 0 unless 1, margins clamped
// to 0..10 m, copies to 1..999, scale outside −2, −1 and 1..1000 → 100.
PrintSettings sanitized(PrintSettings settings);
bool isValid(const PrintSettings& settings);

} // namespace common
