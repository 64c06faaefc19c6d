/*
 * Saves the print settings window's values, first the font rows of the settings table and then two
 * flags in the local configuration file, and stores the incoming form's preset texts in that file.
 * After saving, the fonts and local settings are read back into the app state so it matches what
 * was stored. Preset texts are checked for characters the file cannot hold before anything is
 * written.
 */
#include "print_settings.h"

#include "common/ini/ini_file.h"
#include "common/platform/prompter.h"
#include "corvel/admin/admin_log.h"
#include "corvel/admin/setting_text.h"
#include "corvel/core/base_info.h"
#include "corvel/core/local_config.h"
#include "corvel/core/read_failure.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

const QString kProposalKey = QStringLiteral("预留分管1");
const QString kInstructionsKey = QStringLiteral("预留批示1");
const QString kOutcomeKey = QStringLiteral("预留结果1");

// The flags are stored as text: kYes for true, the other word for false.
QString yesNo(bool value) {
    return value ? kYes : QStringLiteral("否");
}

// Logs a failure itself, so callers only decide what the user is told.
bool updateFont(RegistryDb& db, const QString& item, const QString& font, const QString& size) {
    const bool done = db.execute(QStringLiteral("update 设置 set 字体=?,字号=? where 项目=?"),
                                 {font, integerOrText(size), item});
    if (!done)
        qCWarning(corvelAdmin) << "saving the" << item << "font in" << db.path()
                               << "failed:" << db.lastMessage();
    return done;
}

} // namespace

void savePrintSettings(RegistryDb& db, common::Prompter& prompter, AppState& state,
                       const common::ProgramDir& dir, const PrintSettings& settings) {
    if (!updateFont(db, QStringLiteral("标题"), settings.titleFont, settings.titleSize)) {
        prompter.message(QStringLiteral("标题错了"));
    } else if (updateFont(db, QStringLiteral("正文"), settings.bodyFont, settings.bodySize)) {
        if (db.execute(QStringLiteral("update 设置 set 是否打印=? where 项目=?"),
                       {settings.printNumber ? 1 : 0, QStringLiteral("编号")})) {
            prompter.message(QStringLiteral("保存成功"));
            // The success message comes before the reload, so a failed reload adds a second
            // message after it.
            if (!loadSheetFonts(db, state))
                showReadFailure(prompter, db);
        } else {
            qCWarning(corvelAdmin) << "saving the number flag in" << db.path()
                                   << "failed:" << db.lastMessage();
        }
    }
    // Reached whatever the database steps did: the INI flags are written even when a font row
    // failed, and the local settings are reloaded afterwards.
    const common::IniFile ini(localConfigPath(dir));
    if (!ini.write({{kManagedSection, QStringLiteral("显示快捷"), yesNo(settings.showShortcut)},
                    {kManagedSection, QStringLiteral("单机模式"), yesNo(settings.standAlone)}}))
        qCWarning(corvelAdmin) << "writing" << ini.path() << "failed";
    loadLocalSettings(state, dir);
}

PresetTexts readPresetTexts(const common::ProgramDir& dir) {
    const common::IniFile ini(localConfigPath(dir));
    return {ini.read(kManagedSection, kProposalKey), ini.read(kManagedSection, kInstructionsKey),
            ini.read(kManagedSection, kOutcomeKey)};
}

bool savePresetTexts(common::Prompter& prompter, const common::ProgramDir& dir, const PresetTexts& texts) {
    // The first refused text stops the save, so no key is written unless all three pass.
    for (const auto& [text, caption] : {std::pair{texts.proposal, QStringLiteral("拟办意见预设内容")},
                                        std::pair{texts.instructions, QStringLiteral("领导批示预设内容")},
                                        std::pair{texts.outcome, QStringLiteral("办理结果预设内容")}})
        if (const QString problem = settingTextProblem(text, caption); !problem.isEmpty()) {
            prompter.message(problem, kFriendlyTitle, common::MessageIcon::Warning);
            return false;
        }
    const common::IniFile ini(localConfigPath(dir));
    const bool saved = ini.write({{kManagedSection, kProposalKey, texts.proposal},
                                  {kManagedSection, kInstructionsKey, texts.instructions},
                                  {kManagedSection, kOutcomeKey, texts.outcome}});
    if (!saved) {
        qCWarning(corvelAdmin) << "writing" << ini.path() << "failed";
        prompter.message(QStringLiteral("保存失败，请检查！"), kFriendlyTitle, common::MessageIcon::Warning);
        return false;
    }
    prompter.message(QStringLiteral("保存成功."));
    return true;
}

} // namespace corvel
