#pragma once

#include <QString>

namespace corvel {

// The statements of schema.sql, which create every table and index of an empty registry database.
QString registrySchemaSql();

} // namespace corvel
