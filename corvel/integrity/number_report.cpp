/*
 * Builds the number report of one incoming class and year in four passes. First it counts each
 * sequence held in the class's table and in the past-incoming table. Then it gathers explanations
 * for missing sequences from the recycle bin and from class-move entries of the audit log. Finally
 * it walks from 1 to the highest known sequence, giving a Twice row for a sequence held more than
 * once and a Gap row for one not held. All three reads parse through sequenceOf, so a number not
 * of the form prefix, year, digits is ignored everywhere.
 */
#include "corvel/integrity/number_report.h"

#include "common/text/date_text.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/recycle_bin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace corvel {

namespace {

const QString kPastTable = QStringLiteral("历史收文");

// Stored text that does not parse as a date is shown unchanged.
QString shownTime(const QString& stored) {
    const std::optional<QDateTime> time = common::parseDateText(stored);
    return time ? common::dateText(*time) : stored;
}

// The sequence is zero-padded to at least four digits: 7 gives prefix+year+"0007", while 12345
// keeps its five digits.
QString numberOf(const IncomingClass& c, const QString& year, qint64 sequence) {
    return c.prefix + year + QStringLiteral("%1").arg(sequence, 4, 10, QLatin1Char('0'));
}

// The explanation found for a sequence no document holds.
struct Trace {
    GapReason reason;
    QString detail;
};

} // namespace

// With prefix P and year 2024, "P20240012" gives 12. "P2024" (no digits), "P2024-3" and
// "P20240000" all give -1. The all-digit check rejects a sign or any other non-digit, and a tail
// too long for qint64 fails ok.
qint64 sequenceOf(const QString& number, const IncomingClass& c, const QString& year) {
    if (!number.startsWith(c.prefix + year))
        return -1;
    const QString digits = number.mid(c.prefix.size() + year.size());
    bool ok = false;
    const qint64 sequence = digits.toLongLong(&ok);
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                            [](QChar ch) { return ch >= '0' && ch <= '9'; });
    return ok && allDigits && sequence > 0 ? sequence : -1;
}

std::vector<NumberReportRow> numberReport(RegistryDb& db, const QString& year, IncomingClassId classId) {
    const IncomingClass& c = incomingClass(classId);
    // The LIKE pattern only narrows the rows to numbers starting with prefix and year; sequenceOf
    // then drops those whose tail is not digits.
    const QString pattern = c.prefix + year + QStringLiteral("%");
    // How often each sequence is held, and where.
    std::map<qint64, QStringList> held;
    // Each row holding a sequence appends its table once, so a sequence found twice in one table,
    // or once in each, ends up with a list of two.
    for (const QString& table : {c.table, kPastTable})
        db.forEachRow(QStringLiteral("select 文件编号 from %1 where 文件编号 like ?").arg(table), {pattern},
                      [&](const QVariantList& v) {
                          const qint64 s = sequenceOf(v.value(0).toString(), c, year);
                          if (s > 0)
                              held[s] << table;
                      });
    std::map<qint64, Trace> traces;
    // Bin rows come in 序号 order, so a later row for the same sequence overwrites an earlier one.
    // Columns: 1 state, 2 reason, 3 deleter, 4 delete time, 5 purger, 6 purge time.
    db.forEachRow(
        QStringLiteral("select 编号,状态,删除原因,删除人,删除时间,清除人,清除时间 from 回收站 "
                       "where 数据表 in (?,?) and 编号 like ? order by 序号"),
        {c.table, kPastTable, pattern}, [&](const QVariantList& v) {
            const qint64 s = sequenceOf(v.value(0).toString(), c, year);
            if (s <= 0)
                return;
            if (v.value(1).toString() == kPurgedState)
                traces[s] = {GapReason::Purged, QStringLiteral("%1 由 %2 彻底删除（删除原因：%3）")
                                                    .arg(shownTime(v.value(6).toString()),
                                                         v.value(5).toString(), v.value(2).toString())};
            else
                traces[s] = {GapReason::Binned, QStringLiteral("在回收站：%1（%2 %3 删除）")
                                                    .arg(v.value(2).toString(), v.value(3).toString(),
                                                         shownTime(v.value(4).toString()))};
        });
    // A class move keeps the old number in the entry's old values.
    db.forEachRow(
        QStringLiteral("select 编号,变更 from 操作日志 where 操作=? order by 序号"), {audit::kClassMove},
        [&](const QVariantList& v) {
            // Malformed JSON yields an empty object, so the old number is empty, sequenceOf gives
            // -1 and the row is skipped.
            const QJsonObject old =
                QJsonDocument::fromJson(v.value(1).toString().toUtf8()).object().value("old").toObject();
            const qint64 s = sequenceOf(old.value(QStringLiteral("文件编号")).toString(), c, year);
            // An explanation from the bin outranks a move, and among moves the first one in 序号
            // order stays.
            if (s > 0 && !traces.count(s))
                traces[s] = {GapReason::Moved,
                             QStringLiteral("已移类，现编号 %1").arg(v.value(0).toString())};
        });
    // first becomes the smallest and last the largest sequence that is held or traced. With
    // nothing found, last stays 0 and the report is empty.
    qint64 first = 0;
    qint64 last = 0;
    for (const auto& [s, tables] : held) {
        first = first == 0 ? s : std::min(first, s);
        last = std::max(last, s);
    }
    for (const auto& [s, trace] : traces) {
        first = first == 0 ? s : std::min(first, s);
        last = std::max(last, s);
    }
    std::vector<NumberReportRow> rows;
    // The walk starts at 1, not at first, so untraced numbers below first show up as RaisedStart
    // gaps. E.g. held {5, 6, 8} with no traces gives 1–4 as RaisedStart ("from …0005") and 7 as
    // Unexplained.
    for (qint64 s = 1; s <= last; ++s) {
        const auto h = held.find(s);
        if (h != held.end()) {
            // A sequence held exactly once gives no row.
            if (h->second.size() > 1)
                rows.push_back(
                    {numberOf(c, year, s), NumberFinding::Twice, GapReason::Unexplained,
                     QStringLiteral("出现 %1 次：%2").arg(h->second.size()).arg(h->second.join("、"))});
            continue;
        }
        const auto t = traces.find(s);
        if (t != traces.end())
            rows.push_back({numberOf(c, year, s), NumberFinding::Gap, t->second.reason, t->second.detail});
        else if (s < first)
            rows.push_back({numberOf(c, year, s), NumberFinding::Gap, GapReason::RaisedStart,
                            QStringLiteral("编号从 %1 开始").arg(numberOf(c, year, first))});
        else
            rows.push_back({numberOf(c, year, s), NumberFinding::Gap, GapReason::Unexplained, QString()});
    }
    return rows;
}

QString findingText(NumberFinding finding) {
    return finding == NumberFinding::Gap ? QStringLiteral("缺号") : QStringLiteral("重号");
}

// Unexplained, and any value not listed, fall through to 无法解释.
QString gapReasonText(GapReason reason) {
    switch (reason) {
    case GapReason::Binned:
        return QStringLiteral("已删除，在回收站");
    case GapReason::Purged:
        return QStringLiteral("已彻底删除");
    case GapReason::Moved:
        return QStringLiteral("已移类");
    case GapReason::RaisedStart:
        return QStringLiteral("起始编号跳过");
    case GapReason::Unexplained:
        break;
    }
    return QStringLiteral("无法解释");
}

} // namespace corvel
