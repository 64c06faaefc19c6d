/*
 * Keeps a tab-separated anchor file outside the registry that records, for each registry path,
 * sequence numbers and hashes from its 操作日志 trail, and later checks the trail against them.
 * writeAuditAnchor appends the newest row's sequence and hash with a time. writeRestoreAnchor
 * appends a restore mark, after which that registry's older anchors are ignored. checkAuditAnchors
 * takes the anchors since the last restore, looks their sequences up in the trail, and reports how
 * many it checked and the lowest sequence whose stored hash differs.
 */
#include "corvel/db/audit_anchor.h"

#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"

#include <QFile>
#include <QHash>
#include <vector>

namespace corvel {

namespace {

const QString kRestoreMark = QStringLiteral("restore");
// An anchor file is a few lines a day; this bounds a damaged or hostile one.
constexpr qint64 kMaxAnchorBytes = qint64(64) * 1024 * 1024;

bool appendLine(const QString& anchorFile, const QStringList& fields) {
    QFile file(anchorFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCWarning(corvelDb) << "audit anchor: cannot write" << anchorFile << file.errorString();
        return false;
    }
    // Each call writes one line: the fields joined by tabs, in UTF-8, then a newline. A short
    // write or a failed flush counts as failure.
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    if (file.write(line) != line.size() || !file.flush()) {
        qCWarning(corvelDb) << "audit anchor: cannot write" << anchorFile << file.errorString();
        return false;
    }
    return true;
}

// Tabs and line breaks in a registry's address would break the line apart.
QString field(QString text) {
    // Replacing tabs and newlines with spaces keeps the field count of a line. anchorsOf applies
    // the same to the path it looks for, so the names still match.
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

struct Anchor {
    qint64 sequence;
    QString hash;
};

// The registry's anchors since its last restore, in the order written.
std::vector<Anchor> anchorsOf(const QString& registry, const QString& anchorFile) {
    std::vector<Anchor> anchors;
    QFile file(anchorFile);
    if (!file.exists())
        return anchors;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAnchorBytes) {
        qCWarning(corvelDb) << "audit anchor: cannot read" << anchorFile << file.errorString();
        return anchors;
    }
    const QString name = field(registry);
    while (!file.atEnd()) {
        // trimmed removes the newline, along with any spaces at either end of the whole line.
        const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        // Lines with fewer than three fields, or for another registry, are skipped.
        if (parts.size() < 3 || parts[0] != name)
            continue;
        // A restore mark discards the anchors read so far, so only those written after the last
        // restore count.
        if (parts[1] == kRestoreMark) {
            anchors.clear();
            continue;
        }
        bool number = false;
        const qint64 sequence = parts[1].toLongLong(&number);
        // A sequence field that is not a number is skipped.
        if (number)
            anchors.push_back({sequence, parts[2]});
    }
    return anchors;
}

} // namespace

bool writeAuditAnchor(RegistryDb& db, const QString& anchorFile, const QString& time) {
    const std::optional<QVariantMap> head =
        db.firstRow(QStringLiteral("select 序号, 哈希 from 操作日志 order by 序号 desc limit 1"));
    // No row and no error means an empty trail: there is nothing to anchor, and the result is
    // true.
    if (!head) {
        if (db.lastError() == DbError::None)
            return true;
        qCWarning(corvelDb) << "audit anchor: the trail of" << db.path()
                            << "is unreadable:" << db.lastMessage();
        return false;
    }
    // The fields are path, sequence, hash and time; time is written as given, without passing
    // through field.
    return appendLine(anchorFile, {field(db.path()), head->value(QStringLiteral("序号")).toString(),
                                   head->value(QStringLiteral("哈希")).toString(), time});
}

bool writeRestoreAnchor(const QString& registry, const QString& anchorFile, const QString& backup,
                        const QString& time) {
    return appendLine(anchorFile, {field(registry), kRestoreMark, field(backup), time});
}

AnchorCheck checkAuditAnchors(RegistryDb& db, const QString& anchorFile) {
    AnchorCheck check;
    const std::vector<Anchor> anchors = anchorsOf(db.path(), anchorFile);
    // With no anchors the trail is not read at all.
    if (anchors.empty())
        return check;
    QHash<qint64, QString> stored;
    for (const Anchor& anchor : anchors)
        stored.insert(anchor.sequence, QString());
    // The whole trail is scanned, but only the hashes of anchored sequences are kept.
    check.readable = db.forEachRow(QStringLiteral("select 序号, 哈希 from 操作日志"), {},
                                   [&stored](const QVariantList& row) {
                                       const auto it = stored.find(row.value(0).toLongLong());
                                       if (it != stored.end())
                                           *it = row.value(1).toString();
                                   });
    if (!check.readable) {
        qCWarning(corvelDb) << "audit anchor: the trail of" << db.path()
                            << "is unreadable:" << db.lastMessage();
        return check;
    }
    // Duplicate sequences are each counted and compared. firstWrong keeps the smallest wrong one:
    // wrong anchors 12 and then 7 give 7.
    for (const Anchor& anchor : anchors) {
        ++check.anchors;
        if (stored.value(anchor.sequence) != anchor.hash &&
            (!check.firstWrong || anchor.sequence < *check.firstWrong))
            check.firstWrong = anchor.sequence;
    }
    return check;
}

} // namespace corvel
