#pragma once

// The .grd byte layout (docs/grd-format.md), shared by the writer, the reader and the fuzz target.
#include "common/table/table_document.h"

#include <QByteArray>
#include <QString>

namespace common {

inline constexpr char kGrdMagic[8] = {'\x89', 'G', 'R', 'D', '\r', '\n', '\x1a', '\n'};
inline constexpr quint16 kGrdVersion = 1;
inline constexpr int kGrdHeaderSize = 16;   // magic, version, flags, body length
inline constexpr int kGrdTrailerSize = 8;   // check value
inline constexpr int kGrdCellAlignment = 4; // cell records start at a multiple of this

// The check value over a file's bytes before its trailer.
quint64 grdCheckValue(const char* bytes, qsizetype size);

class GrdCodec {
public:
    // reuse: a buffer nobody else holds, written over when it is large enough.
    static QByteArray write(const TableDocument& document, QByteArray reuse = {});
    // Fills document only when the whole input is sound.
    static bool read(const QByteArray& bytes, TableDocument& document, QString* error);
};

} // namespace common
