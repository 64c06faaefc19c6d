#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace corvel {

class RegistryDb;
struct CorvelContext;

enum class RestoreOutcome { Declined, NotARegistry, Failed, Done };

// Puts a copy of source in place of the registry file of the program's folder, but only once the copy
// is proven to open with the password and to hold the registry. The connection is closed first when it
// is on that file (it stays closed after success: the program restarts). The current file is kept
// aside until the new one is in place and opens; whatever fails, a working file stays in place and a
// connection that was open is opened again.
RestoreOutcome replaceLocalDatabase(RegistryDb& db, const common::ProgramDir& dir, const QString& password,
                                    const QString& source);

// Puts the registry of a server dump in place of the registry on the server the program works on, once
// the dump is proven to hold a registry; in one server transaction, so that a failure changes nothing.
RestoreOutcome replaceServerRegistry(const RegistryDb& db, const QString& password, const QString& source);

// Asks for a backup and whether to restore it, restores it and reports a failure. The caller restarts
// the program after Done.
RestoreOutcome restoreDatabase(CorvelContext& context);

} // namespace corvel
