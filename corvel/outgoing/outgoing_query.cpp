#include "corvel/outgoing/outgoing_query.h"

#include "corvel/db/registry_db.h"

namespace corvel {

namespace {
const QString kRowId = QStringLiteral("行号");
} // namespace

OutgoingStatement outgoingStatement(const OutgoingConditions& c) {
    OutgoingStatement s;
    s.sql = QStringLiteral("select rowid as %1, * from 制发文件 where 1=1").arg(kRowId);
    if (c.sentBetween) {
        s.sql += QStringLiteral(" and 发文时间 between ? and ?");
        s.values << QDateTime(c.sentBetween->first, QTime(0, 0, 0))
                 << QDateTime(c.sentBetween->second, QTime(23, 59, 59));
    }
    if (c.kind) {
        s.sql += QStringLiteral(" and 文种=?");
        s.values << *c.kind;
    }
    if (c.titlePart) {
        s.sql += QStringLiteral(" and 文件标题 like '%' || ? || '%'");
        s.values << *c.titlePart;
    }
    if (c.numberPart) {
        s.sql += QStringLiteral(" and 发文字号 like '%' || ? || '%'");
        s.values << *c.numberPart;
    }
    s.sql += QStringLiteral(" order by rowid");
    return s;
}

std::vector<OutgoingRow> outgoingRows(RegistryDb& db, const OutgoingConditions& conditions) {
    const OutgoingStatement s = outgoingStatement(conditions);
    std::vector<OutgoingRow> rows;
    db.query(s.sql, s.values);
    rows.reserve(std::size_t(db.recordCount()));
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        rows.push_back({db.readInteger(kRowId).value_or(0), readOutgoingRecord(db)});
    db.closeQuery();
    return rows;
}

} // namespace corvel
