#pragma once

#include <QString>

namespace common {

// A name from outside as an SQL identifier: between double quotes, inner quotes doubled, so that it names
// a table or column whatever it holds.
QString quotedIdentifier(const QString& name);

} // namespace common
