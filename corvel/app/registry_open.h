#pragma once

#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"

namespace corvel {

class RegistryDb;

struct RegistryOpening {
    bool opened = false;
    QString titleSuffix;
    QString path;             // the file that was tried last
    bool alreadyTold = false; // not opened, and why was already said (busy, no upgrade)
    bool fellBack = false;    // the shared registry was unreachable: the local file stands in for it
};

// Chooses between the shared database of NetPeizi.ini and the local swdata.mdb, as the stand-alone
// setting says, falling back to the local file with a message when the shared one cannot be reached. A
// shared registry that is there but busy (another workstation holding its file past the wait, a server
// without a free connection) is said to be so and is never replaced by the local file.
// A file that the workstation's database password does not open may have had its password changed on
// another workstation: the user is asked for it, and the one that opens the file replaces password and
// the workstation's setting.
RegistryOpening openRegistry(AppState& state, RegistryDb& db, const common::ProgramDir& dir,
                             QString& password, common::Prompter& prompter);

inline const QString kLocalDatabaseName = QStringLiteral("swdata.mdb");

} // namespace corvel
