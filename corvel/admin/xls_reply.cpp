/*
 * Defines the byte format that the .xls reader process sends back to corvel, with both the writing
 * and the reading side. The reader calls appendXlsCell once per cell into a body, then puts
 * xlsReplyHeader's mark and outcome byte in front. decodeXlsReply checks the header and, only when
 * the outcome is None, reads the records (row, column, kind byte, then a value typed by the kind)
 * until the stream ends. It turns each record into a table value and hands it to addCell. Every
 * stream goes through setVersion, so both sides encode numbers and byte arrays alike.
 */
#include "corvel/admin/workbook_formats.h"

#include "common/text/date_text.h"

#include <QDataStream>
#include <QIODevice>

namespace corvel::workbook {

namespace {

// Lets the decoder refuse output that is not a reply at all, before it trusts the outcome byte.
constexpr quint32 kReplyMark = 0x584c5331; // "XLS1"

void setVersion(QDataStream& stream) {
    stream.setVersion(QDataStream::Qt_6_0);
}

// Number values pass through numberValue. DateText is parsed with parseDateText and falls back to
// plain text when that yields nothing, so an unparsable date is still kept as text.
QVariant tableValue(XlsValueKind kind, const QVariant& raw) {
    switch (kind) {
    case XlsValueKind::Integer:
        return raw.toLongLong();
    case XlsValueKind::Number:
        return numberValue(raw.toDouble());
    case XlsValueKind::Text:
        return raw.toString();
    case XlsValueKind::DateText:
        if (const auto parsed = common::parseDateText(raw.toString()))
            return *parsed;
        return raw.toString();
    }
    return {};
}

} // namespace

QByteArray xlsReplyHeader(SheetReadError error) {
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    setVersion(out);
    // The outcome travels as one byte; the decoder refuses any value above TooLarge.
    out << kReplyMark << quint8(error);
    return reply;
}

void appendXlsCell(QByteArray& reply, qint64 row, qint64 column, XlsValueKind kind, const QVariant& value) {
    // Append mode puts each record after the bytes already in reply; the header is built
    // separately and placed in front by the caller.
    QDataStream out(&reply, QIODevice::WriteOnly | QIODevice::Append);
    setVersion(out);
    out << row << column << quint8(kind);
    switch (kind) {
    case XlsValueKind::Integer:
        out << value.toLongLong();
        break;
    case XlsValueKind::Number:
        out << value.toDouble();
        break;
    case XlsValueKind::Text:
    case XlsValueKind::DateText:
        // Both text kinds travel as UTF-8 byte arrays, which QDataStream writes with a length
        // prefix; the kind byte already written tells the decoder whether to try a date.
        out << value.toString().toUtf8();
        break;
    }
}

SheetReadError decodeXlsReply(const QByteArray& reply, SheetCells& cells) {
    QDataStream in(reply);
    setVersion(in);
    quint32 mark = 0;
    quint8 outcome = 0;
    in >> mark >> outcome;
    // A short stream, a wrong mark or an outcome above TooLarge all count as a damaged reply.
    if (in.status() != QDataStream::Ok || mark != kReplyMark || outcome > quint8(SheetReadError::TooLarge))
        return SheetReadError::Unreadable;
    // A failed read carries no cells, so its outcome is returned as it stands.
    if (SheetReadError(outcome) != SheetReadError::None)
        return SheetReadError(outcome);
    // A record cut short is not caught by atEnd; reading past the end sets the stream status,
    // which is checked after the value is read.
    while (!in.atEnd()) {
        qint64 row = 0;
        qint64 column = 0;
        quint8 kind = 0;
        in >> row >> column >> kind;
        QVariant raw;
        switch (XlsValueKind(kind)) {
        case XlsValueKind::Integer: {
            qint64 value = 0;
            in >> value;
            raw = value;
            break;
        }
        case XlsValueKind::Number: {
            double value = 0;
            in >> value;
            raw = value;
            break;
        }
        case XlsValueKind::Text:
        case XlsValueKind::DateText: {
            QByteArray text;
            in >> text;
            raw = QString::fromUtf8(text);
            break;
        }
        // An unknown kind byte leaves the rest of the stream undecodable, so decoding stops; cells
        // added before this point stay in cells.
        default:
            return SheetReadError::Unreadable;
        }
        if (in.status() != QDataStream::Ok)
            return SheetReadError::Unreadable;
        // addCell's own refusal, such as a cell beyond the grid, ends decoding with that error.
        if (const SheetReadError error = addCell(cells, row, column, tableValue(XlsValueKind(kind), raw));
            error != SheetReadError::None)
            return error;
    }
    return SheetReadError::None;
}

} // namespace corvel::workbook
