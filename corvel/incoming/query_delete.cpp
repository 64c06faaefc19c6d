#include "corvel/incoming/query_delete.h"

#include "common/text/number_text.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/start_number.h"
#include "corvel/widgets/attachment_text.h"

namespace corvel {

bool deleteIncomingDocument(RegistryDb& db, AppState& state, const QString& number,
                            const Deletion& deletion) {
    const IncomingClass& c = incomingClass(classOfNumber(number));
    if (!db.beginTransaction())
        return false;
    const std::optional<QVariantMap> stored = storedRow(db, c.table, QStringLiteral("文件编号"), number);
    // Another workstation may have raised the start number since it was loaded: the stored one counts.
    const std::optional<qint64> start =
        db.scalarInteger(QStringLiteral("select %1 from 基础信息").arg(c.startColumn));
    QString& known = startNumberOf(state, c.id);
    const qint64 raised = start.value_or(common::wholeNumberOf(known)) + 1;
    // The start number is raised with the delete, so the entry shows it beside the document's fields.
    const QString startField = QStringLiteral("基础信息.") + c.startColumn;
    QVariantMap before = stored.value_or(QVariantMap());
    before.insert(startField, start ? QVariant(*start) : QVariant());
    QStringList edocs = attachmentEntries(before.value(QStringLiteral("审核")).toString());
    edocs.removeAll(kNoElectronicDocument);
    const bool done = stored &&
                      putInBin(db, {c.table, number, before.value(QStringLiteral("文件标题")).toString(),
                                    *stored, edocs, deletion.reason}) &&
                      db.execute(QStringLiteral("delete from %1 where 文件编号=?").arg(c.table), {number}) &&
                      db.execute(QStringLiteral("update 基础信息 set %1=?").arg(c.startColumn), {raised}) &&
                      appendAudit(db, {audit::kDelete, c.table, number, before, {{startField, raised}}}) &&
                      db.commitTransaction();
    if (!done) {
        db.rollbackTransaction();
        return false;
    }
    known = QString::number(raised);
    // A file that stays is found by the check of electronic documents as one no document names.
    moveEdocsToBin(deletion.edocFolder, edocs);
    return true;
}

} // namespace corvel
