#pragma once

#include <QByteArray>
#include <QString>

namespace telmiro::formatting {

// A picture file's bytes for a cell's data, or why they could not be had (empty when they could). The
// size is checked before anything is read, so a file too large for a cell is never loaded.
struct PictureFile {
    QByteArray data;
    QString failure;
};
PictureFile readPictureFile(const QString& path);

// What the user is told when a picture could not be inserted: the path and the reason.
QString pictureFailureText(const QString& path, const QString& failure);

} // namespace telmiro::formatting
