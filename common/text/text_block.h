#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace common {

// The texts of a block of cells, row by row, in one buffer: a reader of many rows fills it without a
// string per cell. Header only, so the readers build without further libraries.
class TextBlock {
public:
    explicit TextBlock(int columns) : columns_(std::max(columns, 1)) {}

    int columns() const { return columns_; }
    // A last row that is not complete counts.
    qsizetype rows() const { return (qsizetype(ends_.size()) + columns_ - 1) / columns_; }
    // Empty outside the block; row and column count from 0.
    QStringView text(qsizetype row, int column) const {
        const qsizetype index = row * columns_ + column;
        if (row < 0 || column < 0 || column >= columns_ || index >= qsizetype(ends_.size()))
            return {};
        const qsizetype begin = index == 0 ? 0 : ends_[size_t(index - 1)];
        return QStringView(texts_).sliced(begin, ends_[size_t(index)] - begin);
    }

    // All texts one after the other; a cell's text is a view into it.
    const QString& buffer() const { return texts_; }
    qsizetype textSize() const { return texts_.size(); }

    // The next cell's text.
    void append(QStringView text) {
        texts_.append(text);
        ends_.push_back(texts_.size());
    }
    // The same from UTF-8, decoded as QString::fromUtf8 decodes it.
    void appendUtf8(const char* bytes, qsizetype size) {
        const qsizetype begin = texts_.size();
        // A UTF-8 byte never gives more than one UTF-16 unit. The buffer grows geometrically.
        if (texts_.capacity() < begin + size)
            texts_.reserve(std::max(begin + size, 2 * texts_.capacity()));
        texts_.resize(begin + size);
        QChar* end =
            decodeWellFormed(reinterpret_cast<const unsigned char*>(bytes), size, texts_.data() + begin);
        if (!end)
            end = utf8_.appendToBuffer(texts_.data() + begin, QByteArrayView(bytes, size));
        texts_.truncate(end - texts_.constData());
        ends_.push_back(texts_.size());
    }
    void reserveRows(qsizetype rows) { ends_.reserve(size_t(rows * columns_)); }

private:
    // Characters of the basic plane written plainly, as every decoder reads them; nullptr for anything
    // else (malformed bytes, four-byte sequences, byte-order marks), which Qt's decoder then reads.
    static QChar* decodeWellFormed(const unsigned char* in, qsizetype size, QChar* out) {
        const unsigned char* end = in + size;
        while (in < end) {
            const unsigned char lead = *in;
            if (lead < 0x80) {
                *out++ = QChar(char16_t(lead));
                ++in;
            } else if (lead >= 0xC2 && lead <= 0xDF && end - in >= 2 && (in[1] & 0xC0) == 0x80) {
                *out++ = QChar(char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F)));
                in += 2;
            } else if (lead >= 0xE0 && lead <= 0xEF && end - in >= 3 && (in[1] & 0xC0) == 0x80 &&
                       (in[2] & 0xC0) == 0x80) {
                const auto c = char16_t(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
                if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF || c >= 0xFFFE)
                    return nullptr;
                *out++ = QChar(c);
                in += 3;
            } else {
                return nullptr;
            }
        }
        return out;
    }

    int columns_;
    QString texts_;
    std::vector<qsizetype> ends_; // where each cell's text ends in texts_
    QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace common
