#pragma once

#include <QString>

namespace corvel {

// How operator passwords are stored: the MD5 of the password's GBK bytes as 32 lowercase hex digits.
QString passwordDigest(const QString& password);

// Whether GBK carries every character of the password; one that it does not (an emoji) would be
// digested without it, so "😀" would equal the empty password.
bool passwordFitsDigest(const QString& password);

// What the user is told about such a password.
inline const QString kPasswordCharacters =
    QStringLiteral("密码中含有系统不能保存的字符（例如表情符号），请只用汉字、字母、数字和常用符号。");

} // namespace corvel
