#pragma once

#include <QString>

namespace common {

// Whether text may be typed into a cell of an input format (0 通常型 … 8 日期时间型): whole numbers in
// their type's range, decimals, 真/假 and the like for 逻辑型, dates in any form DateText reads.
// Thousands separators are allowed in numbers; an empty text always fits; unknown formats take anything.
bool fitsInputFormat(int inputFormat, const QString& text);

} // namespace common
