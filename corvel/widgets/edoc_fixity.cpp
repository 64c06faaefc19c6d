/*
 * Turns an attached document file into a SHA-256 digest and byte count and keeps one such
 * fingerprint per folder kind and stored name in the registry. fingerprintOf streams the file
 * through OpenSSL, and storeFingerprint replaces any earlier row for the same kind and entry.
 * recordAttachedEdocs joins the two for a batch of new entries inside a single transaction of its
 * own. storeFingerprint, on its own, expects the caller to hold the write transaction already.
 */
#include "corvel/widgets/edoc_fixity.h"

#include "corvel/core/corvel_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/edoc_files.h"

#include <QDateTime>
#include <QFile>
#include <memory>
#include <openssl/evp.h>

namespace corvel {

std::optional<Fingerprint> fingerprintOf(const QString& path, const std::atomic_bool* cancel) {
    QFile file(path);
    // Unbuffered because every read already goes straight into the one large buffer below, so a
    // second layer of buffering would only copy.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // OpenSSL's SHA-256 uses the processor's own instructions where there are some: the check should go
    // at the speed of the disk, with large reads straight into one buffer.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    // 1 << 20 is 1 048 576 bytes per read, so a 5 MB scan takes five full reads and one short one
    // before read returns 0.
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        // Checked before each read, so a cancel takes effect within at most one chunk; relaxed
        // order is enough because the flag guards no other data.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        const qint64 n = file.read(buffer.data(), kChunk);
        if (n < 0)
            return std::nullopt;
        // A read of 0 bytes is the end of the file; an empty file leaves the loop at once and
        // yields the digest of no data and size 0.
        if (n == 0)
            break;
        if (EVP_DigestUpdate(hash.get(), buffer.constData(), size_t(n)) != 1)
            return std::nullopt;
        // The size is the sum of the bytes actually hashed, not the size the file system reports,
        // so digest and size always describe the same read.
        size += n;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(hash.get(), digest, &length) != 1)
        return std::nullopt;
    // The hex of the digest bytes, 64 characters for SHA-256; toHex writes lower-case digits.
    return Fingerprint{
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex()), size};
}

bool storeFingerprint(RegistryDb& db, const QString& kind, const QString& entry, const Fingerprint& print,
                      bool late) {
    const AuditActor& actor = db.auditActor();
    // The audit actor's clock when it has one, so the recorded time agrees with the rest of the
    // audit trail; otherwise local current time.
    const QDateTime now = actor.now ? actor.now() : QDateTime::currentDateTime();
    // Delete then insert keeps at most one row per (folder kind, file name) from this function;
    // the && stops at the first failed statement and reports false without trying the insert.
    return db.execute(QStringLiteral("delete from 电子文档指纹 where 文件夹=? and 文件名=?"),
                      {kind, entry}) &&
           db.execute(
               QStringLiteral(
                   "insert into 电子文档指纹(文件夹,文件名,哈希,大小,记录时间,补记) values (?,?,?,?,?,?)"),
               {kind, entry, print.sha256, print.size, now, qint64(late ? 1 : 0)});
}

// Callers pass entries that were just copied; each is resolved through edocPath, so an entry that
// is not a plain file name yields an empty path that cannot be opened and is logged as unreadable.
void recordAttachedEdocs(RegistryDb& db, const QString& kind, const QString& folder,
                         const QStringList& entries) {
    // No entries means no transaction is opened at all.
    if (entries.isEmpty())
        return;
    if (!db.beginTransaction()) {
        qCWarning(corvelFiles) << "fingerprints of" << entries << "not recorded:" << db.lastMessage();
        return;
    }
    for (const QString& entry : entries) {
        const std::optional<Fingerprint> print = fingerprintOf(edocPath(folder, entry));
        // An unreadable file is skipped and logged while the others are still stored, leaving its
        // fingerprint to a later check.
        if (!print) {
            qCWarning(corvelFiles) << "cannot read" << entry << "in" << folder << "for its fingerprint";
            continue;
        }
        // A failed write, by contrast, undoes every fingerprint of this batch, so either all
        // readable entries are recorded or none are.
        if (!storeFingerprint(db, kind, entry, *print, false)) {
            qCWarning(corvelFiles) << "fingerprints of" << entries << "not recorded:" << db.lastMessage();
            db.rollbackTransaction();
            return;
        }
    }
    // A failed commit is rolled back as well, so the transaction is never left open on the
    // connection.
    if (!db.commitTransaction()) {
        qCWarning(corvelFiles) << "fingerprints of" << entries << "not recorded:" << db.lastMessage();
        db.rollbackTransaction();
    }
}

} // namespace corvel
