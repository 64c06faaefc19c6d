#pragma once

#include <QString>

namespace common {

// Text held in one encoding while the display speaks another (BIG5 bytes under a GBK display) lives in a
// cell as the display's reading of its bytes, so it shows garbled as on such a display, and nothing is lost
// on the way there and back:
// - a byte the display cannot read is kept as the character U+F700 + byte;
// - a character the held encoding cannot represent is kept as U+F6FF followed by the character itself.
// Characters U+F700..U+F7FF therefore always stand for raw bytes in carried text.
QString carryText(const QString& text, const char* heldEncoding, const char* displayEncoding);
// The text again, read from the bytes the carried text stands for.
QString releaseText(const QString& carried, const char* heldEncoding, const char* displayEncoding);

inline constexpr char16_t kCarriedLiteral = 0xF6FF;
inline constexpr char16_t kCarriedByte = 0xF700;

} // namespace common
