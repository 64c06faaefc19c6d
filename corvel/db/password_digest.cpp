/*
 * Stores login passwords as PBKDF2-SHA256 records of the form
 * scheme$iterations$salt-hex$digest-hex, each with a fresh random salt. A password can be checked
 * against that form or against a 32-hex-digit MD5 digest of its GBK bytes. passwordMatches picks
 * the form by the record's shape, so stored records of both kinds are accepted.
 */
#include "corvel/db/password_digest.h"

#include "common/text/gbk.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace corvel {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kDigestBytes);
}

// Every byte is compared, so the time taken does not tell how much of a digest matched.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString storedPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words from the system generator. kSaltBytes must stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return QStringList{kScheme, QString::number(kPasswordIterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(pbkdf2(password, salt, kPasswordIterations).toHex())}
        .join(QLatin1Char('$'));
}

bool passwordMatches(const QString& password, const QString& stored) {
    if (isLegacyDigest(stored))
        return passwordFitsDigest(password) && passwordDigest(password) == stored;
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Anything not in exactly four $-separated parts with the known scheme is refused.
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray digest = QByteArray::fromHex(parts[3].toLatin1());
    // The iteration count is taken from the record, so records written with another
    // kPasswordIterations value still verify. A bad count, an empty salt or a digest of another
    // length fails.
    if (!ok || iterations < 1 || salt.isEmpty() || digest.size() != kDigestBytes)
        return false;
    return sameBytes(pbkdf2(password, salt, iterations), digest);
}

bool isLegacyDigest(const QString& stored) {
    static const auto isHexDigit = [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); };
    // Only lowercase hex is recognised. A PBKDF2 record always holds $ and so never matches.
    return stored.size() == 32 && std::all_of(stored.begin(), stored.end(), isHexDigit);
}

QString passwordDigest(const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash(common::toGbk(password), QCryptographicHash::Md5).toHex());
}

bool passwordFitsDigest(const QString& password) {
    return common::fromGbk(common::toGbk(password)) == password;
}

} // namespace corvel
