/*
 * Finds the picture a cell shows, from the file its text names or from its data bytes, through one
 * shared cache of decoded images, and gives an image's size in 0.1 mm.
 */
#include "common/table/cell_picture.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>

namespace common {

namespace {
struct CachedPicture {
    QImage image;
    QByteArray data; // holds the bytes alive, so their address identifies them
    QDateTime modified;
};

QCache<QString, CachedPicture>& cache() {
    // Cost in KiB: up to 64 MiB of decoded pictures.
    static QCache<QString, CachedPicture> pictures(64 * 1024);
    return pictures;
}

void remember(const QString& key, CachedPicture* entry) {
    // Cost is in KiB and at least 1; a 1000×1000 32-bit image costs 3906.
    const qsizetype cost = std::max<qsizetype>(1, entry->image.sizeInBytes() / 1024);
    cache().insert(key, entry, cost);
}

QImage fromFile(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("f:") + info.absoluteFilePath();
    const QDateTime modified = info.lastModified();
    // A changed modification time forces a new decode.
    if (const CachedPicture* hit = cache().object(key); hit && hit->modified == modified)
        return hit->image;
    auto* entry = new CachedPicture{QImage(path), {}, modified};
    // Copied first, because QCache deletes an entry at once when its cost exceeds the whole limit.
    const QImage image = entry->image;
    remember(key, entry);
    return image;
}

QImage fromData(const QByteArray& data) {
    if (data.isEmpty())
        return {};
    // Address and size identify the bytes because the cached copy keeps that buffer alive, so no
    // other array can take its address meanwhile.
    const QString key = QStringLiteral("d:%1:%2").arg(quintptr(data.constData())).arg(data.size());
    if (const CachedPicture* hit = cache().object(key); hit && hit->data.constData() == data.constData())
        return hit->image;
    auto* entry = new CachedPicture{QImage::fromData(data), data, {}};
    const QImage image = entry->image;
    remember(key, entry);
    return image;
}
} // namespace

QImage cellPicture(const TableDocument& document, int row, int column) {
    switch (document.format(row, column).type) {
    case cell_type::PictureFile:
        return fromFile(document.text(row, column));
    case cell_type::PictureData:
        return fromData(document.data(row, column));
    default:
        return {};
    }
}

QSizeF pictureSize(const QImage& image) {
    constexpr double kScreenDotsPerMetre = 96 / 0.0254;
    const double x = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : kScreenDotsPerMetre;
    const double y = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : kScreenDotsPerMetre;
    // An unset resolution means 96 dpi: 378 pixels / 3779.5 dots per metre ≈ 0.1 m, which gives
    // 1000.
    return {image.width() / x * 10000.0, image.height() / y * 10000.0};
}

} // namespace common
