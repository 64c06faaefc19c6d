#pragma once

#include "common/table/grd_codec.h"

#include <QtEndian>

namespace table_testing {

// Restores the body length and check value of an image changed on purpose, so the reader's structural
// checks run instead of stopping at the check value.
inline QByteArray resealed(QByteArray bytes) {
    using namespace common;
    if (bytes.size() < kGrdHeaderSize + kGrdTrailerSize)
        return bytes;
    qToLittleEndian(quint32(bytes.size() - kGrdHeaderSize - kGrdTrailerSize), bytes.data() + 12);
    const qsizetype checked = bytes.size() - kGrdTrailerSize;
    qToLittleEndian(grdCheckValue(bytes.constData(), checked), bytes.data() + checked);
    return bytes;
}

} // namespace table_testing
