#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace corvel {

// The keys of NetPeizi.ini that the path windows write; read only at start-up.
inline const QString kSharedDatabaseKey = QStringLiteral("Address");
inline const QString kSharedDocumentsKey = QStringLiteral("AddressFile");

// Writes one key of section Net; false, with the reason logged, when the file cannot be written.
bool saveNetSetting(const common::ProgramDir& dir, const QString& key, const QString& value);

} // namespace corvel
