#pragma once

#include <QString>

namespace corvel {

// Registration numbers are checked and stored without the spaces typed into them.
QString withoutSpaces(QString text);

// The first of each bracket character, in the order [ ] 【 】 ( ) （ ） { } ｛ ｝, becomes 〔 or 〕;
// later ones stay as typed.
QString normaliseDocNumber(QString text);

// A name picked from a list joins what the box holds with "、", or replaces a box holding only spaces.
QString joinPicked(const QString& current, const QString& picked);

} // namespace corvel
