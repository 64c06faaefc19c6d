#include "common/table/grd_codec.h"

#include <QHash>
#include <QtEndian>
#include <cstring>

namespace common {

namespace {
constexpr qint64 kVarint = 5;

// Writes into a buffer sized beforehand for the worst case, so no byte needs a capacity check.
class ByteWriter {
public:
    explicit ByteWriter(qint64 capacity) {
        out_.resize(qsizetype(capacity));
        p_ = out_.data();
    }
    void varint(quint32 v) {
        while (v >= 0x80) {
            *p_++ = char(v | 0x80);
            v >>= 7;
        }
        *p_++ = char(v);
    }
    template <typename T> void fixed(T v) {
        qToLittleEndian(v, p_);
        p_ += sizeof(T);
    }
    void raw(const char* bytes, qsizetype size) {
        if (size > 0)
            std::memcpy(p_, bytes, size_t(size));
        p_ += size;
    }
    void utf16(const QChar* text, qsizetype size) {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            raw(reinterpret_cast<const char*>(text), size * 2);
        } else {
            for (qsizetype i = 0; i < size; ++i)
                fixed<quint16>(text[i].unicode());
        }
    }
    void string(const QString& text) {
        varint(quint32(text.size()));
        utf16(text.constData(), text.size());
    }
    qsizetype size() const { return p_ - out_.constData(); }
    char* at(qsizetype offset) { return out_.data() + offset; }
    QByteArray finish() {
        out_.resize(size());
        out_.squeeze();
        return std::move(out_);
    }

private:
    QByteArray out_;
    char* p_ = nullptr;
};

qsizetype runCount(const std::vector<int>& sizes) {
    qsizetype runs = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        runs += i == 0 || sizes[i] != sizes[i - 1];
    return runs;
}

void writeRuns(ByteWriter& w, const std::vector<int>& sizes) {
    w.varint(quint32(runCount(sizes)));
    for (size_t i = 0; i < sizes.size();) {
        size_t end = i + 1;
        while (end < sizes.size() && sizes[end] == sizes[i])
            ++end;
        w.varint(quint32(end - i));
        w.varint(quint32(sizes[i]));
        i = end;
    }
}
} // namespace

QByteArray GrdCodec::write(const TableDocument& document) {
    const TableDocument::Data& d = document.data_;

    // Formats and fonts are numbered by first use, so equal documents give equal bytes.
    constexpr quint32 kUnused = 0xffffffffu;
    std::vector<quint32> formatNumber(d.formats.size(), kUnused);
    std::vector<quint32> usedFormats;
    qint64 textLength = 0;
    qint64 dataCount = 0;
    qint64 dataBytes = 0;
    for (const TableDocument::Cell& c : d.cells) {
        if (formatNumber[c.format] == kUnused) {
            formatNumber[c.format] = quint32(usedFormats.size());
            usedFormats.push_back(c.format);
        }
        textLength += c.textLength;
        if (c.data != 0 && !d.blobs[c.data - 1].isEmpty()) {
            ++dataCount;
            dataBytes += d.blobs[c.data - 1].size();
        }
    }
    QHash<QString, quint32> fontNumber;
    QStringList fonts;
    qint64 fontChars = 0;
    for (quint32 id : usedFormats) {
        const QString& name = d.formats.at(id).fontName;
        if (!fontNumber.contains(name)) {
            fontNumber.insert(name, quint32(fonts.size()));
            fonts << name;
            fontChars += name.size();
        }
    }

    const qint64 capacity =
        kGrdHeaderSize + kGrdTrailerSize + 4 * kVarint + 9 * kVarint + 2 * d.print.title.size() +
        (2 + 2 * qint64(d.rows) + 2 * qint64(d.columns)) * kVarint + kVarint * (1 + qint64(fonts.size())) +
        2 * fontChars + (1 + qint64(usedFormats.size())) * (7 * kVarint + 8) +
        3 * kVarint * qint64(d.cells.size()) + 2 * textLength + kVarint * (1 + 2 * dataCount) + dataBytes +
        kVarint * (1 + 4 * qint64(d.merges.size()));
    ByteWriter w(capacity);
    w.raw(kGrdMagic, sizeof kGrdMagic);
    w.fixed<quint16>(kGrdVersion);
    w.fixed<quint16>(0);
    w.fixed<quint32>(0); // body length, filled in below

    for (int value : {d.rows, d.columns, d.headerRows, d.headerColumns})
        w.varint(quint32(value));

    const PrintSettings& p = d.print;
    for (int value :
         {p.paper, p.orientation, p.marginLeft, p.marginTop, p.marginRight, p.marginBottom, p.copies})
        w.varint(quint32(value));
    w.varint((quint32(p.scale) << 1) ^ quint32(p.scale >> 31));
    w.string(p.title);

    writeRuns(w, d.rowHeights);
    writeRuns(w, d.columnWidths);

    w.varint(quint32(fonts.size()));
    for (const QString& name : fonts)
        w.string(name);

    w.varint(quint32(usedFormats.size()));
    for (quint32 id : usedFormats) {
        const CellFormat& f = d.formats.at(id);
        for (int value : {f.type, f.inputFormat, f.alignment, f.fontAttributes,
                          int(fontNumber.value(f.fontName)), f.fontSize, f.margin})
            w.varint(quint32(value));
        w.fixed<quint32>(f.textColor);
        w.fixed<quint32>(f.backColor);
    }

    for (const TableDocument::Cell& c : d.cells) {
        w.varint(formatNumber[c.format]);
        w.varint(c.lines);
        w.varint(c.textLength);
    }
    for (const TableDocument::Cell& c : d.cells)
        w.utf16(d.texts.constData() + c.textOffset, c.textLength);

    w.varint(quint32(dataCount));
    qint64 previous = -1;
    for (size_t i = 0; i < d.cells.size(); ++i) {
        const quint32 slot = d.cells[i].data;
        if (slot == 0 || d.blobs[slot - 1].isEmpty())
            continue;
        const QByteArray& bytes = d.blobs[slot - 1];
        w.varint(quint32(qint64(i) - previous - 1));
        w.varint(quint32(bytes.size()));
        w.raw(bytes.constData(), bytes.size());
        previous = qint64(i);
    }

    w.varint(quint32(d.merges.size()));
    for (const CellRange& m : d.merges)
        for (int value : {m.row, m.column, m.rows, m.columns})
            w.varint(quint32(value));

    qToLittleEndian(quint32(w.size() - kGrdHeaderSize), w.at(12));
    w.fixed<quint64>(grdCheckValue(w.at(0), w.size()));
    return w.finish();
}

} // namespace common
