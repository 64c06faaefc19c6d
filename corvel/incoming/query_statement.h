#pragma once

#include "corvel/incoming/numbering.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace corvel {

class RegistryDb;

// What the tab "收文查询" asks for. A condition is present when its check box is checked; the texts are
// matched as typed, "%" keeping its wildcard meaning in the substring tests.
struct IncomingQueryConditions {
    bool pastYears = false;                   // 历史收文 instead of the current year's tables
    std::optional<IncomingClassId> onlyClass; // current year: none searches all three class tables
    std::optional<QString> titlePart;
    std::optional<QString> kind; // 紧急程度, exact
    std::optional<QString> senderPart;
    std::optional<QString> docNumberPart;
    bool byIssued = false;   // 发文日期 between from and to
    bool byReceived = false; // 收文日期 between from and to; wins over byIssued
    QDate from;
    QDate to;
};

// The statements of one query, with their bound values.
struct IncomingQueryStatement {
    QString select; // every matching record in 文件编号 order
    QVariantList values;
    // Where each record of the result is, in the order of select: columns 文件编号, 行序 (its row id) and
    // 表序 (the place of its table in tables), in this order.
    QString keys;
    QStringList tables;
    bool pastYears = false;
};

// The substring conditions of past years are answered by the registry's past-years index when db is
// given, by a scan otherwise; both give the same records.
IncomingQueryStatement incomingQueryStatement(const IncomingQueryConditions& conditions,
                                              RegistryDb* db = nullptr);

// The single record opened from a result row: from 历史收文 for a past-years result, else from the
// table of the number's class.
struct RecordStatement {
    QString sql;
    QVariantList values;
};
RecordStatement queriedRecordStatement(const QString& number, bool pastYears);

} // namespace corvel
