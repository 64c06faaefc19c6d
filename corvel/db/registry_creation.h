#pragma once

#include <QString>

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

} // namespace corvel
