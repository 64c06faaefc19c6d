/*
 * Converts between QString and byte encodings by passing the text through iconv as UTF-16LE bytes.
 * The GBK helpers turn a failed conversion into an empty result.
 */
#include "gbk.h"

#include "common/text/iconv_convert.h"

namespace common {

std::optional<QByteArray> encodeText(const QString& text, const char* encoding) {
    return detail::iconvConvert(detail::utf16Bytes(text), "UTF-16LE", encoding);
}

std::optional<QString> decodeText(const QByteArray& bytes, const char* encoding) {
    const auto utf16 = detail::iconvConvert(bytes, encoding, "UTF-16LE");
    if (!utf16)
        return std::nullopt;
    return detail::fromUtf16Bytes(*utf16);
}

QByteArray toGbk(const QString& text) {
    return encodeText(text, "GBK").value_or(QByteArray());
}

QString fromGbk(const QByteArray& bytes) {
    return decodeText(bytes, "GBK").value_or(QString());
}

} // namespace common
