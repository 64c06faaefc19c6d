/*
 * Classifies a path by its case-sensitive extension, and collects the local file paths from a
 * drop's URLs in order.
 */
#include "dropped_files.h"

#include <QMimeData>
#include <QUrl>

namespace telmiro {

FileKind fileKind(const QString& path) {
    // The comparison is case-sensitive, so "a.GRD" counts as Other.
    if (path.endsWith(QStringLiteral(".grd"), Qt::CaseSensitive))
        return FileKind::Table;
    if (path.endsWith(QStringLiteral(".zdb"), Qt::CaseSensitive))
        return FileKind::Database;
    return FileKind::Other;
}

QStringList droppedFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace telmiro
