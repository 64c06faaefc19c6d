/*
 * Builds incoming numbers as class prefix, year and a sequence padded to four digits, and finds
 * the next free sequence from the counter table 编号计数, the class's row count and the start number.
 * nextIncomingSequence only reads; keepIncomingSequence writes the counter and runs inside
 * registerIncoming's storing transaction. nextIncomingNumber wraps the read for display, and
 * isNumberFree checks a typed number.
 */
#include "corvel/incoming/numbering.h"

#include "common/text/number_text.h"

namespace corvel {

namespace {

bool taken(RegistryDb& db, const IncomingClass& c, const QString& number) {
    return db.scalarInteger(QStringLiteral("select count(*) from %1 where 文件编号 = ?").arg(c.table),
                            {number})
               .value_or(0) > 0;
}

const QString kKeptStart = QStringLiteral("开始编号");
const QString kKeptSequence = QStringLiteral("序号");

} // namespace

QString incomingNumberText(const NumberBasis& basis, qint64 sequence) {
    // Sequence 7 pads to "0007"; rightJustified never truncates, so 12345 stays five digits.
    return incomingClass(basis.id).prefix + basis.year +
           QString::number(sequence).rightJustified(4, QLatin1Char('0'));
}

std::optional<qint64> nextIncomingSequence(RegistryDb& db, const NumberBasis& basis) {
    const IncomingClass& c = incomingClass(basis.id);
    const qint64 start = common::wholeNumberOf(basis.startNumber);
    const std::optional<QVariantMap> kept =
        db.firstRow(QStringLiteral("select 开始编号, 序号 from 编号计数 where 类别 = ? and 年度 = ?"),
                    {c.table, basis.year});
    // No row and no error means nothing is kept yet for this class and year.
    if (!kept && db.lastError() != DbError::None)
        return std::nullopt;
    // Without a kept row the sequence starts at 0, so the row-count branch alone decides it.
    qint64 sequence = kept ? kept->value(kKeptSequence).toLongLong() + 1 : 0;
    // The count is where numbering starts, and starts again when an administrator sets another start
    // number (a delete raises it by one, which the count takes back).
    if (!kept || kept->value(kKeptStart).toLongLong() != start) {
        const std::optional<qint64> rows =
            db.scalarInteger(QStringLiteral("select count(*) from ") + c.table);
        if (!rows)
            return std::nullopt;
        // With start 100 and 37 rows this gives 137; max keeps a kept sequence that is already
        // higher.
        sequence = std::max(sequence, *rows + start);
    }
    // After a class move, an import or a typed number, a counted number may be in use.
    while (taken(db, c, incomingNumberText(basis, sequence)))
        ++sequence;
    // taken treats a failed read as unused, so the error is checked once the loop ends.
    if (db.lastError() != DbError::None)
        return std::nullopt;
    return sequence;
}

bool keepIncomingSequence(RegistryDb& db, const NumberBasis& basis, qint64 sequence) {
    // Upsert on class and year: the start number is overwritten, but the sequence only ever grows,
    // so a smaller one written later cannot lower it.
    return db.execute(
        QStringLiteral(
            "insert into 编号计数 (类别, 年度, 开始编号, 序号) values (?, ?, ?, ?) "
            "on conflict (类别, 年度) do update set 开始编号 = excluded.开始编号, "
            "序号 = case when excluded.序号 > 编号计数.序号 then excluded.序号 else 编号计数.序号 end"),
        {incomingClass(basis.id).table, basis.year, qint64(common::wholeNumberOf(basis.startNumber)),
         sequence});
}

QString nextIncomingNumber(RegistryDb& db, const NumberBasis& basis, common::Prompter& prompter) {
    const qint64 sequence =
        nextIncomingSequence(db, basis).value_or(common::wholeNumberOf(basis.startNumber));
    // A sequence longer than four digits is announced but still returned.
    if (QString::number(sequence).size() > 4)
        prompter.message(QStringLiteral("编号太长，超过4位数了，有这么多文件吗？"));
    return incomingNumberText(basis, sequence);
}

QString nextIncomingNumber(RegistryDb& db, IncomingClassId id, const QString& year,
                           const QString& startNumber, common::Prompter& prompter) {
    return nextIncomingNumber(db, {id, year, startNumber}, prompter);
}

bool isNumberFree(RegistryDb& db, const QString& number, common::Prompter& prompter) {
    // The number is checked only against the table of the class its number belongs to.
    const IncomingClass& c = incomingClass(classOfNumber(number));
    if (!taken(db, c, number))
        return true;
    prompter.message(QStringLiteral("对不起，编号重复，请重新输入！"), QStringLiteral("温馨提示"));
    return false;
}

} // namespace corvel
