#pragma once

#include <QString>
#include <vector>

namespace corvel {

// What a new registry database starts with.
struct NewRegistry {
    QString path;
    QString databasePassword;
    QString adminName;
    QString adminPassword;
    QString year;
    QString unitName = QStringLiteral("示例单位");
};

// Creates the database file with every table, the year's base information (numbering from 1, enhanced
// templates), the print fonts, default lookup lists and one administrator of department 办公室.
// Never overwrites: an existing path is refused. On failure nothing is left behind and error says why
// (never with a password in it).
bool createRegistryDatabase(const NewRegistry& registry, QString& error);

// The same registry in an empty database on a server; registry.path is the server's address and
// registry.databasePassword the password given when the server asks for one. One transaction: on failure
// the database stays empty. A database that holds any table is refused.
bool createServerRegistry(const NewRegistry& registry, QString& error);

// How many rows of a table were moved.
struct CopiedTable {
    QString table;
    qint64 rows = 0;
};

// Moves an office's registry file into an empty database on a server in one transaction: the schema,
// then every row of every table, keys and the audit trail as they are. Empty on failure (nothing stays
// on the server), with error saying why.
std::vector<CopiedTable> copyRegistryToServer(const QString& file, const QString& filePassword,
                                              const QString& address, const QString& serverPassword,
                                              QString& error);

} // namespace corvel
