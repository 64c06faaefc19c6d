/*
 * Reads and writes separated-value text with a single-pass state machine, and chooses the encoding
 * of files read and written. parseSeparated tracks the current field, the current record, whether
 * it is inside quotes and whether the field has begun. separatedText quotes only the fields
 * needsQuotes marks. Decoding tries UTF-8 and falls back to GBK, and a GBK export is checked by
 * decoding it back.
 */
#include "common/text/separated_text.h"

#include "common/text/gbk.h"

#include <QStringDecoder>

namespace common {

namespace {
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

bool needsQuotes(const QString& field, QChar separator) {
    for (QChar c : field)
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    // Leading or trailing blanks also force quotes.
    return !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
}
} // namespace

QList<QStringList> parseSeparated(const QString& text, QChar separator) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    const auto endField = [&] {
        record << field;
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&] {
        endField();
        records << record;
        record.clear();
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        // Inside quotes every character is field text except a quote. A quote either ends the
        // quoting or, when doubled, adds one quote.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // CR, LF and CRLF inside quotes are all stored as CRLF, so a quoted a LF b comes
                // back as a CRLF b.
                if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                field += QLatin1String("\r\n");
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only as the first character of a field. Later quotes are ordinary
        // text, so a"b stays a"b.
        if (c == QLatin1Char('"') && !fieldStarted && field.isEmpty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF counts as one line break, not as an empty record between two breaks.
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // A last record without a line break is still kept. After a trailing line break nothing is
    // pending, so no empty record is added. An empty text gives no records, but a lone quoted
    // empty field gives one record with one empty field.
    if (fieldStarted || !field.isEmpty() || !record.isEmpty())
        endRecord();
    return records;
}

QString separatedText(const QList<QStringList>& records, QChar separator) {
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += separator;
            const QString& field = record[i];
            if (needsQuotes(field, separator)) {
                QString inner = field;
                inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
                text += QLatin1Char('"') + inner + QLatin1Char('"');
            } else {
                text += field;
            }
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

DecodedText decodeUnknownText(const QByteArray& bytes) {
    const QByteArray body = bytes.startsWith(kUtf8Mark) ? bytes.mid(kUtf8Mark.size()) : bytes;
    // Stateless decoding of the whole body, where any malformed sequence sets the error flag.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return {text, TextEncoding::Utf8};
    // The GBK fallback decodes the original bytes, including any leading mark.
    return {fromGbk(bytes), TextEncoding::Gbk};
}

std::optional<QByteArray> encodeForExport(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return kUtf8Mark + text.toUtf8();
    QByteArray bytes = toGbk(text);
    // GBK conversion drops characters it cannot hold, so a round trip that differs from the text
    // means a character would be lost.
    if (fromGbk(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace common
