#pragma once

#include "common/platform/prompter.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/incoming_classes.h"

#include <QString>
#include <optional>

namespace corvel {

// What an incoming number is made of: the class, the registration year and the class's start number as
// 基础信息 holds it.
struct NumberBasis {
    IncomingClassId id = IncomingClassId::Handling;
    QString year;
    QString startNumber;
};

// Prefix, year and the next sequence of the class, padded to four digits; writes nothing. The sequence
// is one past the last given out in the year (kept in 编号计数), or, where none is kept yet or the start
// number has changed since, the class's row count plus its start number; past any number in use. A
// sequence beyond four digits is kept and announced.
QString nextIncomingNumber(RegistryDb& db, const NumberBasis& basis, common::Prompter& prompter);
QString nextIncomingNumber(RegistryDb& db, IncomingClassId id, const QString& year,
                           const QString& startNumber, common::Prompter& prompter);

// The next sequence as above, without announcing anything; nullopt when it cannot be read.
std::optional<qint64> nextIncomingSequence(RegistryDb& db, const NumberBasis& basis);
QString incomingNumberText(const NumberBasis& basis, qint64 sequence);

// Records that the sequence was given out, in the transaction that stores its document.
bool keepIncomingSequence(RegistryDb& db, const NumberBasis& basis, qint64 sequence);

// Whether the number is still unused in the table of its class; says so when it is taken.
bool isNumberFree(RegistryDb& db, const QString& number, common::Prompter& prompter);

} // namespace corvel
