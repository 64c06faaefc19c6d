#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// Whether a database address names a database server (a PostgreSQL connection URI, "postgresql://…" or
// "postgres://…") rather than a file.
bool isServerAddress(const QString& address);

// The address as it may be shown or logged: a password written into it is left out. Any other text (a
// file's path) is given back as it is.
QString shownServerAddress(const QString& address);

// A server address split for the server's own tools: the connection as keyword=value text without any
// password, and the password the address itself carries (empty when it carries none). Empty text when
// the address cannot be parsed.
struct ServerLogin {
    QString connection;
    QString password;
};
ServerLogin serverLogin(const QString& address);

// The newest installed version of one of the server's programs (pg_dump, pg_ctl, …), or the one on the
// search path; empty when there is none. A client tool older than the server refuses its dumps.
QString serverProgram(const QString& name);

} // namespace corvel
