#pragma once

#include "common/table/table_document.h"

#include <QImage>

namespace common {

// The picture a cell shows: the file its text names (type 2) or its data (type 3). A null image when
// the cell holds no picture or it cannot be read. Decoded pictures are kept for the next paint.
QImage cellPicture(const TableDocument& document, int row, int column);

// A picture's size on paper in 0.1 mm, from its own resolution (96 dpi when it has none).
QSizeF pictureSize(const QImage& image);

} // namespace common
