/*
 * Finds the two ini files in the program directory and reads them. NetPeizi.ini gives the shared
 * database address and the attachment path; peizi.ini gives the workstation's shortcut and
 * stand-alone settings.
 */
#include "corvel/core/local_config.h"

#include "common/ini/ini_file.h"

namespace corvel {

namespace {
const QString kShortcutKey = QStringLiteral("显示快捷");
const QString kStandAloneKey = QStringLiteral("单机模式");
} // namespace

QString netConfigPath(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("NetPeizi.ini"));
}

QString localConfigPath(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("peizi.ini"));
}

NetConfig readNetConfig(const common::ProgramDir& dir) {
    const common::IniFile ini(netConfigPath(dir));
    return {ini.read(QStringLiteral("Net"), QStringLiteral("Address")),
            ini.read(QStringLiteral("Net"), QStringLiteral("AddressFile"))};
}

void loadLocalSettings(AppState& state, const common::ProgramDir& dir) {
    const common::IniFile ini(localConfigPath(dir));
    // When the file is missing, 是 is written for 显示快捷, but the state is left as it was, so both
    // settings keep their prior values on a first start.
    if (!ini.exists()) {
        ini.write(kManagedSection, kShortcutKey, kYes);
        return;
    }
    state.shortcutSetting = ini.read(kManagedSection, kShortcutKey);
    if (state.shortcutSetting.isEmpty()) {
        ini.write(kManagedSection, kShortcutKey, kYes);
        // Read back after writing, so the state holds what the file now contains.
        state.shortcutSetting = ini.read(kManagedSection, kShortcutKey);
    }
    // 单机模式 is never written here; openRegistry compares it with 是.
    state.standAloneSetting = ini.read(kManagedSection, kStandAloneKey);
}

} // namespace corvel
