/*
 * Checks a .grd image and turns it into a TableDocument. The header, exact body length and check
 * value are checked first, then a bounds-checked ByteReader walks the body in the writer's order:
 * sizes, print settings, row and column runs, fonts, formats, padded cell records, texts, per-cell
 * data and merges. Each count is bounded by the bytes left before anything is allocated, and
 * entries nothing refers to are refused. Everything goes into a separate document that replaces
 * the target only when the whole body was read to its last byte; cell records and texts are used
 * in place when they are aligned on a little-endian machine.
 */
#include "common/table/grd_codec.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace common {

namespace {
// Every read is bounds-checked; the first failure sticks and names what was wrong.
class ByteReader {
public:
    ByteReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    bool fail(const QString& what) {
        if (error_.isEmpty())
            error_ = what;
        return false;
    }
    qint64 remaining() const { return end_ - p_; }
    const char* position() const { return p_; }
    bool atEnd() const { return p_ == end_; }

    // Seven bits per byte, low bits first, a set high bit meaning more follow; at most five bytes.
    // Bytes 0xAC 0x02 give 0x2C | 2 << 7 = 300. The fifth byte may carry only four value bits and
    // no continuation bit, so the value always fits 32 bits. The final return is reached only when
    // an earlier failure stopped the loop.
    quint32 varint() {
        quint32 value = 0;
        for (int shift = 0; shift < 35 && ok(); shift += 7) {
            if (p_ == end_) {
                fail(QStringLiteral("truncated"));
                return 0;
            }
            const quint8 byte = quint8(*p_++);
            if (shift == 28 && byte > 0x0f) {
                fail(QStringLiteral("number out of range"));
                return 0;
            }
            value |= quint32(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return 0;
    }
    // A number that must lie in [low, high].
    int number(qint64 low, qint64 high, const char* what) {
        // Clamping high keeps the int conversion below exact; low and high are 64-bit so the
        // comparison cannot wrap. On any failure the result is 0.
        high = std::min<qint64>(high, std::numeric_limits<int>::max());
        const quint32 value = varint();
        if (ok() && (qint64(value) < low || qint64(value) > high))
            fail(QStringLiteral("%1 out of range").arg(QLatin1String(what)));
        return ok() ? int(value) : 0;
    }
    template <typename T> T fixed() {
        if (remaining() < qint64(sizeof(T))) {
            fail(QStringLiteral("truncated"));
            return T{};
        }
        const T value = qFromLittleEndian<T>(p_);
        p_ += sizeof(T);
        return value;
    }
    // Returns a pointer into the input without copying; a negative size counts as truncated.
    const char* take(qint64 size) {
        if (size < 0 || size > remaining()) {
            fail(QStringLiteral("truncated"));
            return nullptr;
        }
        const char* at = p_;
        p_ += size;
        return at;
    }
    void utf16(QChar* out, qint64 size) {
        const char* bytes = take(2 * size);
        if (!bytes)
            return;
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(static_cast<void*>(out), bytes, size_t(2 * size));
        } else {
            for (qint64 i = 0; i < size; ++i)
                out[i] = QChar(qFromLittleEndian<quint16>(bytes + 2 * i));
        }
    }
    QString string(int maxLength) {
        // The length is bounded by the bytes left (two per unit) before the string is allocated,
        // so a huge declared length fails without allocating.
        const int size = number(0, std::min<qint64>(maxLength, remaining() / 2), "text length");
        QString text(size, Qt::Uninitialized);
        utf16(text.data(), size);
        return ok() ? text : QString();
    }

private:
    const char* p_;
    const char* end_;
    QString error_;
};

bool readRuns(ByteReader& r, std::vector<int>& sizes, int count) {
    // Each run needs at least two bytes, its length and its size. Each run length is at most the
    // entries still unfilled, so sizes never grows past count; with count 5, runs (3, 20) and (2,
    // 25) give 20, 20, 20, 25, 25.
    const int runs = r.number(0, std::min<qint64>(count, r.remaining() / 2), "run count");
    sizes.reserve(size_t(count));
    for (int i = 0; i < runs && r.ok(); ++i) {
        const int length = r.number(1, count - qint64(sizes.size()), "run length");
        const int size = r.number(0, kMaxLength, "size");
        if (r.ok())
            sizes.insert(sizes.end(), size_t(length), size);
    }
    return r.ok() && (int(sizes.size()) == count || r.fail(QStringLiteral("sizes do not match the table")));
}

bool readPrintSettings(ByteReader& r, PrintSettings& p) {
    for (int* value :
         {&p.paper, &p.orientation, &p.marginLeft, &p.marginTop, &p.marginRight, &p.marginBottom, &p.copies})
        *value = r.number(0, kMaxLength, "print setting");
    const quint32 scale = r.varint();
    // Zigzag decoding, the inverse of the writer's: 0 gives 0, 1 gives -1, 2 gives 1, 3 gives -2.
    p.scale = int(scale >> 1) ^ -int(scale & 1);
    p.title = r.string(kMaxTextLength);
    return r.ok() && (isValid(p) || r.fail(QStringLiteral("print settings out of range")));
}

// Merges come sorted by position, inside the table, of two cells or more, and never overlap.
bool readMerges(ByteReader& r, std::vector<CellRange>& merges, int rows, int columns) {
    // A merge covers two cells or more and none overlap, so there are at most half as many merges
    // as cells; each takes four numbers of one byte or more, hence a quarter of the bytes left.
    const int count =
        r.number(0, std::min<qint64>(qint64(rows) * columns / 2, r.remaining() / 4), "merge count");
    std::vector<bool> covered;
    if (count > 0)
        covered.resize(size_t(rows) * size_t(columns));
    for (int i = 0; i < count && r.ok(); ++i) {
        CellRange m;
        m.row = r.number(1, rows, "merge row");
        m.column = r.number(1, columns, "merge column");
        // Bounding the extent by the cells left from the start keeps lastRow and lastColumn inside
        // the table, so the covered index stays in range.
        m.rows = r.number(1, rows - m.row + 1, "merge rows");
        m.columns = r.number(1, columns - m.column + 1, "merge columns");
        if (!r.ok())
            break;
        if (qint64(m.rows) * m.columns < 2)
            return r.fail(QStringLiteral("merge of one cell"));
        // Starts must strictly increase by row, then column, so a repeated start fails here too.
        if (!merges.empty() &&
            std::pair(m.row, m.column) <= std::pair(merges.back().row, merges.back().column))
            return r.fail(QStringLiteral("merges out of order"));
        // Each cell is marked at most once before a failure, so this work stays within the table's
        // size.
        for (int row = m.row; row <= m.lastRow(); ++row) {
            for (int column = m.column; column <= m.lastColumn(); ++column) {
                const size_t index = size_t(row - 1) * size_t(columns) + size_t(column - 1);
                if (covered[index])
                    return r.fail(QStringLiteral("overlapping merges"));
                covered[index] = true;
            }
        }
        merges.push_back(m);
    }
    return r.ok();
}
} // namespace

bool GrdCodec::read(const QByteArray& input, TableDocument& document, QString* error) {
    // The document may keep using these bytes, so they must be owned, not borrowed raw data.
    const QByteArray image =
        input.capacity() >= input.size() ? input : QByteArray(input.constData(), input.size());
    const QByteArray& bytes = image;
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Anything under 24 bytes lacks room for a header and trailer.
    if (bytes.size() < kGrdHeaderSize + kGrdTrailerSize)
        return refuse(QStringLiteral("not a table document (too short)"));
    const char* begin = bytes.constData();
    if (std::memcmp(begin, kGrdMagic, sizeof kGrdMagic) != 0)
        return refuse(QStringLiteral("not a table document"));
    // After the 8-byte magic: version at offset 8, flags at 10, body length at 12.
    const quint16 version = qFromLittleEndian<quint16>(begin + 8);
    if (version != kGrdVersion)
        return refuse(QStringLiteral("unsupported version %1").arg(version));
    if (qFromLittleEndian<quint16>(begin + 10) != 0)
        return refuse(QStringLiteral("unknown flags"));
    const quint32 bodyLength = qFromLittleEndian<quint32>(begin + 12);
    // The declared body must fill exactly the bytes between header and trailer.
    if (qint64(bodyLength) != qint64(bytes.size()) - kGrdHeaderSize - kGrdTrailerSize)
        return refuse(QStringLiteral("truncated or extended"));
    const qsizetype checked = bytes.size() - kGrdTrailerSize;
    // The check value covers the header and body and lies in the last 8 bytes.
    if (qFromLittleEndian<quint64>(begin + checked) != grdCheckValue(begin, checked))
        return refuse(QStringLiteral("damaged (check value differs)"));

    ByteReader r(begin + kGrdHeaderSize, begin + checked);
    // Built aside, so the caller's document is untouched on any refusal.
    TableDocument result;
    TableDocument::Data& d = result.data_;
    const int rows = r.number(0, kMaxRows, "row count");
    const int columns = r.number(0, kMaxColumns, "column count");
    // Each cell takes a record in the file, which bounds what may be allocated.
    if (r.ok() &&
        qint64(rows) * columns > std::min<qint64>(kMaxCells, r.remaining() / qint64(sizeof(StoredCell))))
        return refuse(QStringLiteral("more cells than the file holds"));
    const int headerRows = r.number(0, rows, "header rows");
    const int headerColumns = r.number(0, columns, "header columns");
    if (!r.ok())
        return refuse(r.error());
    d.rows = rows;
    d.columns = columns;
    d.headerRows = headerRows;
    d.headerColumns = headerColumns;
    // The same order the writer uses; a failure in any part skips the rest.
    if (!readPrintSettings(r, d.print) || !readRuns(r, d.rowHeights, rows) ||
        !readRuns(r, d.columnWidths, columns))
        return refuse(r.error());

    // Only what the file can fill: every font a non-empty name (3 bytes or more) used by some format (15
    // bytes or more), every format used by some cell (12 bytes); unused entries are refused below.
    const qint64 cellCount = qint64(rows) * columns;
    QStringList fonts;
    // Eighteen bytes per font: three for a name of one unit or more, fifteen for the format that
    // must use it.
    const int fontCount = r.number(0, std::min<qint64>(cellCount, r.remaining() / 18), "font count");
    for (int i = 0; i < fontCount && r.ok(); ++i) {
        fonts << r.string(kMaxFontNameLength);
        if (r.ok() && fonts.back().isEmpty())
            return refuse(QStringLiteral("empty font name"));
    }
    const int formatCount =
        r.number(cellCount > 0 ? 1 : 0, std::min<qint64>(cellCount, r.remaining() / 15), "format count");
    std::vector<bool> fontUsed(size_t(fontCount), false);
    for (int i = 0; i < formatCount && r.ok(); ++i) {
        CellFormat f;
        for (int* value : {&f.type, &f.inputFormat, &f.alignment, &f.fontAttributes})
            *value = r.number(0, kMaxLength, "format value");
        // With no fonts the upper bound is -1, so any format is refused.
        const int font = r.number(0, fontCount - 1, "font number");
        f.fontSize = r.number(0, kMaxLength, "font size");
        f.margin = r.number(0, kMaxLength, "margin");
        f.textColor = r.fixed<quint32>();
        f.backColor = r.fixed<quint32>();
        if (!r.ok())
            break;
        f.fontName = fonts.value(font);
        fontUsed[size_t(font)] = true;
        if (!isValidFormat(f))
            return refuse(QStringLiteral("cell format out of range"));
        // intern returns the earlier id for a format already seen, so a repeat is refused;
        // otherwise pool ids equal the file's format numbers, which cell records rely on.
        if (d.formats.intern(f) != quint32(i))
            return refuse(QStringLiteral("repeated cell format"));
    }
    if (!r.ok())
        return refuse(r.error());
    if (std::find(fontUsed.begin(), fontUsed.end(), false) != fontUsed.end())
        return refuse(QStringLiteral("unused font"));

    // Pads with zero bytes until the offset from the image start is a multiple of
    // kGrdCellAlignment, as the writer does.
    while (r.ok() && (r.position() - begin) % kGrdCellAlignment != 0) {
        const char* pad = r.take(1);
        if (pad && *pad != 0)
            return refuse(QStringLiteral("bad padding"));
    }
    const char* cellBytes = r.take(cellCount * qint64(sizeof(StoredCell)));
    if (!r.ok())
        return refuse(r.error());
    qint64 textLength = 0;
    std::vector<bool> formatUsed(size_t(formatCount), false);
    for (qint64 i = 0; i < cellCount; ++i) {
        const char* at = cellBytes + i * qint64(sizeof(StoredCell));
        StoredCell c{qFromLittleEndian<quint32>(at), qFromLittleEndian<quint32>(at + 4),
                     qFromLittleEndian<quint32>(at + 8)};
        // Texts must follow one another in cell order: lengths 3, 0, 5 need offsets 0, 3, 3.
        if (c.textOffset != textLength)
            return refuse(QStringLiteral("text out of place"));
        // Only the bits of line_bits::OfCell may be set above the length.
        if (c.textLength() > quint32(kMaxTextLength) || (c.lines() & ~line_bits::OfCell))
            return refuse(QStringLiteral("cell out of range"));
        if (c.format >= quint32(formatCount))
            return refuse(QStringLiteral("format number out of range"));
        formatUsed[c.format] = true;
        textLength += c.textLength();
    }
    if (std::find(formatUsed.begin(), formatUsed.end(), false) != formatUsed.end())
        return refuse(QStringLiteral("unused cell format"));
    const char* textBytes = r.take(2 * textLength);
    if (!r.ok())
        return refuse(QStringLiteral("texts longer than the file"));
    // Used in place where the bytes suit this machine, copied otherwise.
    const bool inPlace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(cellBytes) % alignof(StoredCell) == 0 &&
                         quintptr(textBytes) % alignof(QChar) == 0;
    if (inPlace) {
        // Each view keeps image alive for as long as it is used.
        d.cells.view(image, reinterpret_cast<const StoredCell*>(cellBytes), cellCount);
        d.texts.view(image, reinterpret_cast<const QChar*>(textBytes), textLength);
    } else {
        // Otherwise each record and text unit is decoded into the document's own stores.
        std::vector<StoredCell>& cells = d.cells.own();
        cells.resize(size_t(cellCount));
        for (qint64 i = 0; i < cellCount; ++i) {
            const char* at = cellBytes + i * qint64(sizeof(StoredCell));
            cells[size_t(i)] = {qFromLittleEndian<quint32>(at), qFromLittleEndian<quint32>(at + 4),
                                qFromLittleEndian<quint32>(at + 8)};
        }
        QString& texts = d.texts.own();
        texts.resize(textLength);
        for (qint64 i = 0; i < textLength; ++i)
            texts[i] = QChar(qFromLittleEndian<quint16>(textBytes + 2 * i));
    }

    // Each entry takes at least a gap byte, a size byte and one data byte.
    const int dataCount = r.number(0, std::min<qint64>(cellCount, r.remaining() / 2), "data count");
    qint64 index = -1;
    for (int i = 0; i < dataCount && r.ok(); ++i) {
        // Indexes are stored as gaps, so they strictly increase: gaps 0 and 4 give cells 0 and 5,
        // which with 4 columns is row 2, column 2. Since dataCount never exceeds cellCount, a
        // table with no columns has no entries and never divides by zero.
        index += 1 + qint64(r.varint());
        const int size = r.number(1, std::min<qint64>(kMaxDataSize, r.remaining()), "data size");
        const char* at = r.take(size);
        if (!r.ok())
            break;
        // Checked after take, so an index past the table fails only once its bytes are known to be
        // there.
        if (index >= cellCount)
            return refuse(QStringLiteral("data of a cell outside the table"));
        d.blobs.insert(TableDocument::positionKey(int(index / columns) + 1, int(index % columns) + 1),
                       QByteArray(at, size));
    }
    // Merges come last, after the data.
    if (!r.ok() || !readMerges(r, d.merges, rows, columns))
        return refuse(r.error());
    // Every body byte must belong to a part, so extra bytes after the merges are refused.
    if (!r.atEnd())
        return refuse(QStringLiteral("unexpected bytes at the end"));
    // Only now, with every check passed, does the caller's document change.
    document.data_ = std::move(d);
    return true;
}

} // namespace common
