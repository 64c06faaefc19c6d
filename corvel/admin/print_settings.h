#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace common {
class Prompter;
}

namespace corvel {

class RegistryDb;
struct AppState;

// What the print-settings group shows: sizes as the labels show them, so a size that is not a whole
// number is refused by the table.
struct PrintSettings {
    QString titleFont;
    QString titleSize;
    QString bodyFont;
    QString bodySize;
    bool printNumber = false;
    bool showShortcut = false;
    bool standAlone = false;
};

// The title row first; the body and number rows only when it was stored; then the two flags of
// peizi.ini, which take effect at the next start.
void savePrintSettings(RegistryDb& db, common::Prompter& prompter, AppState& state,
                       const common::ProgramDir& dir, const PrintSettings& settings);

// The preset texts of the incoming form that the settings window edits.
struct PresetTexts {
    QString proposal;
    QString instructions;
    QString outcome;
};

PresetTexts readPresetTexts(const common::ProgramDir& dir);
// Reports the outcome to the user.
bool savePresetTexts(common::Prompter& prompter, const common::ProgramDir& dir, const PresetTexts& texts);

} // namespace corvel
