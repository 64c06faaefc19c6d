#include "gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string_view>
#include <vector>

namespace common {

namespace {

// Converts everything convertible; invalid or unrepresentable input is skipped.
std::optional<QByteArray> convert(const QByteArray& input, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray out;
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: drop one input unit and go on. UTF-16 input moves by two bytes.
        const size_t step = (std::string_view(from) == "UTF-16LE") ? 2 : 1;
        const size_t skip = std::min(step, inLeft);
        in += skip;
        inLeft -= skip;
    }
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
    iconv_close(cd);
    return out;
}

} // namespace

std::optional<QByteArray> encodeText(const QString& text, const char* encoding) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert(utf16, "UTF-16LE", encoding);
}

std::optional<QString> decodeText(const QByteArray& bytes, const char* encoding) {
    auto utf16 = convert(bytes, encoding, "UTF-16LE");
    if (!utf16)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(utf16->constData()), utf16->size() / 2);
}

QByteArray toGbk(const QString& text) {
    return encodeText(text, "GBK").value_or(QByteArray());
}

QString fromGbk(const QByteArray& bytes) {
    return decodeText(bytes, "GBK").value_or(QString());
}

} // namespace common
