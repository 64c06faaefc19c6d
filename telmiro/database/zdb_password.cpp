/*
 * Opens a database file, prompting for the password of an encrypted one and counting wrong entries
 * until kPasswordAttempts is used up.
 */
#include "telmiro/database/zdb_password.h"

#include "common/platform/prompter.h"

namespace telmiro {

using common::ZdbError;
using common::ZdbFile;

QString passwordNote(int attempt) {
    if (attempt <= 0)
        return {};
    // Attempt 1 reports 3 - 1 = 2 tries left, and attempt 2 reports 1.
    return QStringLiteral("密码错误，请重新输入（还可以输入%1次）。").arg(kPasswordAttempts - attempt);
}

ZdbOpened openZdbAskingPassword(ZdbFile& file, const QString& path, common::Prompter& prompter) {
    if (!ZdbFile::isEncrypted(path))
        return {file.open(path), false, {}};
    for (int attempt = 0; attempt < kPasswordAttempts; ++attempt) {
        const std::optional<QString> password = prompter.inputPassword(
            QStringLiteral("请输入数据库访问密码："), QStringLiteral("密码输入"), passwordNote(attempt));
        if (!password)
            return {ZdbError::WrongPassword, true, {}};
        const ZdbError error = file.open(path, *password);
        // Any result other than a wrong password ends the loop, other errors included; the
        // password is kept only on success.
        if (error != ZdbError::WrongPassword)
            return {error, false, error == ZdbError::None ? *password : QString()};
    }
    return {ZdbError::WrongPassword, false, {}};
}

} // namespace telmiro
