#include "corvel/db/server_address.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <libpq-fe.h>

namespace corvel {

bool isServerAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    return trimmed.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           trimmed.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

QString shownServerAddress(const QString& address) {
    if (!isServerAddress(address))
        return address;
    // user:password@ in the authority, and a password=… parameter in the query. The authority runs to its
    // first "@" or "/", as the connection library reads it: a "?" in the password does not end it.
    static const QRegularExpression userInfo(QStringLiteral("^([a-zA-Z]+://[^:@/]*):[^@/]*@"));
    static const QRegularExpression parameter(QStringLiteral("([?&])password=[^&]*&?"));
    QString shown = address.trimmed();
    shown.replace(userInfo, QStringLiteral("\\1@"));
    shown.replace(parameter, QStringLiteral("\\1"));
    if (shown.endsWith(QLatin1Char('&')) || shown.endsWith(QLatin1Char('?')))
        shown.chop(1);
    return shown;
}

namespace {

// Quotes a value for a libpq connection string. Backslashes are doubled before quotes are escaped,
// so the added backslashes are not doubled again; it's becomes 'it\'s'.
QString quotedValue(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

// libpq parses the URI; on a parse error the login is left empty and the error text is freed. Each
// option that has a value becomes keyword='value'. The password is the exception: it goes to
// login.password, so it never appears in the connection string.
ServerLogin serverLogin(const QString& address) {
    ServerLogin login;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(address.trimmed().toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return login;
    }
    QStringList parts;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString keyword = QString::fromUtf8(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (keyword == QLatin1String("password"))
            login.password = value;
        else
            parts << keyword + QLatin1Char('=') + quotedValue(value);
    }
    PQconninfoFree(options);
    login.connection = parts.join(QLatin1Char(' '));
    return login;
}

// Version folder names are sorted as numbers, highest first, so 16 is tried before 15; a name that
// is not a number counts as 0. If no version folder has the program, PATH is searched, which gives
// an empty string when nothing is found.
QString serverProgram(const QString& name) {
    const QString root = QStringLiteral("/usr/lib/postgresql");
    QStringList versions = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString program = QStringLiteral("%1/%2/bin/%3").arg(root, version, name);
        if (QFile::exists(program))
            return program;
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace corvel
