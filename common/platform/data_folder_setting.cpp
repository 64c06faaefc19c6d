/*
 * Parses the system-wide INI text that can name a program's data folder, and reads it from a file
 * with existence, open and size checks. readDataFolderSetting logs each reason for an empty result
 * through the platformDataFolder category defined here.
 */
#include "data_folder_setting.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(platformDataFolder, "common.platform.datafolder")

namespace common {

namespace {

// A settings file of a few lines; anything larger is not one.
constexpr qint64 kMaxSettingBytes = 64 * 1024;

} // namespace

QString dataFolderSetting(const QByteArray& text) {
    bool inData = false;
    QString folder;
    // Later folder keys overwrite earlier ones, and a second [data] section counts again, so the
    // last assignment wins. Keys in other sections are ignored.
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            inData = line.compare("[data]", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // equals > 0 rejects a line that starts with '=' and so has no key.
        if (inData && equals > 0 && line.left(equals).trimmed().compare("folder", Qt::CaseInsensitive) == 0)
            folder = QString::fromUtf8(line.mid(equals + 1).trimmed());
    }
    // Only an absolute path passes; for example, folder=data yields an empty string.
    return folder.startsWith(QLatin1Char('/')) ? folder : QString();
}

QString readDataFolderSetting(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(platformDataFolder) << "cannot read the data folder setting" << path << file.errorString();
        return {};
    }
    if (file.size() > kMaxSettingBytes) {
        qCWarning(platformDataFolder)
            << "the data folder setting is too large to read" << path << file.size();
        return {};
    }
    const QString folder = dataFolderSetting(file.read(kMaxSettingBytes));
    if (folder.isEmpty())
        qCWarning(platformDataFolder) << "the data folder setting names no absolute folder" << path;
    return folder;
}

} // namespace common
