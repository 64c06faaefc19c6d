#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

namespace corvel {

class RegistryDb;

// What an electronic document looked like when it was attached, kept in 电子文档指纹 by folder and
// name, so that a file replaced or damaged later is noticed.

inline const QString kIncomingEdocKind = QStringLiteral("收文");
inline const QString kOutgoingEdocKind = QStringLiteral("发文");

struct Fingerprint {
    QString sha256; // lower-case hex
    qint64 size = 0;
    bool operator==(const Fingerprint&) const = default;
};

// Reads the file once from start to end; nullopt when it cannot be read or cancel was set meanwhile.
std::optional<Fingerprint> fingerprintOf(const QString& path, const std::atomic_bool* cancel = nullptr);

// Replaces the fingerprint of one stored file, inside the caller's write transaction; late when it is
// taken by a check rather than at attaching. False on a failed statement.
bool storeFingerprint(RegistryDb& db, const QString& kind, const QString& entry, const Fingerprint& print,
                      bool late);

// Takes the fingerprints of files just attached (entries of folder) in a transaction of its own. A file
// that cannot be read or a failed write is logged: the attachment itself stands, and the next check
// takes the fingerprint late.
void recordAttachedEdocs(RegistryDb& db, const QString& kind, const QString& folder,
                         const QStringList& entries);

} // namespace corvel
