/*
 * Moves one incoming record between the registry's current result row, the 18 text cells of a list
 * row and back. Dates are shown through DateText, with ListDates caching the text of each day for
 * long lists, and they are read back from list cells with parseDateText. Cell positions follow the
 * column numbers noted in IncomingRecord.
 */
#include "corvel/widgets/incoming_record.h"

#include "common/text/date_text.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

QDate dateOfListText(const QString& text) {
    const std::optional<QDateTime> at = common::parseDateText(text);
    // Text that does not parse yields an invalid date, which ListDates writes back as an empty
    // cell.
    return at ? at->date() : QDate();
}

// Dates are read from their storage text "YYYY-MM-DD HH:MM:SS": a date-time in local time would look up
// the time zone for every value, which long lists cannot afford.
QDate storedDate(const RegistryDb& db, const QString& field) {
    // The first 10 characters, e.g. "2024-03-05" from "2024-03-05 09:30:00", are the date; an
    // empty or malformed value gives an invalid date.
    return QDate::fromString(db.readText(field).left(10), Qt::ISODate);
}

} // namespace

QString ListDates::text(const QDate& date) {
    // Invalid dates give an empty cell and are not cached.
    if (!date.isValid())
        return {};
    auto known = written_.constFind(date);
    // The first time a day is seen its text is written and kept; insert returns the iterator to
    // the kept text.
    if (known == written_.constEnd())
        known = written_.insert(date, common::dateText(date));
    return *known;
}

QStringList incomingListRow(const IncomingRecord& record) {
    // A cache used for this one row only; code building many rows should pass one shared ListDates
    // to the other overload.
    ListDates dates;
    return incomingListRow(record, dates);
}

QStringList incomingListRow(const IncomingRecord& r, ListDates& dates) {
    // Column 0 is the tick cell and stays empty; kind and pages sit at 16 and 17, after outcome,
    // as the list columns expect.
    return {QString(),
            r.number,
            r.sender,
            r.docNumber,
            r.title,
            dates.text(r.issued),
            dates.text(r.received),
            r.secrecy,
            r.grade,
            r.copies,
            r.abstract,
            r.proposal,
            r.instructions,
            r.attachments,
            r.departments,
            r.outcome,
            r.kind,
            r.pages};
}

IncomingRecord recordOfListRow(const QStringList& c) {
    // value() gives an empty string for a missing cell, so a short row yields empty fields rather
    // than failing.
    IncomingRecord r;
    r.number = c.value(1);
    r.sender = c.value(2);
    r.docNumber = c.value(3);
    r.title = c.value(4);
    r.issued = dateOfListText(c.value(5));
    r.received = dateOfListText(c.value(6));
    r.secrecy = c.value(7);
    r.grade = c.value(8);
    r.copies = c.value(9);
    r.abstract = c.value(10);
    r.proposal = c.value(11);
    r.instructions = c.value(12);
    r.attachments = c.value(13);
    r.departments = c.value(14);
    r.outcome = c.value(15);
    r.kind = c.value(16);
    r.pages = c.value(17);
    return r;
}

IncomingRecord readIncomingRecord(const RegistryDb& db) {
    // Literal names, so that reading tens of thousands of rows allocates no field names.
    IncomingRecord r;
    r.number = db.readText(QStringLiteral("文件编号"));
    r.sender = db.readText(QStringLiteral("发文单位"));
    r.docNumber = db.readText(QStringLiteral("发文字号"));
    r.title = db.readText(QStringLiteral("文件标题"));
    r.issued = storedDate(db, QStringLiteral("发文日期"));
    r.received = storedDate(db, QStringLiteral("收文日期"));
    r.secrecy = db.readText(QStringLiteral("文件密级"));
    r.kind = db.readText(QStringLiteral("紧急程度"));
    r.grade = db.readText(QStringLiteral("文件等级"));
    r.abstract = db.readText(QStringLiteral("文件摘要"));
    r.proposal = db.readText(QStringLiteral("拟办意见"));
    r.instructions = db.readText(QStringLiteral("领导批示"));
    r.departments = db.readText(QStringLiteral("承办部门"));
    r.outcome = db.readText(QStringLiteral("办理结果"));
    // A null 份数 becomes an empty cell rather than "0".
    const std::optional<qint64> copies = db.readInteger(QStringLiteral("份数"));
    r.copies = copies ? QString::number(*copies) : QString();
    // The 审核 column supplies the electronic-document entries shown in list column 13.
    r.attachments = db.readText(QStringLiteral("审核"));
    r.pages = db.readText(QStringLiteral("文件页数"));
    return r;
}

} // namespace corvel
