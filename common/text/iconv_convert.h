#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

namespace common::detail {

// Told about input the conversion cannot take: one input unit (a byte, or one UTF-16LE character with its
// surrogate) and the output so far, which it may extend.
using InvalidInput = std::function<void(QByteArray& out, QByteArrayView unit)>;

// Code conversion through the platform's iconv; input it cannot take goes to invalid (dropped without
// one). Nullopt only when an encoding is unknown.
std::optional<QByteArray> iconvConvert(const QByteArray& input, const char* from, const char* to,
                                       const InvalidInput& invalid = {});

QByteArray utf16Bytes(const QString& text);
QString fromUtf16Bytes(const QByteArray& bytes);

} // namespace common::detail
