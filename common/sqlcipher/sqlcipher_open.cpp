/*
 * Opens, keys and sets the busy wait in turn, stopping at the first failure; it then reports the
 * most specific code and text it has and closes any handle.
 */
#include "common/sqlcipher/sqlcipher_open.h"

#include <QFile>

namespace common {

int openSqlCipher(const QString& path, const QString& password, int flags, int busyTimeoutMs, sqlite3** db,
                  QString* message) {
    *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), db, flags, nullptr);
    if (rc == SQLITE_OK && !password.isEmpty()) {
        const QByteArray key = password.toUtf8();
        rc = sqlite3_key(*db, key.constData(), int(key.size()));
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(*db, busyTimeoutMs);
    if (rc == SQLITE_OK)
        return rc;
    // The handle's extended code wins when it has one.
    if (*db)
        rc = sqlite3_extended_errcode(*db) != SQLITE_OK ? sqlite3_extended_errcode(*db) : rc;
    if (message)
        *message = *db ? QString::fromUtf8(sqlite3_errmsg(*db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // A failed open can still leave a handle, so it is closed here.
    sqlite3_close_v2(*db);
    *db = nullptr;
    return rc;
}

} // namespace common
