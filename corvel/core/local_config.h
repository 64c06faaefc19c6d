#pragma once

#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"

namespace corvel {

// NetPeizi.ini, section Net.
struct NetConfig {
    QString address;
    QString addressFile;
};

NetConfig readNetConfig(const common::ProgramDir& dir);

// Reads 显示快捷 and 单机模式 of peizi.ini into the state; creates the file, or fills an empty 显示快捷,
// with "是".
void loadLocalSettings(AppState& state, const common::ProgramDir& dir);

QString netConfigPath(const common::ProgramDir& dir);
QString localConfigPath(const common::ProgramDir& dir);

inline const QString kManagedSection = QStringLiteral("管理项目");
inline const QString kYes = QStringLiteral("是");

} // namespace corvel
