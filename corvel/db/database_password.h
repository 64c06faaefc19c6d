#pragma once

#include <QString>

namespace corvel {

// The password the registry database file is keyed with: the per-user setting "database/password" of
// Corvel/corvel, or the delivered database's password when it is not set.
QString databasePassword();

} // namespace corvel
