#pragma once

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QString>

namespace common {

// The one way both programs open a SQLCipher file: the path in the file system's encoding, the key from
// the password's UTF-8 bytes (none for an empty password, so plain files open), and the busy wait. The key
// is only tried by the first read, but a key the engine refuses outright is a failure here too. SQLITE_OK
// and the handle in db, or the failing code with db null and the engine's words in message.
int openSqlCipher(const QString& path, const QString& password, int flags, int busyTimeoutMs, sqlite3** db,
                  QString* message);

} // namespace common
