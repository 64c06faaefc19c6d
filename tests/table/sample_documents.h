#pragma once

#include "common/table/table_document.h"

#include <QImage>
#include <ostream>

namespace common {
inline void PrintTo(const CellRange& r, std::ostream* os) {
    *os << "(" << r.row << "," << r.column << " " << r.rows << "x" << r.columns << ")";
}
inline void PrintTo(const CellFormat& f, std::ostream* os) {
    *os << "{type " << f.type << " input " << f.inputFormat << " align " << f.alignment << " text "
        << std::hex << f.textColor << " back " << f.backColor << std::dec << " font "
        << f.fontName.toStdString() << " " << f.fontSize << " bits " << f.fontAttributes << " margin "
        << f.margin << "}";
}
} // namespace common

namespace table_testing {

// Empty cells of one height and one width (0.1 mm).
common::TableDocument uniformTable(int rows, int columns, int height, int width);

// A small picture as PNG bytes: left half red, right half blue.
QByteArray pngBytes(int width = 8, int height = 4);

// A document that uses every attribute: texts (Chinese, multi-line), all four types, data, every input
// format, alignment and line kind, colours with a transparent back, fonts and attribute bits, margins,
// merges, sizes, header counts and print settings.
common::TableDocument richDocument();

} // namespace table_testing

namespace table_testing {

// Compares everything the public interface shows, cell by cell.
void expectSameDocument(const common::TableDocument& a, const common::TableDocument& b);

} // namespace table_testing
