/*
 * Converts an outgoing document between its record, the 16 text cells of a list row, and the
 * current row of the registry's result. outgoingListRow and outgoingRecordOfRow use the same
 * column order: cell i holds the field the record declares with column i. Cell 0 is the row
 * number, and reading back ignores it. readOutgoingRecord reads each field from the table by its
 * column name.
 */
#include "corvel/outgoing/outgoing_record.h"

#include "common/text/date_text.h"
#include "corvel/db/registry_db.h"

namespace corvel {

QStringList outgoingListRow(const OutgoingRecord& r, int rowNumber) {
    // The order here must match the column numbers read back in outgoingRecordOfRow and the
    // outgoing_column constants.
    return {QString::number(rowNumber),
            common::dateText(r.sent),
            r.department,
            r.signer,
            r.scope,
            r.secrecy,
            r.copies,
            r.docNumber,
            r.title,
            r.kind,
            r.pages,
            r.attachments,
            r.grade,
            r.publicity,
            r.reportTo,
            r.copyTo};
}

OutgoingRecord outgoingRecordOfRow(const QStringList& cells) {
    // QStringList::value gives an empty string past the end, so a short row yields empty fields
    // instead of failing.
    const auto cell = [&cells](int column) { return cells.value(column); };
    OutgoingRecord r;
    // An empty or unreadable date leaves sent as a default, invalid QDateTime.
    if (const std::optional<QDateTime> sent = common::parseDateText(cell(outgoing_column::Sent)))
        r.sent = *sent;
    r.department = cell(2);
    r.signer = cell(3);
    r.scope = cell(4);
    r.secrecy = cell(5);
    r.copies = cell(6);
    r.docNumber = cell(outgoing_column::DocNumber);
    r.title = cell(outgoing_column::Title);
    r.kind = cell(9);
    r.pages = cell(10);
    r.attachments = cell(outgoing_column::Attachments);
    r.grade = cell(12);
    r.publicity = cell(13);
    r.reportTo = cell(14);
    r.copyTo = cell(15);
    return r;
}

OutgoingRecord readOutgoingRecord(const RegistryDb& db) {
    const auto text = [&db](const char16_t* field) { return db.readText(QString::fromUtf16(field)); };
    OutgoingRecord r;
    // No date stays no date: the form shows an empty box and a modify stores NULL again.
    if (!text(u"发文时间").isEmpty())
        r.sent = db.readDate(QStringLiteral("发文时间"));
    r.department = text(u"拟稿处室");
    r.signer = text(u"签发人");
    r.scope = text(u"发文范围");
    r.secrecy = text(u"文件密级");
    r.copies = text(u"印刷份数");
    r.docNumber = text(u"发文字号");
    r.title = text(u"文件标题");
    r.kind = text(u"文种");
    r.pages = text(u"领导批示");
    r.attachments = text(u"附件");
    r.grade = text(u"文件等级");
    r.publicity = text(u"公开属性");
    r.reportTo = text(u"抄报");
    r.copyTo = text(u"抄送");
    return r;
}

} // namespace corvel
