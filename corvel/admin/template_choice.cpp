#include "template_choice.h"

#include "corvel/admin/admin_log.h"
#include "corvel/core/base_info.h"
#include "corvel/db/registry_db.h"

namespace corvel {

bool saveTemplateChoice(RegistryDb& db, AppState& state, TemplateChoice choice) {
    const bool saved =
        db.execute(QStringLiteral("update 基础信息 set 模板选择=?"), {templateChoiceName(choice)});
    if (!saved)
        qCWarning(corvelAdmin) << "saving the template choice in" << db.path()
                               << "failed:" << db.lastMessage();
    // What was just written is what the row holds, even when reading it back fails.
    if (saved && !loadBaseInfo(db, state))
        state.templateChoice = choice;
    return saved;
}

} // namespace corvel
