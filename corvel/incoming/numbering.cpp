#include "corvel/incoming/numbering.h"

#include "common/text/number_text.h"

namespace corvel {

namespace {

QString numberText(const IncomingClass& c, const QString& year, qint64 sequence) {
    return c.prefix + year + QString::number(sequence).rightJustified(4, QLatin1Char('0'));
}

bool taken(RegistryDb& db, const IncomingClass& c, const QString& number) {
    return db.scalarInteger(QStringLiteral("select count(*) from %1 where 文件编号 = ?").arg(c.table),
                            {number})
               .value_or(0) > 0;
}

} // namespace

QString nextIncomingNumber(RegistryDb& db, IncomingClassId id, const QString& year,
                           const QString& startNumber, common::Prompter& prompter) {
    const IncomingClass& c = incomingClass(id);
    const qint64 rows = db.scalarInteger(QStringLiteral("select count(*) from ") + c.table).value_or(0);
    // The count is where numbering starts; after a class move or a delete a counted number may be taken,
    // and a proposed number must always be free.
    qint64 sequence = rows + common::wholeNumberOf(startNumber);
    while (taken(db, c, numberText(c, year, sequence)))
        ++sequence;
    if (QString::number(sequence).size() > 4)
        prompter.message(QStringLiteral("编号太长，超过4位数了，有这么多文件吗？"));
    return numberText(c, year, sequence);
}

bool isNumberFree(RegistryDb& db, const QString& number, common::Prompter& prompter) {
    const IncomingClass& c = incomingClass(classOfNumber(number));
    if (!taken(db, c, number))
        return true;
    prompter.message(QStringLiteral("对不起，编号重复，请重新输入！"), QStringLiteral("温馨提示"));
    return false;
}

} // namespace corvel
