#pragma once

#include "corvel/outgoing/outgoing_record.h"

#include <QDate>
#include <QVariantList>
#include <optional>
#include <vector>

namespace corvel {

class RegistryDb;

// What the query of 发文显示区 asks for; a missing condition is one whose box is unchecked.
struct OutgoingConditions {
    std::optional<std::pair<QDate, QDate>> sentBetween; // both days whole
    std::optional<QString> kind;                        // equal; an empty kind matches only empty ones
    std::optional<QString> titlePart;                   // "%" inside stays a wildcard
    std::optional<QString> numberPart;
};

struct OutgoingStatement {
    QString sql;
    QString count; // the number of those documents, with the same values
    QVariantList values;
};

// Every matching document in the table's order, with its row id.
OutgoingStatement outgoingStatement(const OutgoingConditions& conditions);

struct OutgoingRow {
    qint64 id;
    OutgoingRecord record;
};

// Nullopt when the read failed.
std::optional<std::vector<OutgoingRow>> outgoingRows(RegistryDb& db, const OutgoingConditions& conditions);

} // namespace corvel
