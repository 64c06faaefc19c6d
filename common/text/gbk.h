#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace common {

// Code conversion through the platform's iconv. Encodings by iconv name: "GBK", "GB2312", "BIG5", ...
// Characters the target cannot hold are dropped; nullopt only when the encoding is unknown.
std::optional<QByteArray> encodeText(const QString& text, const char* encoding);
std::optional<QString> decodeText(const QByteArray& bytes, const char* encoding);

QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

} // namespace common
