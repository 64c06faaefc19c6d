#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace common {

inline constexpr QChar kCsvSeparator = u',';
inline constexpr QChar kTabSeparator = u'\t';

// Separated values as RFC 4180 has them for commas (CSV) and spreadsheets for tabs (the clipboard):
// fields between double quotes may hold the separator, quotes (doubled) and line breaks. Line breaks
// inside a field come back as "\r\n", the form cells keep them in. A line break after the last record
// ends it; an unclosed quote runs to the end of the text.
QList<QStringList> parseSeparated(const QString& text, QChar separator);
// Every record on a line of its own, ended by CRLF; a field is quoted when it holds the separator, a
// quote, a line break or leading or trailing spaces.
QString separatedText(const QList<QStringList>& records, QChar separator);

enum class TextEncoding { Utf8, Gbk };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Text read from a file of unknown encoding: UTF-8 with or without its byte-order mark when the bytes are
// valid UTF-8, GBK otherwise.
DecodedText decodeUnknownText(const QByteArray& bytes);
// UTF-8 with a byte-order mark (so spreadsheet programs recognise it), or GBK; nullopt when a character
// has no GBK form.
std::optional<QByteArray> encodeForExport(const QString& text, TextEncoding encoding);

} // namespace common
