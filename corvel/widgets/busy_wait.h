#pragma once

#include "common/platform/prompter.h"
#include "corvel/db/db_engine.h"

namespace corvel {

// A wait for another workstation's lock that stays silent for its first second, then shows a progress
// window with 取消 (which stops the wait); the window closes once statements stop waiting.
BusyWait visibleBusyWait(common::Prompter& prompter);

inline const QString kBusyWaitText = QStringLiteral("数据库正被其他工作站使用，正在等待……");
inline const QString kBusyWaitTitle = QStringLiteral("请稍候");

} // namespace corvel
