/*
 * Builds the warning that a registry read failed, giving the engine's last message and the
 * database path under the friendly title.
 */
#include "corvel/core/read_failure.h"

#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"
#include "corvel/db/registry_db.h"

namespace corvel {

void showReadFailure(common::Prompter& prompter, const RegistryDb& db) {
    // Both values are filled in by a single arg call, so neither text can be taken for a
    // placeholder.
    prompter.message(QStringLiteral("读取数据失败，显示的内容不完整。\n原因：%1\n数据库：%2")
                         .arg(db.lastMessage(), db.path()),
                     kFriendlyTitle, common::MessageIcon::Warning);
}

} // namespace corvel
