/*
 * Decides where a program keeps its users' data and fills that place from what ships beside the
 * executable. programDirFor tests whether this user may write to the program folder.
 * chooseDataFolder then picks either that folder or the place from dataFolderPlace. When the place
 * is another folder, fillDataFolder creates it and copies the missing shipped files and folders
 * through copyFolder and copyMissing, stopping at the first failure. The result is a ProgramDir
 * pairing both folders, or nothing with a reason.
 */
#include "data_folder.h"

#include "common/platform/data_folder_setting.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <unistd.h>

// The category is only declared here. It is defined in data_folder_setting.cpp, so both files log
// under one name.
Q_DECLARE_LOGGING_CATEGORY(platformDataFolder)

namespace common {

namespace {

// A copy lands whole or not at all (QFile::copy writes a temporary file and renames it), and belongs to
// the user with the right to change it whatever the original's mode.
QString copyMissing(const QString& from, const QString& to) {
    // An existing target counts as success and is left untouched, so files the users have changed
    // survive later starts.
    if (QFileInfo::exists(to))
        return {};
    QFile original(from);
    if (!original.copy(to))
        return QStringLiteral("无法复制 %1 到 %2：%3").arg(from, to, original.errorString());
    QFile::setPermissions(to, QFile::permissions(to) | QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

QString makeFolder(const QString& path) {
    return QDir().mkpath(path) ? QString() : QStringLiteral("无法建立文件夹 %1").arg(path);
}

QString copyFolder(const QString& from, const QString& to) {
    QString failure = makeFolder(to);
    QDirIterator entries(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    // The first failure ends the walk and its reason is returned; the entries after it are not
    // copied.
    while (failure.isEmpty() && entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        // Each entry's path relative to from is rebuilt under to. For example, with from
        // /opt/p/maps, the entry /opt/p/maps/a/b.txt becomes to/a/b.txt.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
        failure = entry.isDir() ? makeFolder(target) : copyMissing(entry.filePath(), target);
    }
    return failure;
}

} // namespace

DataFolderPlace dataFolderPlace(const QString& name, const QString& folder) {
    return {QStringLiteral("/etc/%1/%1.conf").arg(name),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
                folder};
}

QString chooseDataFolder(const QString& programRoot, bool programWritable, const DataFolderPlace& place) {
    if (programWritable)
        return programRoot;
    const QString named = readDataFolderSetting(place.systemSetting);
    return named.isEmpty() ? place.userDefault : named;
}

QString fillDataFolder(const QString& programRoot, const QString& dataRoot, const ShippedData& shipped) {
    QString failure = makeFolder(dataRoot);
    const QDir program(programRoot);
    for (const QString& folder : shipped.folders) {
        // A shipped name that is absent from the program folder is skipped rather than reported.
        if (failure.isEmpty() && program.exists(folder))
            failure = copyFolder(program.filePath(folder), dataRoot + QLatin1Char('/') + folder);
    }
    for (const QString& file : shipped.files) {
        if (failure.isEmpty() && program.exists(file))
            failure = copyMissing(program.filePath(file), dataRoot + QLatin1Char('/') + file);
    }
    return failure;
}

std::optional<ProgramDir> programDirFor(const QString& programRoot, const DataFolderPlace& place,
                                        const ShippedData& shipped, QString* failure) {
    // access() with W_OK asks the system whether this user may write there, instead of reading the
    // permission bits directly.
    const bool writable = ::access(QFile::encodeName(programRoot).constData(), W_OK) == 0;
    const QString data = chooseDataFolder(programRoot, writable, place);
    // When the program folder itself is the data folder, nothing is copied, since the shipped data
    // are already in place.
    if (data != programRoot) {
        const QString reason = fillDataFolder(programRoot, data, shipped);
        if (!reason.isEmpty()) {
            qCWarning(platformDataFolder) << "cannot prepare the data folder" << data << reason;
            if (failure)
                *failure = QStringLiteral("无法准备数据文件夹 %1：%2").arg(data, reason);
            return std::nullopt;
        }
    }
    return ProgramDir(programRoot, data);
}

std::optional<ProgramDir> runningProgramDir(const DataFolderPlace& place, const ShippedData& shipped,
                                            QString* failure) {
    return programDirFor(QCoreApplication::applicationDirPath(), place, shipped, failure);
}

} // namespace common
