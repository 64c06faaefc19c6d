#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// The registry's schema for the database server, made from schema.sql, the one source of both engines:
// the same tables, columns in the same order, the same checks and indexes. Kinds the file engine keeps
// by checks are the server's column types; text compares and sorts by code point as on the file engine.
// The server adds what the file engine has by itself or keeps elsewhere: a rowid for each incoming table,
// last_insert_rowid(), and trigram indexes on the past years' searched columns.
QString serverSchemaSql();

// The incoming tables, which carry a rowid.
QStringList incomingTables();

} // namespace corvel
