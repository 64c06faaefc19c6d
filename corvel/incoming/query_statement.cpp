#include "corvel/incoming/query_statement.h"

#include "corvel/db/past_index.h"
#include "corvel/db/registry_db.h"

#include <QDateTime>

namespace corvel {

namespace {

const QString kPastYearsTable = QStringLiteral("历史收文");

// " where 1=1" and the conditions asked for, in the order the tab lists them, with their values.
QString conditions(const IncomingQueryConditions& c, RegistryDb* db, QVariantList& values) {
    QString where = QStringLiteral(" where 1=1");
    const auto like = [&](const char16_t* column, const std::optional<QString>& part) {
        if (!part)
            return;
        const std::vector<ContainsTest> test{{QString::fromUtf16(column), *part}};
        where += c.pastYears && db ? db->pastContains(test, values) : plainContains(test, values);
    };
    like(u"文件标题", c.titlePart);
    if (c.kind) {
        where += QStringLiteral(" and 紧急程度=?");
        values << *c.kind;
    }
    like(u"发文单位", c.senderPart);
    like(u"发文字号", c.docNumberPart);
    if (c.byIssued || c.byReceived) {
        where += c.byReceived ? QStringLiteral(" and 收文日期 between ? and ?")
                              : QStringLiteral(" and 发文日期 between ? and ?");
        // The whole end day: imported and rolled-over records carry a time of day.
        values << QDateTime(c.from, QTime(0, 0)) << QDateTime(c.to, QTime(23, 59, 59));
    }
    return where;
}

QStringList sourceTables(const IncomingQueryConditions& c) {
    if (c.pastYears)
        return {kPastYearsTable};
    if (c.onlyClass)
        return {incomingClass(*c.onlyClass).table};
    QStringList tables;
    for (const IncomingClass& klass : incomingClasses())
        tables << klass.table;
    return tables;
}

} // namespace

IncomingQueryStatement incomingQueryStatement(const IncomingQueryConditions& c, RegistryDb* db) {
    IncomingQueryStatement s;
    s.pastYears = c.pastYears;
    s.tables = sourceTables(c);
    QVariantList values;
    const QString where = conditions(c, db, values);
    QStringList selects;
    QStringList keys;
    for (int place = 0; place < s.tables.size(); ++place) {
        selects << QStringLiteral("select *, rowid as 行序 from ") + s.tables[place] + where;
        keys << QStringLiteral("select 文件编号, rowid as 行序, %1 as 表序 from ").arg(place) +
                    s.tables[place] + where;
        s.values += values;
    }
    // A compound select sorts as a whole, so the three class tables come out in one 文件编号 order. Past
    // years may hold a number twice: the row id breaks the tie.
    const QString order = QStringLiteral(" order by 文件编号, 行序");
    s.select = selects.join(QStringLiteral(" union all ")) + order;
    s.keys = keys.join(QStringLiteral(" union all ")) + order;
    return s;
}

RecordStatement queriedRecordStatement(const QString& number, bool pastYears) {
    const QString table = pastYears ? kPastYearsTable : incomingClass(classOfNumber(number)).table;
    return {QStringLiteral("select * from ") + table + QStringLiteral(" where 文件编号=? order by 文件编号"),
            {number}};
}

} // namespace corvel
