// Feeds arbitrary bytes to the reader of the data folder setting as a file: it must name an absolute folder
// or none, and never crash.
#include "common/platform/data_folder_setting.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setting.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    const QString folder = common::readDataFolderSetting(path);
    if (!folder.isEmpty() && !folder.startsWith(QLatin1Char('/')))
        __builtin_trap();
    return 0;
}
