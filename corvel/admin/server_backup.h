#pragma once

#include <QString>

namespace corvel {

// Backups of a registry on a database server, made and restored by the server's own tools (pg_dump and
// pg_restore of the newest installed version), started with argument lists. The password goes to a tool
// only when the server asks for one, through the tool's environment, never on its command line.

// Writes a custom-format dump of the registry at address to target: under a temporary name first, proven
// to be a registry backup, then renamed. False with the reason logged.
bool dumpServerRegistry(const QString& address, const QString& password, const QString& target);

// The file is a dump of a registry: the server's tool reads it, and it holds the registry's tables and a
// row of base information.
bool isServerBackup(const QString& file);

// Replaces the registry at address with the dump, in one transaction of the server: on failure the
// registry stays as it was. False with the reason logged.
bool restoreServerRegistry(const QString& address, const QString& password, const QString& file);

} // namespace corvel
