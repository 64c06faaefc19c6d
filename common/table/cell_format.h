#pragma once

#include <QHashFunctions>
#include <QRgb>
#include <QString>

namespace common {

// Cell types. Any other value set on a cell is stored as text.
namespace cell_type {
inline constexpr int Text = 1;
inline constexpr int PictureFile = 2; // the text names a picture file
inline constexpr int PictureData = 3; // the cell's data bytes hold a picture
inline constexpr int ByteData = 4;
} // namespace cell_type

// Alignments 1..9 place text (and pictures at their own size); 10..14 fit pictures to the cell.
namespace alignment {
inline constexpr int TopLeft = 1;
inline constexpr int MiddleLeft = 4;
inline constexpr int Center = 5;
inline constexpr int BottomRight = 9;
inline constexpr int StretchPicture = 10; // 缩放图片: fills the cell
inline constexpr int CenterPicture = 11;  // 居中图片: own size, centred
inline constexpr int FitPicture = 12;     // 缩放居中图片: scaled to fit, aspect kept, centred
inline constexpr int TilePicture = 13;    // 平铺图片: own size, repeated
inline constexpr int FitTilePicture = 14; // 缩放平铺图片: scaled to the cell's shorter side, repeated
inline constexpr int Last = 14;
} // namespace alignment

namespace font_bits {
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
inline constexpr int StrikeOut = 8;
inline constexpr int All = 15;
} // namespace font_bits

// Line bits over a range. On a single cell only the edges and the diagonals are stored.
namespace line_bits {
inline constexpr int Left = 1;
inline constexpr int Top = 2;
inline constexpr int Right = 4;
inline constexpr int Bottom = 8;
inline constexpr int Border = 15;
inline constexpr int InnerHorizontal = 16;
inline constexpr int InnerVertical = 32;
inline constexpr int SingleDiagonal = 64;  // top-left to bottom-right
inline constexpr int DoubleDiagonal = 128; // top-left to the middles of the right and bottom edges
inline constexpr int Cross = 256;          // both diagonals
inline constexpr int Diagonals = SingleDiagonal | DoubleDiagonal | Cross;
inline constexpr int All = 511;
inline constexpr int OfCell = Border | Diagonals;
} // namespace line_bits

// Input formats 0..8 (通常型 … 日期时间型).
inline constexpr int kLastInputFormat = 8;

// The stored back colour of a cell without background; every stored colour is opaque (alpha 255), so
// black is never taken for it.
inline constexpr QRgb kTransparent = 0;

// Every length is in 0.1 mm.
inline constexpr int kDefaultRowHeight = 56;
inline constexpr int kDefaultColumnWidth = 256;
inline constexpr int kMaxLength = 100000; // row height, column width, margin: 10 m
inline constexpr int kMaxFontSize = 2000; // 20 cm
inline constexpr int kMaxRows = 1000000;
inline constexpr int kMaxColumns = 16384;
inline constexpr qint64 kMaxCells = 5000000;
inline constexpr int kMaxTextLength = 1 << 20; // characters in one cell
inline constexpr int kMaxFontNameLength = 256;
inline constexpr int kMaxDataSize = 1 << 28; // bytes in one cell

struct CellFormat {
    int type = cell_type::Text;
    int inputFormat = 0;
    int alignment = alignment::MiddleLeft;
    QRgb textColor = qRgb(0, 0, 0);
    QRgb backColor = kTransparent;
    QString fontName = QStringLiteral("宋体");
    int fontSize = 37; // 0.1 mm, about 10.5 pt
    int fontAttributes = 0;
    int margin = 9;

    bool operator==(const CellFormat&) const = default;

    bool hasBackColor() const { return backColor != kTransparent; }
    // Colours as RGB integers (0xRRGGBB): what a setting or a database field holds. The back colour is -1
    // without background, so an RGB integer compares exactly with it.
    int textRgb() const { return int(textColor & 0xffffffu); }
    int backRgb() const { return hasBackColor() ? int(backColor & 0xffffffu) : -1; }
};

size_t qHash(const CellFormat& format, size_t seed = 0);
// Every field inside its set, the text colour opaque, the back colour opaque or kTransparent.
bool isValidFormat(const CellFormat& format);

// The names the programs show for the value sets; empty for a value outside them.
QString cellTypeName(int type);
QString inputFormatName(int format);
QString alignmentName(int alignment);

} // namespace common
