#pragma once

#include "common/table/grd_codec.h"

#include <QtEndian>
#include <initializer_list>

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

// An image written by hand: the header, the body's leading varints, then whatever follows, sealed.
inline QByteArray handMade(std::initializer_list<quint32> numbers, const QByteArray& tail = {}) {
    using namespace common;
    QByteArray bytes(kGrdMagic, sizeof kGrdMagic);
    bytes.append("\x01\x00\x00\x00\x00\x00\x00\x00", 8);
    for (quint32 v : numbers) {
        while (v >= 0x80) {
            bytes.append(char(v | 0x80));
            v >>= 7;
        }
        bytes.append(char(v));
    }
    bytes.append(tail);
    bytes.append(QByteArray(kGrdTrailerSize, '\0'));
    return resealed(bytes);
}

} // namespace table_testing
