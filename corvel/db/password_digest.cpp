#include "corvel/db/password_digest.h"

#include "common/text/gbk.h"

#include <QCryptographicHash>

namespace corvel {

QString passwordDigest(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(common::toGbk(password), QCryptographicHash::Md5).toHex());
}

bool passwordFitsDigest(const QString& password) {
    return common::fromGbk(common::toGbk(password)) == password;
}

} // namespace corvel
