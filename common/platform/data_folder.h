#pragma once

#include "common/platform/program_dir.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace common {

// What a program delivers beside itself that its users change: files, and folders with all they hold.
struct ShippedData {
    QStringList files;
    QStringList folders;
};

// Where the users' data go when the program's folder cannot take them: the folder named by the
// system-wide setting file, else the user's own default folder.
struct DataFolderPlace {
    QString systemSetting;
    QString userDefault;
};

// The place of a program called name: /etc/<name>/<name>.conf, else <user data>/<Folder>
// (~/.local/share/Folder).
DataFolderPlace dataFolderPlace(const QString& name, const QString& folder);

// The program's own folder while it is writable, else the place's folder.
QString chooseDataFolder(const QString& programRoot, bool programWritable, const DataFolderPlace& place);

// Copies into dataRoot what the program delivers and dataRoot does not have yet; an existing file is never
// replaced. Returns the reason of the first failure, empty on success.
QString fillDataFolder(const QString& programRoot, const QString& dataRoot, const ShippedData& shipped);

// The program's folder with its users' data folder, filled when it is another; on failure nothing, with
// the reason naming the folder. The program's folder is writable when this user may write there.
std::optional<ProgramDir> programDirFor(const QString& programRoot, const DataFolderPlace& place,
                                        const ShippedData& shipped, QString* failure);
// The same for the running executable's folder.
std::optional<ProgramDir> runningProgramDir(const DataFolderPlace& place, const ShippedData& shipped,
                                            QString* failure);

} // namespace common
