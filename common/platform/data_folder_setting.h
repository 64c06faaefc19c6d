#pragma once

#include <QByteArray>
#include <QString>

namespace common {

// The system-wide setting of a program's data folder: an INI text in UTF-8 whose section [data] has the
// key folder, an absolute path. Empty when the text names none or a relative path.
QString dataFolderSetting(const QByteArray& text);
// The same read from a file; empty when the file is missing, unreadable or too large to be a setting.
QString readDataFolderSetting(const QString& path);

} // namespace common
