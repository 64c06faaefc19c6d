/*
 * Formats dates as Chinese 年月日 text, as dash and ISO forms and as weekday names, and parses the
 * Chinese and numeric forms back into a QDateTime.
 */
#include "date_text.h"

#include <QRegularExpression>

namespace common {

QString dateText(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
    // Midnight counts as no time of day, so a date at 00:00:00 is written as the date alone, while
    // 12:00:00 gives 2012年5月3日12时.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return text;
    text += QString::number(t.hour()) + QStringLiteral("时");
    // Minutes are written whenever seconds are, even at zero: 9:00:03 gives 9时0分3秒.
    if (t.minute() != 0 || t.second() != 0)
        text += QString::number(t.minute()) + QStringLiteral("分");
    if (t.second() != 0)
        text += QString::number(t.second()) + QStringLiteral("秒");
    return text;
}

std::optional<QDateTime> parseDateText(const QString& text) {
    static const QRegularExpression chinese(QStringLiteral(
        "^\\s*(\\d{1,4})年(\\d{1,2})月(\\d{1,2})日(?:(\\d{1,2})时(?:(\\d{1,2})分)?(?:(\\d{1,2})秒)?)?\\s*$"));
    static const QRegularExpression numeric(QStringLiteral(
        "^\\s*(\\d{1,4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    // The Chinese form is tried first, then the numeric one. Time groups that did not match
    // capture empty text, which toInt reads as 0.
    QRegularExpressionMatch m = chinese.match(text);
    if (!m.hasMatch())
        m = numeric.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // QDate and QTime reject parts out of range, so 2012年2月30日 or an hour of 25 gives nullopt.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString dashDate(const QDate& value) {
    return QStringLiteral("%1-%2-%3").arg(value.year()).arg(value.month()).arg(value.day());
}

QString isoDateTime(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString weekdayName(const QDate& value) {
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // dayOfWeek counts Monday as 1 through Sunday as 7, so % 7 puts Sunday at index 0.
    return QString::fromUtf8(names[value.dayOfWeek() % 7]);
}

} // namespace common
