#pragma once

#include <QString>
#include <optional>

namespace corvel {

class RegistryDb;

// Anchors of the audit trail, kept outside the database: an append-only text file per workstation whose
// lines record, for a registry, the sequence number and hash of the trail's last entry at a moment (a
// start, a backup, a passing check). Whoever holds the database key can rewrite the trail and recompute
// every hash, but not the anchors this workstation wrote, so such a rewrite of anchored entries shows.
//
// Each line: registry, tab, 序号 (or "restore" after a restore, which starts the registry's trail anew:
// anchors before it are not checked), tab, 哈希 (or the backup's name), tab, the time.

// Appends the current head of the trail; false, with the reason logged, when it could not be read or
// written. An empty trail anchors nothing.
bool writeAuditAnchor(RegistryDb& db, const QString& anchorFile, const QString& time);

// Appends the mark of a restore of the registry from the named backup.
bool writeRestoreAnchor(const QString& registry, const QString& anchorFile, const QString& backup,
                        const QString& time);

struct AnchorCheck {
    bool readable = true;             // false: the trail could not be read
    int anchors = 0;                  // anchors of this registry checked
    std::optional<qint64> firstWrong; // 序号 of the first anchored entry missing or with another hash
};

// Compares the registry's trail with every anchor of it written since its last restore.
AnchorCheck checkAuditAnchors(RegistryDb& db, const QString& anchorFile);

} // namespace corvel
