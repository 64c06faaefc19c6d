#pragma once

#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"

namespace corvel {

class RegistryDb;

struct RegistryOpening {
    bool opened = false;
    QString titleSuffix;
    QString path;               // the file that was tried last
    bool upgradeFailed = false; // opened, but its schema could not be brought up to date (already said)
};

// Chooses between the shared database of NetPeizi.ini and the local swdata.mdb, as the stand-alone
// setting says, falling back to the local file with a message when the shared one cannot be opened.
// A file that the workstation's database password does not open may have had its password changed on
// another workstation: the user is asked for it, and the one that opens the file replaces password and
// the workstation's setting.
RegistryOpening openRegistry(AppState& state, RegistryDb& db, const common::ProgramDir& dir,
                             QString& password, common::Prompter& prompter);

inline const QString kLocalDatabaseName = QStringLiteral("swdata.mdb");

} // namespace corvel
