#pragma once

#include "corvel/widgets/incoming_classes.h"

#include <QString>
#include <vector>

namespace corvel {

class RegistryDb;

// 编号检查: the numbers of one year and class that are missing or used twice, each with what explains it.

enum class NumberFinding { Gap, Twice };

enum class GapReason {
    Binned,      // waiting in the recycle bin
    Purged,      // purged from the bin
    Moved,       // its document moved to another class
    RaisedStart, // below the first number given out: the start number was raised
    Unexplained
};

struct NumberReportRow {
    QString number;
    NumberFinding finding = NumberFinding::Gap;
    GapReason reason = GapReason::Unexplained;
    QString detail; // who, when, why; for a number used twice, the tables holding it and how often
};

// The sequence part of a registration number of class and year (prefix, four-digit year, digits), or -1
// when the number is not of that form.
qint64 sequenceOf(const QString& number, const IncomingClass& c, const QString& year);

// Every number of year and class from 1 to the highest one known (stored, binned, purged or moved away)
// that no document holds, and every number held more than once, in number order.
std::vector<NumberReportRow> numberReport(RegistryDb& db, const QString& year, IncomingClassId classId);

// The words of the report for a finding and a reason.
QString findingText(NumberFinding finding);
QString gapReasonText(GapReason reason);

} // namespace corvel
