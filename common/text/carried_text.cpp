/*
 * Carries text between a held encoding and a display encoding without loss. recode encodes text
 * into one encoding and decodes the bytes in another, both through iconvConvert with a callback
 * for the units the conversion passes to it. On the way in, a byte character becomes its raw byte
 * again and any other such character is set aside as a literal at its byte offset; on the way out,
 * each such byte becomes U+F700 plus the byte. carryText recodes from held to display with
 * literals marked, and releaseText splits at the marks and recodes each run from display to held.
 */
#include "carried_text.h"

#include "common/text/iconv_convert.h"

#include <QByteArrayView>
#include <QLoggingCategory>
#include <vector>

namespace common {

Q_LOGGING_CATEGORY(textCarry, "common.text")

namespace {

// True for U+F700..U+F7FF, the characters that stand for raw bytes.
bool isByteCharacter(QChar c) {
    return c.unicode() >= kCarriedByte && c.unicode() <= kCarriedByte + 0xFF;
}

// A text encoded as far as the encoding goes: byte runs with the characters it could not hold between them.
struct Encoded {
    QByteArray bytes;
    std::vector<std::pair<qsizetype, QString>> literals; // before the byte at that offset
};

Encoded encodeKeepingLiterals(const QString& text, const char* encoding) {
    Encoded encoded;
    const auto bytes = detail::iconvConvert(
        detail::utf16Bytes(text), "UTF-16LE", encoding, [&encoded](QByteArray& out, QByteArrayView unit) {
            const QString character = detail::fromUtf16Bytes(unit.toByteArray());
            if (character.size() == 1 && isByteCharacter(character[0]))
                out.append(char(character[0].unicode() - kCarriedByte));
            else
                encoded.literals.emplace_back(out.size(), character);
        });
    // With an unknown encoding nothing is encoded: the whole text becomes one literal at offset 0.
    if (!bytes) {
        qCWarning(textCarry) << "unknown encoding" << encoding;
        encoded.literals = {{0, text}};
        return encoded;
    }
    encoded.bytes = *bytes;
    return encoded;
}

QString decodeKeepingBytes(QByteArrayView bytes, const char* encoding) {
    const auto utf16 = detail::iconvConvert(
        bytes.toByteArray(), encoding, "UTF-16LE", [](QByteArray& out, QByteArrayView unit) {
            for (char byte : unit)
                out.append(detail::utf16Bytes(QChar(char16_t(kCarriedByte + uchar(byte)))));
        });
    // With an unknown encoding every byte is kept as its byte character.
    if (!utf16) {
        qCWarning(textCarry) << "unknown encoding" << encoding;
        QString kept;
        for (char byte : bytes)
            kept += QChar(char16_t(kCarriedByte + uchar(byte)));
        return kept;
    }
    return detail::fromUtf16Bytes(*utf16);
}

// Encodes text into from, reads the bytes in to; what from cannot hold goes through as it is, marked or not.
QString recode(const QString& text, const char* from, const char* to, bool markLiterals) {
    const Encoded encoded = encodeKeepingLiterals(text, from);
    QString result;
    qsizetype done = 0;
    // The bytes up to each literal's offset are decoded, then the literal follows, marked when
    // asked. Bytes ab with a literal X at offset 1 give the decoding of a, the mark, X, then the
    // decoding of b.
    for (const auto& [offset, literal] : encoded.literals) {
        result += decodeKeepingBytes(QByteArrayView(encoded.bytes).sliced(done, offset - done), to);
        if (markLiterals)
            result += QChar(kCarriedLiteral);
        result += literal;
        done = offset;
    }
    return result + decodeKeepingBytes(QByteArrayView(encoded.bytes).sliced(done), to);
}

} // namespace

QString carryText(const QString& text, const char* heldEncoding, const char* displayEncoding) {
    return recode(text, heldEncoding, displayEncoding, true);
}

QString releaseText(const QString& carried, const char* heldEncoding, const char* displayEncoding) {
    QString result;
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        result += recode(carried.sliced(runStart, end - runStart), displayEncoding, heldEncoding, false);
    };
    for (qsizetype i = 0; i < carried.size(); ++i) {
        if (carried[i] != QChar(kCarriedLiteral))
            continue;
        flush(i);
        // The marked character, with its low surrogate.
        qsizetype length = i + 1 < carried.size() ? 1 : 0;
        if (length && carried[i + 1].isHighSurrogate() && i + 2 < carried.size() &&
            carried[i + 2].isLowSurrogate())
            length = 2;
        result += carried.sliced(i + 1, length);
        i += length;
        // The next run starts after the marked character, which is copied unchanged.
        runStart = i + 1;
    }
    flush(carried.size());
    return result;
}

} // namespace common
