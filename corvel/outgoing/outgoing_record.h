#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvel {

class RegistryDb;

// One outgoing document as the form, the list and table 制发文件 hold it. The comments give the column
// of the table and of the outgoing list.
struct OutgoingRecord {
    QDateTime sent;      // 发文时间, 1
    QString department;  // 拟稿处室, 2
    QString signer;      // 签发人, 3
    QString scope;       // 发文范围, 4
    QString secrecy;     // 文件密级, 5
    QString copies;      // 印刷份数, 6
    QString docNumber;   // 发文字号, 7
    QString title;       // 文件标题, 8
    QString kind;        // 文种, 9
    QString pages;       // 领导批示 (the page count), 10
    QString attachments; // 附件, 11
    QString grade;       // 文件等级, 12
    QString publicity;   // 公开属性, 13
    QString reportTo;    // 抄报, 14
    QString copyTo;      // 抄送, 15
};

inline constexpr int kOutgoingColumns = 16;
namespace outgoing_column {
inline constexpr int Sent = 1;
inline constexpr int DocNumber = 7;
inline constexpr int Title = 8;
inline constexpr int Attachments = 11;
} // namespace outgoing_column

// The 16 cells of an outgoing list row: column 0 the row's number, the date as DateText.
QStringList outgoingListRow(const OutgoingRecord& record, int rowNumber);
// A list row read back; a date that cannot be read stays invalid.
OutgoingRecord outgoingRecordOfRow(const QStringList& cells);

// The current row of the registry's shared result.
OutgoingRecord readOutgoingRecord(const RegistryDb& db);

} // namespace corvel
