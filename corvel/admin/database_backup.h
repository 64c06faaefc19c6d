#pragma once

#include "common/platform/program_dir.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvel {

// backup/<year>年度收文记录<DateText of now>.<extension> under the program's folder: .mdb for a copy of
// a file, .dump for a dump of a server's registry.
QString backupFileName(const common::ProgramDir& dir, const QString& year, const QDateTime& now,
                       const QString& extension = QStringLiteral("mdb"));

// The registry file that backups copy: swdata.mdb of the program's folder, in network mode too.
QString localDatabase(const common::ProgramDir& dir);

class RegistryDb;
// What a backup takes: the registry the connection works on (the shared file or the server in network
// mode), localDatabase when it is closed.
QString backupSource(const RegistryDb& db, const common::ProgramDir& dir);

// A consistent copy of a registry file into backupFileName, taken through a connection of its own so
// that it may run while the registry is open. The copy is written under a
// temporary name, proven to open with the password and to hold the registry, then renamed; a missing
// backup folder is created. A server's address as source makes a dump of its registry instead. The path
// of the finished copy, or nullopt with the reason logged.
std::optional<QString> backupDatabase(const QString& source, const common::ProgramDir& dir,
                                      const QString& password, const QString& year, const QDateTime& now);

// The tables a backup of the registry must hold.
const QStringList& registryTables();

// Whether a file can serve as the registry: Sound when it opens with the password, holds the registry's
// tables and its base information, and the engine's check of the whole file finds no damage.
enum class RegistryFileCheck { Sound, NotARegistry, Damaged };
RegistryFileCheck checkRegistryFile(const QString& path, const QString& password);
bool isRegistryFile(const QString& path, const QString& password);

// Removes partial backups (*.part, *.part-journal) that a killed backup left in the backup folder.
void removeBackupLeftovers(const common::ProgramDir& dir);

struct AppState;
struct CorvelContext;

// Takes the backup of the current year and tells the user how it went.
bool backupWithReport(CorvelContext& context, const AppState& state);

} // namespace corvel
