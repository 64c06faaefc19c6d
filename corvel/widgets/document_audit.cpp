/*
 * Splits the attachment column out of both row images, so the field entry covers only the other
 * columns. The electronic documents are compared as sets, with the placeholder removed. Each
 * side's difference becomes an entry of its own. The steps stop at the first failed append, and
 * the caller's transaction decides what is kept.
 */
#include "corvel/widgets/document_audit.h"

#include "corvel/db/audit_trail.h"
#include "corvel/widgets/attachment_text.h"

namespace corvel {

namespace {

QStringList documentsOf(const QVariant& text) {
    QStringList entries = attachmentEntries(text.toString());
    // Without the placeholder, going from no document to one counts only as an added document, not
    // also as a removed "无电子文档".
    entries.removeAll(kNoElectronicDocument);
    return entries;
}

QStringList missingFrom(const QStringList& entries, const QStringList& others) {
    QStringList missing;
    for (const QString& entry : entries)
        if (!others.contains(entry))
            missing << entry;
    return missing;
}

} // namespace

bool appendDocumentChange(RegistryDb& db, const QString& action, const QString& table, const QString& key,
                          QVariantMap before, QVariantMap after, const QString& attachmentColumn) {
    const QStringList was = documentsOf(before.take(attachmentColumn));
    const QStringList is = documentsOf(after.take(attachmentColumn));
    const bool fieldsChanged = changesJson(before, after) != QStringLiteral("{}");
    // A plain modification with no field change writes no field entry; any other action is always
    // recorded.
    if ((fieldsChanged || action != audit::kModify) && !appendAudit(db, {action, table, key, before, after}))
        return false;
    // For example, was [a,b] and is [b,c] give added [c] and removed [a].
    const QStringList added = missingFrom(is, was);
    if (!added.isEmpty() &&
        !appendAudit(db, {audit::kEdocAdded, table, key, {}, {{attachmentColumn, attachmentText(added)}}}))
        return false;
    const QStringList removed = missingFrom(was, is);
    return removed.isEmpty() ||
           appendAudit(db,
                       {audit::kEdocRemoved, table, key, {{attachmentColumn, attachmentText(removed)}}, {}});
}

} // namespace corvel
