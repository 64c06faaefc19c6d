/*
 * Converts an incoming record to and from the 18 cells of an incoming list row, and reads one from
 * the database's current row. On both sides an invalid QDate stands for no date: it becomes an
 * empty cell, and unparsable text becomes an invalid date.
 */
#include "corvel/incoming/incoming_record.h"

#include "common/text/date_text.h"
#include "corvel/db/registry_db.h"

namespace corvel {

namespace {

QString listDate(const QDate& date) {
    // An invalid date gives an empty cell instead of text.
    return date.isValid() ? common::dateText(date) : QString();
}

QDate dateOfListText(const QString& text) {
    const std::optional<QDateTime> at = common::parseDateText(text);
    // Text that does not parse gives an invalid QDate, which listDate turns back into an empty
    // cell.
    return at ? at->date() : QDate();
}

} // namespace

QStringList incomingListRow(const IncomingRecord& r) {
    // Cell 0 is left empty and the record starts at cell 1; recordOfListRow reads the same
    // positions, so the two orders must change together.
    return {
        QString(),     r.number,  r.sender, r.docNumber, r.title,    listDate(r.issued), listDate(r.received),
        r.secrecy,     r.grade,   r.copies, r.abstract,  r.proposal, r.instructions,     r.attachments,
        r.departments, r.outcome, r.kind,   r.pages};
}

IncomingRecord recordOfListRow(const QStringList& c) {
    IncomingRecord r;
    // value() returns an empty string for a missing cell, so a short row gives empty fields rather
    // than failing.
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
    const auto text = [&db](const char16_t* field) { return db.readText(QString::fromUtf16(field)); };
    const auto date = [&db](const char16_t* field) {
        const QDateTime at = db.readDate(QString::fromUtf16(field));
        // The database's zero date is read as no date.
        return at == RegistryDb::zeroDate() ? QDate() : at.date();
    };
    IncomingRecord r;
    r.number = text(u"文件编号");
    r.sender = text(u"发文单位");
    r.docNumber = text(u"发文字号");
    r.title = text(u"文件标题");
    r.issued = date(u"发文日期");
    r.received = date(u"收文日期");
    r.secrecy = text(u"文件密级");
    r.kind = text(u"紧急程度");
    r.grade = text(u"文件等级");
    r.abstract = text(u"文件摘要");
    r.proposal = text(u"拟办意见");
    r.instructions = text(u"领导批示");
    r.departments = text(u"承办部门");
    r.outcome = text(u"办理结果");
    // 份数 is read as an integer; a missing value becomes empty text.
    const std::optional<qint64> copies = db.readInteger(QStringLiteral("份数"));
    r.copies = copies ? QString::number(*copies) : QString();
    // Attachments are kept in column 审核.
    r.attachments = text(u"审核");
    r.pages = text(u"文件页数");
    return r;
}

} // namespace corvel
