#pragma once

#include <QString>

namespace telmiro {

inline const QString kZdbMimeType = QStringLiteral("application/x-telmiro-zdb");

// Registers .zdb database files for the current user: a shared-mime-info entry and a desktop entry
// under the user's data folder ($XDG_DATA_HOME) that opens them with program, then lets the desktop
// rebuild its type database. Stops at the first failure; false then. Files that already hold the same
// text are left alone.
bool registerZdbFileType(const QString& program, const QString& icon);

// Exec= of a desktop entry: the program quoted as that format asks, then the file argument.
QString desktopExecLine(const QString& program);

} // namespace telmiro
