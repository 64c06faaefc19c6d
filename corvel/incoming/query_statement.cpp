#include "corvel/incoming/query_statement.h"

#include <QDateTime>

namespace corvel {

namespace {

const QString kPastYearsTable = QStringLiteral("历史收文");

// " where 1=1" and the conditions asked for, in the order the tab lists them, with their values.
QString conditions(const IncomingQueryConditions& c, QVariantList& values) {
    QString where = QStringLiteral(" where 1=1");
    const auto like = [&](const char16_t* column, const std::optional<QString>& part) {
        if (!part)
            return;
        where += QStringLiteral(" and %1 like '%' || ? || '%'").arg(QString::fromUtf16(column));
        values << *part;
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

IncomingQueryStatement incomingQueryStatement(const IncomingQueryConditions& c) {
    IncomingQueryStatement s;
    s.pastYears = c.pastYears;
    QVariantList values;
    const QString where = conditions(c, values);
    QStringList selects;
    QStringList counts;
    for (const QString& table : sourceTables(c)) {
        selects << QStringLiteral("select *, rowid as 行序 from ") + table + where;
        counts << QStringLiteral("(select count(*) from ") + table + where + QLatin1Char(')');
        s.values += values;
    }
    s.countValues = s.values;
    // A compound select sorts as a whole, so the three class tables come out in one 文件编号 order. Past
    // years may hold a number twice: the row id breaks the tie, so pages read from either end agree.
    const QString all = selects.join(QStringLiteral(" union all "));
    s.select = all + QStringLiteral(" order by 文件编号, 行序");
    s.selectFromEnd = all + QStringLiteral(" order by 文件编号 desc, 行序 desc");
    s.count = QStringLiteral("select ") + counts.join(QStringLiteral(" + "));
    return s;
}

QString pageSelect(const IncomingQueryStatement& statement, bool fromEnd) {
    return (fromEnd ? statement.selectFromEnd : statement.select) + QStringLiteral(" limit ? offset ?");
}

QVariantList pageValues(const IncomingQueryStatement& statement, int rows, int offset) {
    return statement.values + QVariantList{qint64(rows), qint64(offset)};
}

RecordStatement queriedRecordStatement(const QString& number, bool pastYears) {
    const QString table = pastYears ? kPastYearsTable : incomingClass(classOfNumber(number)).table;
    return {QStringLiteral("select * from ") + table + QStringLiteral(" where 文件编号=? order by 文件编号"),
            {number}};
}

} // namespace corvel
