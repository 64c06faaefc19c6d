#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace common {

// 2012年5月3日, with 9时, 5分 and 3秒 added only as far as the time of day needs them.
QString dateText(const QDateTime& value);
inline QString dateText(const QDate& value) {
    return dateText(QDateTime(value, QTime(0, 0)));
}

// Reads a date in any form the programs write or users type: DateText (with or without its time
// parts), ISO text "2012-05-03[ 09:05:03]", or "2012-5-3" and "2012/5/3". Nullopt when it is none.
std::optional<QDateTime> parseDateText(const QString& text);

// The dash form of a date without leading zeros, 2012-5-3.
QString dashDate(const QDate& value);

// The storage form: "YYYY-MM-DD HH:MM:SS", which sorts and compares as dates do.
QString isoDateTime(const QDateTime& value);

QString weekdayName(const QDate& value);

} // namespace common
