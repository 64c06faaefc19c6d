#pragma once

#include <QString>

namespace corvel {

// How operator passwords are stored: the MD5 of the password's GBK bytes as 32 lowercase hex digits.
QString passwordDigest(const QString& password);

} // namespace corvel
