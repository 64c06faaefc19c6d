/*
 * Checks whether typed text fits a numbered input format, after trimming: formats 1 to 4 are whole
 * numbers within 0..255 and the signed 16-, 32- and 64-bit ranges, 5 and 6 must parse as float and
 * double, 7 must be one of a fixed word list, and 8 must parse as a date.
 */
#include "common/table/input_format.h"

#include "common/text/date_text.h"

#include <QStringList>
#include <limits>

namespace common {

namespace {
// A parse failure fails the test, and that includes text beyond the 64-bit range, because
// toLongLong reports it as not ok.
bool wholeInRange(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}
} // namespace

bool fitsInputFormat(int inputFormat, const QString& typed) {
    QString text = typed.trimmed();
    if (text.isEmpty())
        return true;
    // Commas are removed wherever they stand, not only between digit groups, so "1,2,3" passes
    // format 1 as 123.
    if (inputFormat >= 1 && inputFormat <= 6)
        text.remove(QLatin1Char(','));
    bool ok = false;
    switch (inputFormat) {
    case 1:
        return wholeInRange(text, 0, 255);
    case 2:
        return wholeInRange(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case 3:
        return wholeInRange(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case 4:
        return wholeInRange(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    case 5:
        text.toFloat(&ok);
        return ok;
    case 6:
        text.toDouble(&ok);
        return ok;
    case 7: {
        static const QStringList truth{QStringLiteral("真"), QStringLiteral("假"),   QStringLiteral("是"),
                                       QStringLiteral("否"), QStringLiteral("true"), QStringLiteral("false"),
                                       QStringLiteral("1"),  QStringLiteral("0")};
        // Case is ignored, so "TRUE" and "False" fit as well.
        return truth.contains(text, Qt::CaseInsensitive);
    }
    case 8:
        return parseDateText(text).has_value();
    // Format 0 and every unknown code accept any text.
    default:
        return true;
    }
}

} // namespace common
