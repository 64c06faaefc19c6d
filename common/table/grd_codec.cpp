#include "common/table/grd_codec.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <bit>
#include <cstring>

namespace common {

quint64 grdCheckValue(const char* bytes, qsizetype size) {
    constexpr quint64 kPrime = 0x9e3779b97f4a7c15ull;
    quint64 h = quint64(size);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        h = std::rotl(h ^ qFromLittleEndian(word), 27) * kPrime;
    }
    if (i < size) {
        quint64 word = 0;
        for (qsizetype k = 0; i + k < size; ++k)
            word |= quint64(quint8(bytes[i + k])) << (8 * k);
        h = std::rotl(h ^ word, 27) * kPrime;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

QByteArray TableDocument::toBytes() const {
    return GrdCodec::write(*this);
}

bool TableDocument::fromBytes(const QByteArray& bytes, QString* error) {
    return GrdCodec::read(bytes, *this, error);
}

bool TableDocument::saveFile(const QString& path, QString* error) const {
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool TableDocument::loadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Far beyond any real table; refused before it is read into memory.
    constexpr qint64 kMaxFileSize = qint64(1) << 31;
    if (file.size() > kMaxFileSize) {
        if (error)
            *error = QStringLiteral("file too large");
        return false;
    }
    return fromBytes(file.readAll(), error);
}

} // namespace common
