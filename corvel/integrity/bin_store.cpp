/*
 * Lists, restores and purges recycle-bin entries in the registry. Each change runs inside one
 * transaction, and abandon rolls it back at the first failed step. binRecords feeds the bin
 * window. restoreFromBin rebuilds the binned row from its stored text, finds its home with homeOf,
 * refuses when the number is already stored there, reinserts the row, deletes the entry, lowers
 * the class start number when needed and audits before committing. purgeFromBin drops the files'
 * fingerprints and empties the entry, marking it purged but keeping it. File moves and removals
 * come only after the commit, so a failed file step never undoes the committed change.
 */
#include "corvel/integrity/bin_store.h"

#include "corvel/core/base_info.h"
#include "corvel/core/corvel_log.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/edoc_fixity.h"
#include "corvel/widgets/incoming_classes.h"
#include "corvel/widgets/recycle_bin.h"

#include <QDateTime>
#include <QFile>

namespace corvel {

namespace {

const QString kOutgoingTable = QStringLiteral("制发文件");
const QString kPastTable = QStringLiteral("历史收文");

// Rolls back the open transaction and passes the outcome through, so every early return leaves the
// database as it was. Only Failed is logged; Gone and NumberTaken are ordinary refusals.
BinOutcome abandon(RegistryDb& db, BinOutcome outcome) {
    if (outcome == BinOutcome::Failed)
        qCWarning(corvelDb) << "recycle bin change in" << db.path() << "failed:" << db.lastMessage();
    db.rollbackTransaction();
    return outcome;
}

// Where a binned row goes back, and the column that must not hold its number there.
struct Home {
    QString table;
    QString numberColumn;
    QVariant number;
};

// An outgoing row goes home to 制发文件, keyed by 发文字号. For an incoming row, the four characters right
// after its class prefix are compared with state.year. With a two-character prefix, that is
// number.mid(2, 4). An unequal year, or a number too short to hold one, sends the row to 历史收文.
Home homeOf(const QString& table, const QVariantMap& row, const AppState& state) {
    if (table == kOutgoingTable)
        return {kOutgoingTable, QStringLiteral("发文字号"), row.value(QStringLiteral("发文字号"))};
    const QString number = row.value(QStringLiteral("文件编号")).toString();
    const IncomingClass& c = incomingClass(classOfNumber(number));
    const bool currentYear = number.mid(c.prefix.size(), 4) == state.year;
    return {currentYear ? c.table : kPastTable, QStringLiteral("文件编号"), number};
}

// Quotes every column name of the stored row and binds each value to its own ?, so only the table
// and column names are spliced into the statement text.
bool insertRow(RegistryDb& db, const QString& table, const QVariantMap& row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (auto it = row.begin(); it != row.end(); ++it) {
        // The server's own row number is given anew.
        if (it.key() == QStringLiteral("rowid"))
            continue;
        columns << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << it.value();
    }
    return db.execute(
        QStringLiteral("insert into \"%1\" (%2) values (%3)").arg(table, columns.join(','), marks.join(',')),
        values);
}

// Finds the entry only while it is still in the binned state, so an entry already restored or
// purged gives no row.
std::optional<QVariantMap> binnedRow(RegistryDb& db, qint64 id) {
    return db.firstRow(QStringLiteral("select * from 回收站 where 序号=? and 状态=?"), {id, kBinnedState});
}

} // namespace

// Any table other than 制发文件 counts as incoming, so its files live in the incoming folder.
QString EdocFolders::of(const QString& table) const {
    return table == kOutgoingTable ? outgoing : incoming;
}

// withPurged drops the state filter and its bound value together, so the statement and its
// parameter list always agree. Values are read by position in the select order. The placeholder
// for "no electronic document" is removed, so a record without files has an empty edocs.
std::vector<BinRecord> binRecords(RegistryDb& db, bool withPurged) {
    std::vector<BinRecord> records;
    const QString sql = QStringLiteral(
        "select 序号,数据表,编号,标题,删除原因,删除人,删除时间,状态,清除人,清除时间,电子文档 from 回收站%1 "
        "order by 序号 desc");
    db.forEachRow(sql.arg(withPurged ? QString() : QStringLiteral(" where 状态=?")),
                  withPurged ? QVariantList{} : QVariantList{kBinnedState},
                  [&records](const QVariantList& v) {
                      QStringList edocs = attachmentEntries(v.value(10).toString());
                      edocs.removeAll(kNoElectronicDocument);
                      records.push_back({v.value(0).toLongLong(), v.value(1).toString(),
                                         v.value(2).toString(), v.value(3).toString(), v.value(4).toString(),
                                         v.value(5).toString(), v.value(6).toString(), v.value(7).toString(),
                                         v.value(8).toString(), v.value(9).toString(), edocs});
                  });
    return records;
}

BinOutcome restoreFromBin(RegistryDb& db, AppState& state, qint64 id, const EdocFolders& folders) {
    if (!db.beginTransaction())
        return abandon(db, BinOutcome::Failed);
    const std::optional<QVariantMap> entry = binnedRow(db, id);
    if (!entry)
        return abandon(db, db.lastError() == DbError::None ? BinOutcome::Gone : BinOutcome::Failed);
    const QString table = entry->value(QStringLiteral("数据表")).toString();
    const QVariantMap row = rowOfText(entry->value(QStringLiteral("记录")).toString());
    const Home home = homeOf(table, row, state);
    // Counting the number in the home table first lets the caller tell a reused number
    // (NumberTaken) apart from a failed insert.
    const std::optional<qint64> taken = db.scalarInteger(
        QStringLiteral("select count(*) from \"%1\" where \"%2\"=?").arg(home.table, home.numberColumn),
        {home.number});
    if (!taken)
        return abandon(db, BinOutcome::Failed);
    if (*taken > 0)
        return abandon(db, BinOutcome::NumberTaken);
    // The entry's own 编号 column names the document for the start-number class, the audit and the
    // logs.
    const QString number = entry->value(QStringLiteral("编号")).toString();
    if (!insertRow(db, home.table, row) ||
        !db.execute(QStringLiteral("delete from 回收站 where 序号=?"), {id}))
        return abandon(db, BinOutcome::Failed);
    // The deletion raised the class's start number so that the next number stayed; the row back in the
    // class table counts again, so the start number comes down by the same one.
    if (table != kOutgoingTable && home.table != kPastTable) {
        // The class is taken from the entry's number. The decrement is done in SQL on the stored
        // value, so it does not depend on the start numbers held in state.
        const QString column = incomingClass(classOfNumber(number)).startColumn;
        if (!db.execute(QStringLiteral("update 基础信息 set %1=%1-1").arg(column)))
            return abandon(db, BinOutcome::Failed);
    }
    const QString edocs = entry->value(QStringLiteral("电子文档")).toString();
    // The audit entry carries the bin id as its before side and the restored row as its after
    // side.
    if (!appendAudit(db, {audit::kUnbinned, home.table, number, {{QStringLiteral("回收站"), id}}, row}) ||
        !db.commitTransaction())
        return abandon(db, BinOutcome::Failed);
    // The document is back either way; the start numbers shown are refreshed at the next read.
    if (!loadBaseInfo(db, state))
        qCWarning(corvelDb) << "base information not read again after restoring" << number;
    // The files move back only after the commit. Entries that could not move are logged, and the
    // outcome stays Done because the row is already back.
    const QStringList stuck = moveEdocsFromBin(folders.of(table), attachmentEntries(edocs));
    if (!stuck.isEmpty())
        qCWarning(corvelFiles) << "restored" << number << "but its files stayed in the bin folder:" << stuck;
    return BinOutcome::Done;
}

BinOutcome purgeFromBin(RegistryDb& db, qint64 id, const EdocFolders& folders) {
    if (!db.beginTransaction())
        return abandon(db, BinOutcome::Failed);
    const std::optional<QVariantMap> entry = binnedRow(db, id);
    if (!entry)
        return abandon(db, db.lastError() == DbError::None ? BinOutcome::Gone : BinOutcome::Failed);
    const AuditActor& actor = db.auditActor();
    // The purge time comes from the audit actor's clock when it has one, else from the local
    // clock.
    const QVariant now = actor.now ? QVariant(actor.now()) : QVariant(QDateTime::currentDateTime());
    const QString table = entry->value(QStringLiteral("数据表")).toString();
    const QString number = entry->value(QStringLiteral("编号")).toString();
    const QStringList edocs = attachmentEntries(entry->value(QStringLiteral("电子文档")).toString());
    // Fingerprints are keyed by folder kind and file name. Deleting them for each of the entry's
    // files keeps the fixity check from reporting those files as missing once they are removed.
    const QString kind = table == kOutgoingTable ? kOutgoingEdocKind : kIncomingEdocKind;
    for (const QString& edoc : edocs)
        if (!db.execute(QStringLiteral("delete from 电子文档指纹 where 文件夹=? and 文件名=?"), {kind, edoc}))
            return abandon(db, BinOutcome::Failed);
    // Setting 记录 to NULL drops the row's content while the entry keeps its number, state, purger
    // and time. The old row survives only as the before side of the audit entry.
    if (!db.execute(QStringLiteral("update 回收站 set 记录=NULL,状态=?,清除人=?,清除时间=? where 序号=?"),
                    {kPurgedState, actor.operatorName, now, id}) ||
        !appendAudit(db, {audit::kPurged,
                          table,
                          number,
                          rowOfText(entry->value(QStringLiteral("记录")).toString()),
                          {{QStringLiteral("回收站"), id}}}) ||
        !db.commitTransaction())
        return abandon(db, BinOutcome::Failed);
    const QString binFolder = binFolderOf(folders.of(table));
    // A path that edocPath leaves empty, or that no longer exists, is skipped. A failed removal is
    // only logged, since the purge is already committed.
    for (const QString& edoc : edocs) {
        const QString path = edocPath(binFolder, edoc);
        if (!path.isEmpty() && QFile::exists(path) && !QFile::remove(path))
            qCWarning(corvelFiles) << "purged" << number << "but cannot remove" << path;
    }
    return BinOutcome::Done;
}

} // namespace corvel
