/*
 * Builds the SQL for the outgoing list from optional conditions and reads the matching documents.
 * outgoingStatement adds one clause per present condition and pushes that condition's values in
 * the same order, so the values line up with the placeholders. outgoingRows runs the select
 * through the registry's shared result and turns each row into a record paired with its key.
 */
#include "corvel/outgoing/outgoing_query.h"

#include "corvel/db/registry_db.h"

namespace corvel {

OutgoingStatement outgoingStatement(const OutgoingConditions& c) {
    OutgoingStatement s;
    // "1=1" lets every condition start with " and", whether or not another condition came before
    // it.
    QString where = QStringLiteral(" where 1=1");
    if (c.sentBetween) {
        where += QStringLiteral(" and 发文时间 between ? and ?");
        // The end day runs to 23:59:59, so 1 to 3 March covers all of 3 March.
        s.values << QDateTime(c.sentBetween->first, QTime(0, 0, 0))
                 << QDateTime(c.sentBetween->second, QTime(23, 59, 59));
    }
    if (c.kind) {
        where += QStringLiteral(" and 文种=?");
        s.values << *c.kind;
    }
    if (c.titlePart) {
        where += QStringLiteral(" and 文件标题 like '%' || ? || '%'");
        s.values << *c.titlePart;
    }
    if (c.numberPart) {
        where += QStringLiteral(" and 发文字号 like '%' || ? || '%'");
        s.values << *c.numberPart;
    }
    // The count statement shares the where clause, so it takes the same values list.
    s.sql = QStringLiteral("select * from 制发文件") + where + QStringLiteral(" order by 记录号");
    s.count = QStringLiteral("select count(*) from 制发文件") + where;
    return s;
}

std::optional<std::vector<OutgoingRow>> outgoingRows(RegistryDb& db, const OutgoingConditions& conditions) {
    const OutgoingStatement s = outgoingStatement(conditions);
    std::vector<OutgoingRow> rows;
    if (!db.query(s.sql, s.values))
        return std::nullopt;
    // recordCount only sizes the vector; the loop reads until atEnd.
    rows.reserve(std::size_t(db.recordCount()));
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back({db.readInteger(QStringLiteral("记录号")).value_or(0), readOutgoingRecord(db)});
    db.closeQuery();
    return rows;
}

} // namespace corvel
