/*
 * Reads a picture file whole into memory for a cell's data, giving either the bytes or the reason
 * it failed, and builds the message the user sees when it fails.
 */
#include "picture_file.h"

#include "common/table/cell_format.h"

#include <QFile>

namespace telmiro::formatting {

PictureFile readPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    const qint64 size = file.size();
    // The size is checked before any read, so a file over common::kMaxDataSize is refused without
    // loading it.
    if (size > common::kMaxDataSize)
        return {
            {},
            QStringLiteral("文件有 %1 字节，超过单元格能存放的 %2 字节").arg(size).arg(common::kMaxDataSize)};
    QByteArray data = file.read(size);
    // Fewer bytes than the reported size, or a set error, counts as a failure; with no error text
    // from Qt a fixed message is used.
    if (data.size() != size || file.error() != QFileDevice::NoError)
        return {{}, file.errorString().isEmpty() ? QStringLiteral("文件没有读完") : file.errorString()};
    return {std::move(data), {}};
}

QString pictureFailureText(const QString& path, const QString& failure) {
    return QStringLiteral("读取图片文件失败！\n%1\n%2").arg(path, failure);
}

} // namespace telmiro::formatting
