/*
 * Computes the check value that seals a .grd image and connects TableDocument's byte and file
 * calls to GrdCodec. toBytes and fromBytes only forward to the codec. saveFile and loadFile add
 * the file layer: each refuses an image above kMaxFileSize, and every failure goes through one
 * helper that logs it under the table.grd category and hands the reason to the caller.
 */
#include "common/table/grd_codec.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QtEndian>
#include <bit>
#include <cstring>

Q_LOGGING_CATEGORY(tableGrd, "table.grd")

namespace common {

namespace {
constexpr quint64 kPrime = 0x9e3779b97f4a7c15ull;

inline quint64 mix(quint64 h, quint64 word) {
    return std::rotl(h ^ word, 27) * kPrime;
}

inline quint64 wordAt(const char* bytes) {
    quint64 w;
    std::memcpy(&w, bytes, 8);
    return qFromLittleEndian(w);
}
} // namespace

quint64 grdCheckValue(const char* bytes, qsizetype size) {
    // Four lanes over consecutive words, so the multiplications overlap.
    quint64 a = quint64(size);
    quint64 b = a + kPrime;
    quint64 c = b + kPrime;
    quint64 d = c + kPrime;
    qsizetype at = 0;
    // Each round feeds one 8-byte word into each lane.
    for (; at + 32 <= size; at += 32) {
        a = mix(a, wordAt(bytes + at));
        b = mix(b, wordAt(bytes + at + 8));
        c = mix(c, wordAt(bytes + at + 16));
        d = mix(d, wordAt(bytes + at + 24));
    }
    quint64* lanes[] = {&a, &b, &c, &d};
    int next = 0;
    // Fewer than 32 bytes remain here, so at most three whole words; they go to the lanes in turn
    // and a partial tail goes to the next lane. With 45 bytes: one 32-byte round, the word at 32
    // into a, bytes 40 to 44 into b.
    for (; at + 8 <= size; at += 8, ++next)
        *lanes[next] = mix(*lanes[next], wordAt(bytes + at));
    if (at < size) {
        // The tail is packed little-endian into a zero-filled word; inputs that differ only by
        // trailing zero bytes still differ because the size seeds lane a.
        quint64 last = 0;
        for (qsizetype k = 0; at + k < size; ++k)
            last |= quint64(quint8(bytes[at + k])) << (8 * k);
        *lanes[next] = mix(*lanes[next], last);
    }
    // Folds the lanes in a fixed order, then shifts and multiplies so the high bits also change
    // the low ones.
    quint64 h = mix(mix(mix(a, b), c), d);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

QByteArray TableDocument::toBytes(QByteArray reuse) const {
    return GrdCodec::write(*this, std::move(reuse));
}

bool TableDocument::fromBytes(const QByteArray& bytes, QString* error) {
    return GrdCodec::read(bytes, *this, error);
}

namespace {
// Far beyond any real table: the reader refuses larger files before reading them into memory, so the
// writer never writes one.
constexpr qint64 kMaxFileSize = qint64(1) << 31;

bool failure(const char* what, const QString& path, const QString& why, QString* error) {
    qCWarning(tableGrd) << what << path << "failed:" << why;
    if (error)
        *error = why;
    return false;
}
} // namespace

bool TableDocument::saveFile(const QString& path, QString* error) const {
    const QByteArray bytes = toBytes();
    // Checked before writing, so a saved file is never one that loadFile would refuse as too
    // large.
    if (bytes.size() > kMaxFileSize)
        return failure("saving", path, QStringLiteral("the table is too large for a table file"), error);
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed save
    // leaves the old file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    return failure("saving", path, file.errorString(), error);
}

bool TableDocument::loadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure("reading", path, file.errorString(), error);
    // Checked before readAll, so an oversized file is never read into memory.
    if (file.size() > kMaxFileSize)
        return failure("reading", path, QStringLiteral("file too large"), error);
    QString why;
    if (!fromBytes(file.readAll(), &why))
        return failure("reading", path, why, error);
    return true;
}

} // namespace common
