/*
 * Runs iconv over a whole buffer, appending each 4096-byte output chunk to the result. It steps
 * past input iconv rejects one unit at a time and hands each unit to the caller's callback. The
 * UTF-16 byte helpers let QString text enter and leave this byte interface.
 */
#include "iconv_convert.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string_view>
#include <vector>

namespace common::detail {

namespace {

// The unit iconv stopped at: one byte, or one UTF-16 character (a surrogate pair stays together).
size_t unitLength(const char* in, size_t left, bool utf16) {
    if (!utf16)
        return 1;
    // Four bytes are needed to see a surrogate pair. A lone unit takes two bytes, or one byte when
    // only one is left.
    if (left >= 4) {
        const auto unit = [in](int at) { return char16_t(uchar(in[at]) | (uchar(in[at + 1]) << 8)); };
        if (QChar::isHighSurrogate(unit(0)) && QChar::isLowSurrogate(unit(2)))
            return 4;
    }
    return std::min<size_t>(2, left);
}

} // namespace

std::optional<QByteArray> iconvConvert(const QByteArray& input, const char* from, const char* to,
                                       const InvalidInput& invalid) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Only UTF-16LE input is stepped by characters; every other source encoding is stepped byte by
    // byte.
    const bool utf16 = std::string_view(from) == "UTF-16LE";
    QByteArray out;
    std::vector<char> buffer(4096);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    const auto flush = [&](char* outPtr) {
        out.append(buffer.data(), static_cast<qsizetype>(outPtr - buffer.data()));
    };
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        flush(outPtr);
        // E2BIG only means the output chunk filled up, so the next pass starts again with an empty
        // chunk.
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: hand over one input unit and go on after it.
        const size_t skip = unitLength(in, inLeft, utf16);
        if (invalid)
            invalid(out, QByteArrayView(in, qsizetype(skip)));
        in += skip;
        inLeft -= skip;
    }
    // A final call with null input lets iconv write whatever the target needs to return to its
    // initial shift state.
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    flush(outPtr);
    iconv_close(cd);
    return out;
}

QByteArray utf16Bytes(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString fromUtf16Bytes(const QByteArray& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

} // namespace common::detail
