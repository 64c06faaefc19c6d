#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

namespace telmiro {

// What telmiro opens by name: exact, lower-case extensions only.
enum class FileKind { Table, Database, Other };
FileKind fileKind(const QString& path);

// The local files of a drop, in order.
QStringList droppedFiles(const QMimeData& data);

} // namespace telmiro
