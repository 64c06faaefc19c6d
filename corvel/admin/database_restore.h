#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace corvel {

class RegistryDb;
struct CorvelContext;

enum class RestoreOutcome { Declined, NotARegistry, Damaged, Failed, Done };

// Puts a copy of source in place of the registry file the connection works on (the shared file in
// network mode; swdata.mdb of the program's folder when it is closed), but only once the copy is proven
// to open with the password, to hold the registry and to be undamaged throughout. The connection is
// closed first (it stays closed after success: the program restarts). The current file is kept aside
// until the new one is in place and has passed the same check; whatever fails, a working file stays in
// place and a connection that was open is opened again.
RestoreOutcome replaceRegistryFile(RegistryDb& db, const common::ProgramDir& dir, const QString& password,
                                   const QString& source);

// Puts the registry of a server dump in place of the registry on the server the program works on, once
// the dump is proven to hold a registry; in one server transaction, so that a failure changes nothing.
RestoreOutcome replaceServerRegistry(const RegistryDb& db, const QString& password, const QString& source);

// Asks for a backup and whether to restore it, restores it and reports a failure. The caller restarts
// the program after Done.
RestoreOutcome restoreDatabase(CorvelContext& context);

} // namespace corvel
