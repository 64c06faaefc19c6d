#pragma once

#include <QString>

namespace common {

// Full-width forms: the printable ASCII characters ! … ~ become U+FF01 … U+FF5E, the blank becomes the
// ideographic space U+3000; everything else stays.
QString toFullWidth(const QString& text);
// The reverse.
QString toHalfWidth(const QString& text);

} // namespace common
