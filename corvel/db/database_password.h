#pragma once

#include <QString>

namespace corvel {

// The delivered database's password: the same in every copy of the program, so it protects nothing.
QString deliveredDatabasePassword();

// The password the registry database file is keyed with: the per-user setting "database/password" of
// Corvel/corvel, or the delivered database's password when it is not set.
QString databasePassword();

// Stores the password in that setting, for this user on this workstation; the settings file is made
// readable by its owner only. False when it could not be written.
bool setDatabasePassword(const QString& password);

} // namespace corvel
