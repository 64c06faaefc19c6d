/*
 * Builds the SQL that lists incoming records from the filter, once per class table and, for the
 * whole list, also as a single union. Each class part carries its own select, count statement and
 * value list. The union, or the one part's select, goes into sql and values. Conditions are
 * appended in the same order in every part, so the bound values repeat in that order.
 */
#include "corvel/incoming/incoming_list_query.h"

namespace corvel {

namespace {

// The three classes in the order the whole list shows them.
constexpr IncomingClassId kAllClassesOrder[] = {IncomingClassId::Handling, IncomingClassId::Activity,
                                                IncomingClassId::Reading};

// " where 1=1" and the conditions asked for, with their values appended to values.
QString conditions(const IncomingListFilter& f, QVariantList& values) {
    // Starting with 1=1 lets every condition begin with " and ", whatever came before it.
    QString where = QStringLiteral(" where 1=1");
    if (f.titlePart) {
        where += QStringLiteral(" and 文件标题 like '%' || ? || '%'");
        values << *f.titlePart;
    }
    if (f.receivedOn) {
        where += QStringLiteral(" and 收文日期 between ? and ?");
        // A day D becomes D 00:00:00 through D 23:59:59, with both ends included by between.
        values << QDateTime(*f.receivedOn, QTime(0, 0, 0)) << QDateTime(*f.receivedOn, QTime(23, 59, 59));
    }
    if (f.docNumber) {
        where += QStringLiteral(" and 发文字号=?");
        values << *f.docNumber;
    }
    return where;
}

} // namespace

IncomingListStatement incomingListStatement(const IncomingListFilter& filter) {
    IncomingListStatement s;
    const auto part = [&](IncomingClassId id) {
        IncomingListStatement::Part p;
        const QString table = incomingClass(id).table;
        // Each part fills its own fresh value list, which both its select and its count bind.
        const QString where = conditions(filter, p.values);
        p.select = QStringLiteral("select * from ") + table + where + QStringLiteral(" order by 文件编号");
        p.count = QStringLiteral("select count(*) from ") + table + where;
        s.parts.push_back(p);
    };
    if (filter.onlyClass) {
        part(*filter.onlyClass);
        // With one class, sql and values are simply that part's select and values.
        s.sql = s.parts.front().select;
        s.values = s.parts.front().values;
        s.onlyClass = filter.onlyClass;
        return s;
    }
    // A compound select sorts only as a whole, so each part carries its place.
    QStringList parts;
    for (int place = 0; place < 3; ++place) {
        part(kAllClassesOrder[place]);
        parts << QStringLiteral("select *, %1 as 显示顺序 from %2")
                         .arg(place)
                         .arg(incomingClass(kAllClassesOrder[place]).table) +
                     conditions(filter, s.values);
    }
    // Sorting by 显示顺序 first keeps each class together in kAllClassesOrder; within a class, rows
    // sort by 文件编号.
    s.sql = parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 显示顺序, 文件编号");
    return s;
}

ClassColumns classColumns(IncomingClassId id) {
    // Only Handling gets nonzero widths for the three class-dependent columns.
    if (id == IncomingClassId::Handling)
        return {incomingClass(id).abstractCaption, 60, 40, 80};
    return {incomingClass(id).abstractCaption, 0, 0, 0};
}

} // namespace corvel
