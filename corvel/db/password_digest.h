#pragma once

#include <QString>

namespace corvel {

// How operator passwords are stored in 登录密码. New and changed passwords take a salted PBKDF2-SHA256
// digest, "pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>" over the password's UTF-8 bytes with a
// random salt per password. Older registries hold the MD5 of the password's GBK bytes as 32 lowercase hex
// digits; those still log in and are replaced at that login.
QString storedPassword(const QString& password);

// Whether the password matches the stored form, new or old. The comparison is exact.
bool passwordMatches(const QString& password, const QString& stored);

// Whether the stored form is the old MD5 digest.
bool isLegacyDigest(const QString& stored);

// The old MD5 digest, for the check of passwords stored that way.
QString passwordDigest(const QString& password);

// Whether GBK carries every character of the password; one that it does not (an emoji) would be
// digested without it by the old digest, so "😀" would equal the empty password.
bool passwordFitsDigest(const QString& password);

// What the user is told about such a password.
inline const QString kPasswordCharacters =
    QStringLiteral("密码中含有系统不能保存的字符（例如表情符号），请只用汉字、字母、数字和常用符号。");

// Iterations of new digests: about 50 ms on an office computer.
inline constexpr int kPasswordIterations = 40000;

// The administrator account of the delivered database and its password, which every copy shares.
inline const QString kShippedAdmin = QStringLiteral("系统管理员");
inline const QString kShippedAdminPassword = QStringLiteral("123456");

} // namespace corvel
