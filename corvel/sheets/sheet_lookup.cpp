/*
 * Holds the query rules of the lookup window apart from its widgets: reads of the 打印单号 column
 * through RegistryDb, the LIKE pattern of the typed text, the hint for each class, and the
 * fixed-size result rows.
 */
#include "corvel/sheets/sheet_lookup.h"

#include "corvel/db/registry_db.h"
#include "corvel/widgets/entry_text.h"

namespace corvel {

namespace {
const QString kNumberField = QStringLiteral("打印单号");

std::optional<QStringList> numbersOf(RegistryDb& db, const QString& sql, const QVariantList& values,
                                     bool skipEmpty) {
    // A failed columnTexts gives nullopt, which is passed on untouched.
    std::optional<QStringList> numbers = db.columnTexts(sql, kNumberField, values);
    if (numbers && skipEmpty)
        numbers->removeIf([](const QString& number) { return withoutSpaces(number).isEmpty(); });
    return numbers;
}
} // namespace

QString sheetNumberPattern(const QString& typed) {
    // The copy leaves typed unchanged; for example, CY 2012 becomes %CY%2012%.
    return QStringLiteral("%") + QString(typed).replace(QLatin1Char(' '), QLatin1Char('%')) +
           QStringLiteral("%");
}

QString lookupHint(IncomingClassId id) {
    switch (id) {
    case IncomingClassId::Reading:
        return QStringLiteral("提示：呈阅件打印单号的格式，如：CY20120001");
    case IncomingClassId::Activity:
        return QStringLiteral("提示：活动件打印单号的格式，如：HD20120001");
    case IncomingClassId::Handling:
        break;
    }
    return QStringLiteral("提示：承办件打印单号的格式，如：20110005");
}

std::vector<QStringList> lookupRows(const QStringList& numbers) {
    std::vector<QStringList> rows;
    // Example: two numbers give rows (1, first) and (2, second), then nine rows of two empty
    // texts; a twelfth number and any beyond it are dropped.
    for (int i = 0; i < kLookupRows; ++i)
        rows.push_back(i < numbers.size() ? QStringList{QString::number(i + 1), numbers[i]}
                                          : QStringList{QString(), QString()});
    return rows;
}

std::optional<QStringList> printedSheetNumbers(RegistryDb& db) {
    return numbersOf(db, QStringLiteral("select distinct 打印单号 from 承办文件 order by 打印单号"), {},
                     true);
}

std::optional<QStringList> matchingSheetNumbers(RegistryDb& db, const QString& table, const QString& typed) {
    return numbersOf(
        db, QStringLiteral("select 打印单号 from %1 where 打印单号 like ? order by 打印单号").arg(table),
        {sheetNumberPattern(typed)}, false);
}

std::optional<std::vector<IncomingRecord>> sheetRecords(RegistryDb& db, const QString& table,
                                                        const QString& number) {
    std::vector<IncomingRecord> records;
    // The table name is pasted into the SQL, while the number is bound as a parameter.
    if (!db.query(QStringLiteral("select * from %1 where 打印单号=?").arg(table), {number}))
        return std::nullopt;
    // Each row of the query becomes one record, in the order the query returns them.
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        records.push_back(readIncomingRecord(db));
    db.closeQuery();
    return records;
}

} // namespace corvel
