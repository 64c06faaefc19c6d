#include "common/table/grd_codec.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace common {

namespace {
// Writes a document twice: first only counting bytes, then into a buffer of exactly that size, so the
// image is allocated once and never copied.
class ByteWriter {
public:
    ByteWriter() = default;
    // Writes into reuse when it is nobody else's and large enough: its pages are already in memory, where
    // a fresh buffer of megabytes costs a page fault per page. A fresh one gets room to grow into.
    ByteWriter(qsizetype size, QByteArray&& reuse) {
        if (reuse.isDetached() && reuse.capacity() >= size)
            out_ = std::move(reuse);
        else
            out_.reserve(size + size / 16);
        out_.resize(size);
        p_ = out_.data();
    }

    void varint(quint32 v) {
        while (v >= 0x80) {
            put(char(v | 0x80));
            v >>= 7;
        }
        put(char(v));
    }
    template <typename T> void fixed(T v) {
        if (p_)
            qToLittleEndian(v, p_ + size_);
        size_ += qsizetype(sizeof(T));
    }
    void raw(const char* bytes, qsizetype size) {
        if (p_ && size > 0)
            std::memcpy(p_ + size_, bytes, size_t(size));
        size_ += size;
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
    qsizetype size() const { return size_; }
    QByteArray& bytes() { return out_; }

private:
    void put(char byte) {
        if (p_)
            p_[size_] = byte;
        ++size_;
    }

    QByteArray out_;
    char* p_ = nullptr;
    qsizetype size_ = 0;
};

void writeRuns(ByteWriter& w, const std::vector<int>& sizes) {
    quint32 runs = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        runs += i == 0 || sizes[i] != sizes[i - 1];
    w.varint(runs);
    for (size_t i = 0; i < sizes.size();) {
        size_t end = i + 1;
        while (end < sizes.size() && sizes[end] == sizes[i])
            ++end;
        w.varint(quint32(end - i));
        w.varint(quint32(sizes[i]));
        i = end;
    }
}

// What is numbered or ordered before writing: formats and fonts by first use, data by cell.
struct Plan {
    std::vector<quint32> formatNumber; // by pool id
    std::vector<quint32> usedFormats;  // pool ids in first-use order
    QStringList fonts;
    QHash<QString, quint32> fontNumber;
    std::vector<std::pair<qint64, const QByteArray*>> data;
};
} // namespace

QByteArray GrdCodec::write(const TableDocument& document, QByteArray reuse) {
    const TableDocument::Data& d = document.data_;
    const StoredCell* cells = d.cells.data();
    const qsizetype cellCount = d.cells.size();

    constexpr quint32 kUnused = 0xffffffffu;
    Plan plan;
    plan.formatNumber.assign(d.formats.size(), kUnused);
    for (qsizetype i = 0; i < cellCount; ++i) {
        if (plan.formatNumber[cells[i].format] == kUnused) {
            plan.formatNumber[cells[i].format] = quint32(plan.usedFormats.size());
            plan.usedFormats.push_back(cells[i].format);
        }
    }
    for (quint32 id : plan.usedFormats) {
        const QString& name = d.formats.at(id).fontName;
        if (!plan.fontNumber.contains(name)) {
            plan.fontNumber.insert(name, quint32(plan.fonts.size()));
            plan.fonts << name;
        }
    }
    for (auto it = d.blobs.cbegin(); it != d.blobs.cend(); ++it) {
        const qint64 row = qint64(it.key() >> 32);
        const qint64 column = qint64(quint32(it.key()));
        plan.data.emplace_back((row - 1) * d.columns + (column - 1), &it.value());
    }
    std::sort(plan.data.begin(), plan.data.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    auto writeAll = [&](ByteWriter& w) {
        w.raw(kGrdMagic, sizeof kGrdMagic);
        w.fixed<quint16>(kGrdVersion);
        w.fixed<quint16>(0);
        // The body length: known in the second pass, where the buffer has the exact size.
        w.fixed<quint32>(quint32(w.bytes().size() - kGrdHeaderSize - kGrdTrailerSize));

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

        w.varint(quint32(plan.fonts.size()));
        for (const QString& name : plan.fonts)
            w.string(name);

        w.varint(quint32(plan.usedFormats.size()));
        for (quint32 id : plan.usedFormats) {
            const CellFormat& f = d.formats.at(id);
            for (int value : {f.type, f.inputFormat, f.alignment, f.fontAttributes,
                              int(plan.fontNumber.value(f.fontName)), f.fontSize, f.margin})
                w.varint(quint32(value));
            w.fixed<quint32>(f.textColor);
            w.fixed<quint32>(f.backColor);
        }

        // Cells as they lie in memory, aligned, so a reader can use them in place.
        while (w.size() % kGrdCellAlignment != 0)
            w.raw("", 1);
        quint32 offset = 0;
        for (qsizetype i = 0; i < cellCount; ++i) {
            w.fixed<quint32>(offset);
            w.fixed<quint32>(cells[i].packed);
            w.fixed<quint32>(plan.formatNumber[cells[i].format]);
            offset += cells[i].textLength();
        }
        // Texts that lie one after the other in the store (as a filled table's do) go out in one copy.
        for (qsizetype i = 0; i < cellCount;) {
            const quint32 begin = cells[i].textOffset;
            quint32 end = begin + cells[i].textLength();
            for (++i; i < cellCount && (cells[i].textLength() == 0 || cells[i].textOffset == end); ++i)
                end += cells[i].textLength();
            w.utf16(d.texts.data() + begin, end - begin);
        }

        w.varint(quint32(plan.data.size()));
        qint64 previous = -1;
        for (const auto& [index, bytes] : plan.data) {
            w.varint(quint32(index - previous - 1));
            w.varint(quint32(bytes->size()));
            w.raw(bytes->constData(), bytes->size());
            previous = index;
        }

        w.varint(quint32(d.merges.size()));
        for (const CellRange& m : d.merges)
            for (int value : {m.row, m.column, m.rows, m.columns})
                w.varint(quint32(value));
        w.fixed<quint64>(0); // check value, below
    };

    ByteWriter counter;
    writeAll(counter);
    ByteWriter w(counter.size(), std::move(reuse));
    writeAll(w);
    QByteArray& image = w.bytes();
    const qsizetype checked = image.size() - kGrdTrailerSize;
    qToLittleEndian(grdCheckValue(image.constData(), checked), image.data() + checked);
    return std::move(image);
}

} // namespace common
