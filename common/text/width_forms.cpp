/*
 * Maps printable ASCII and the blank to their full-width forms and back, one character at a time,
 * in a copy of the text.
 */
#include "width_forms.h"

namespace common {

namespace {
// The distance between each printable ASCII character and its full-width form: ! at 0x21 plus
// 0xFEE0 gives 0xFF01.
constexpr char16_t kOffset = 0xFEE0;
constexpr char16_t kIdeographicSpace = 0x3000;
} // namespace

QString toFullWidth(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c == QLatin1Char(' '))
            c = QChar(kIdeographicSpace);
        else if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            c = QChar(char16_t(c.unicode() + kOffset));
    }
    return result;
}

QString toHalfWidth(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() == kIdeographicSpace)
            c = QLatin1Char(' ');
        else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - kOffset));
    }
    return result;
}

} // namespace common
