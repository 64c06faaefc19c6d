#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace corvel {

class RegistryDb;

// One incoming document as the form, the list and the class tables hold it. The comments give the
// column of the table and of the incoming list.
struct IncomingRecord {
    QString number;       // 文件编号, 1
    QString sender;       // 发文单位, 2
    QString docNumber;    // 发文字号, 3
    QString title;        // 文件标题, 4
    QDate issued;         // 发文日期, 5
    QDate received;       // 收文日期, 6
    QString secrecy;      // 文件密级, 7
    QString grade;        // 文件等级, 8
    QString copies;       // 份数, 9
    QString abstract;     // 文件摘要, 10
    QString proposal;     // 拟办意见, 11
    QString instructions; // 领导批示, 12
    QString attachments;  // 审核, 13
    QString departments;  // 承办部门, 14
    QString outcome;      // 办理结果, 15
    QString kind;         // 紧急程度, 16
    QString pages;        // 文件页数, 17
};

// DateText of the dates of a list, each day written once: a year's documents fall on a few hundred
// days, and writing a date goes through the time zone.
class ListDates {
public:
    QString text(const QDate& date);

private:
    QHash<QDate, QString> written_;
};

// The 18 cells of an incoming list row: column 0 (the tick) empty, dates as DateText.
QStringList incomingListRow(const IncomingRecord& record, ListDates& dates);
QStringList incomingListRow(const IncomingRecord& record);
IncomingRecord recordOfListRow(const QStringList& cells);

// The current row of the registry's shared result.
IncomingRecord readIncomingRecord(const RegistryDb& db);

} // namespace corvel
