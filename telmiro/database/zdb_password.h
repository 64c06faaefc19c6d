#pragma once

#include "common/zdb/zdb_file.h"

namespace common {
class Prompter;
}

namespace telmiro {

inline constexpr int kPasswordAttempts = 3;

struct ZdbOpened {
    common::ZdbError error = common::ZdbError::None; // WrongPassword also after a cancelled dialog
    bool cancelled = false;
    QString password; // the one that opened the file; empty for a plain file
};

// The note under the prompt of attempt 0, 1, 2: empty at first, then about the failed attempt.
QString passwordNote(int attempt);

// Opens path; an encrypted file asks for its password in "密码输入" up to three times, stopping at the
// first that opens it or at a cancelled dialog.
ZdbOpened openZdbAskingPassword(common::ZdbFile& file, const QString& path, common::Prompter& prompter);

} // namespace telmiro
