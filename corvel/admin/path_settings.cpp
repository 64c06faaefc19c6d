/*
 * Writes one key of the Net section of the network configuration file, logging the file path when
 * the write fails.
 */
#include "path_settings.h"

#include "common/ini/ini_file.h"
#include "corvel/admin/admin_log.h"
#include "corvel/core/local_config.h"

namespace corvel {

bool saveNetSetting(const common::ProgramDir& dir, const QString& key, const QString& value) {
    const common::IniFile ini(netConfigPath(dir));
    if (ini.write(QStringLiteral("Net"), key, value))
        return true;
    qCWarning(corvelAdmin) << "writing" << key << "to" << ini.path() << "failed";
    return false;
}

} // namespace corvel
