/*
 * Holds a grid of cells whose texts live in one character store, each cell addressing its text by
 * offset and length. Formats are interned in a table and referred to by index, and per-cell byte
 * data sits in a hash keyed by position. A text write reuses the cell's slot when the new text
 * fits and appends otherwise, counting abandoned characters in unusedText until compactTexts
 * repacks the store. Format setters go through changeFormats, and observers registered with
 * subscribe run on each commit until their CommitSubscription is reset.
 */
#include "common/table/table_document.h"

#include <algorithm>

namespace common {

namespace {
// Compaction by waste alone needs more than this many unused characters and more than half the
// store, so small amounts of waste do not trigger a repack.
constexpr qsizetype kCompactThreshold = 1 << 20;
} // namespace

TableDocument& TableDocument::operator=(const TableDocument& other) {
    if (this != &other)
        data_ = other.data_;
    return *this;
}

TableDocument& TableDocument::operator=(TableDocument&& other) noexcept {
    data_ = std::move(other.data_);
    return *this;
}

// Each dimension is clamped first, then rows are cut to kMaxCells / columns, rounded down, when
// the product is too large. Every cell starts with empty text at offset 0 and the default format.
void TableDocument::create(int rows, int columns) {
    rows = std::clamp(rows, 0, kMaxRows);
    columns = std::clamp(columns, 0, kMaxColumns);
    if (columns > 0 && qint64(rows) * columns > kMaxCells)
        rows = int(kMaxCells / columns);
    data_ = Data{};
    data_.rows = rows;
    data_.columns = columns;
    data_.cells.own().assign(size_t(rows) * size_t(columns), Cell{0, 0, data_.formats.defaultFormat()});
    data_.rowHeights.assign(size_t(rows), kDefaultRowHeight);
    data_.columnWidths.assign(size_t(columns), kDefaultColumnWidth);
}

bool TableDocument::isCell(int row, int column) const {
    return row >= 1 && row <= data_.rows && column >= 1 && column <= data_.columns;
}

// Works in 64 bits so row + rows − 1 cannot overflow int. For example, row 0 with 3 rows on a
// 10-row table gives rows 1..2. A range lying wholly outside the table gives an empty range.
CellRange TableDocument::clipped(const CellRange& range) const {
    if (range.isEmpty())
        return {};
    const qint64 first = std::max<qint64>(range.row, 1);
    const qint64 last = std::min<qint64>(qint64(range.row) + range.rows - 1, data_.rows);
    const qint64 firstColumn = std::max<qint64>(range.column, 1);
    const qint64 lastColumn = std::min<qint64>(qint64(range.column) + range.columns - 1, data_.columns);
    if (first > last || firstColumn > lastColumn)
        return {};
    return {int(first), int(firstColumn), int(last - first + 1), int(lastColumn - firstColumn + 1)};
}

QString TableDocument::text(int row, int column) const {
    return textView(row, column).toString();
}

QStringView TableDocument::textView(int row, int column) const {
    return isCell(row, column) ? textOf(cell(row, column)) : QStringView();
}

bool TableDocument::setText(int row, int column, const QString& text) {
    return isCell(row, column) && storeText(cell(row, column), text);
}

// A text no longer than the old one is overwritten in place and the leftover counted as unused:
// "abcd" replaced by "xy" adds 2. A longer text releases the old slot and is appended at the end,
// after a compaction if the store would pass its limit or the waste is large. A text over
// kMaxTextLength returns false with the cell unchanged. One that still does not fit after
// compaction returns false with the cell left empty.
bool TableDocument::storeText(Cell& c, QStringView text) {
    if (text.size() > kMaxTextLength)
        return false;
    Data& d = data_;
    const qsizetype old = c.textLength();
    if (text.size() <= old) {
        if (!text.isEmpty())
            std::copy(text.begin(), text.end(), d.texts.own().data() + c.textOffset);
        d.unusedText += old - text.size();
        c.setTextLength(quint32(text.size()));
        return true;
    }
    // The old characters are marked unused before any compaction, so compactTexts does not copy
    // them.
    d.unusedText += old;
    c.setTextLength(0);
    if (d.texts.size() + text.size() > kMaxTextStore ||
        (d.unusedText > kCompactThreshold && d.unusedText > d.texts.size() / 2))
        compactTexts();
    if (d.texts.size() + text.size() > kMaxTextStore)
        return false;
    c.textOffset = quint32(d.texts.size());
    c.setTextLength(quint32(text.size()));
    d.texts.own().append(text);
    return true;
}

// Rebuilds the store with only each cell's current characters, in cell order, and rewrites every
// offset. A cell without text gets the offset where the next text would start.
void TableDocument::compactTexts() {
    Data& d = data_;
    QString packed;
    packed.reserve(d.texts.size() - d.unusedText);
    for (Cell& c : d.cells.own()) {
        const auto offset = quint32(packed.size());
        packed.append(d.texts.data() + c.textOffset, c.textLength());
        c.textOffset = offset;
    }
    d.texts.own() = std::move(packed);
    d.unusedText = 0;
}

// The characters stay in the store as waste until the next compaction.
void TableDocument::releaseText(Cell& c) {
    data_.unusedText += c.textLength();
    c.setTextLength(0);
}

QByteArray TableDocument::data(int row, int column) const {
    return isCell(row, column) ? data_.blobs.value(positionKey(row, column)) : QByteArray();
}

bool TableDocument::setData(int row, int column, const QByteArray& bytes) {
    if (!isCell(row, column) || bytes.size() > kMaxDataSize)
        return false;
    if (bytes.isEmpty())
        data_.blobs.remove(positionKey(row, column));
    else
        data_.blobs.insert(positionKey(row, column), bytes);
    return true;
}

// Reads each key back as a row (high 32 bits) and a column (low 32 bits), and lets where rewrite
// the position. Entries for which where returns false are dropped, and two blobs moved to the same
// position leave only one.
void TableDocument::moveData(const std::function<bool(int& row, int& column)>& where) {
    QHash<quint64, QByteArray> moved;
    for (auto it = data_.blobs.cbegin(); it != data_.blobs.cend(); ++it) {
        int row = int(it.key() >> 32);
        int column = int(quint32(it.key()));
        if (where(row, column))
            moved.insert(positionKey(row, column), it.value());
    }
    data_.blobs = std::move(moved);
}

CellFormat TableDocument::format(int row, int column) const {
    return isCell(row, column) ? data_.formats.at(cell(row, column).format) : CellFormat{};
}

int TableDocument::lines(int row, int column) const {
    return isCell(row, column) ? cell(row, column).lines() : 0;
}

// Only texts and byte data are cleared; formats and lines stay. Returns whether any cell lay in
// the range.
bool TableDocument::clear(const CellRange& range) {
    const CellRange r = clipped(range);
    for (int row = r.row; row < r.row + r.rows; ++row) {
        for (int column = r.column; column < r.column + r.columns; ++column) {
            releaseText(cell(row, column));
            data_.blobs.remove(positionKey(row, column));
        }
    }
    return !r.isEmpty();
}

// Each old format index is mapped to a new index once per call. For example, a million cells
// sharing three formats run the change and the interning only three times.
template <typename Change> bool TableDocument::changeFormats(const CellRange& range, Change change) {
    const CellRange r = clipped(range);
    QHash<quint32, quint32> changed;
    for (int row = r.row; row < r.row + r.rows; ++row) {
        for (int column = r.column; column < r.column + r.columns; ++column) {
            Cell& c = cell(row, column);
            auto it = changed.constFind(c.format);
            if (it == changed.constEnd()) {
                CellFormat f = data_.formats.at(c.format);
                change(f);
                it = changed.insert(c.format, data_.formats.intern(f));
            }
            c.format = it.value();
        }
    }
    return !r.isEmpty();
}

bool TableDocument::setFormat(const CellRange& range, const CellFormat& format) {
    if (!isValidFormat(format))
        return false;
    return changeFormats(range, [&](CellFormat& f) { f = format; });
}

bool TableDocument::setType(const CellRange& range, int type) {
    // An out-of-range type is stored as Text instead of being rejected, unlike the other setters,
    // which return false.
    const int stored = type >= cell_type::Text && type <= cell_type::ByteData ? type : cell_type::Text;
    return changeFormats(range, [&](CellFormat& f) { f.type = stored; });
}

bool TableDocument::setInputFormat(const CellRange& range, int inputFormat) {
    if (inputFormat < 0 || inputFormat > kLastInputFormat)
        return false;
    return changeFormats(range, [&](CellFormat& f) { f.inputFormat = inputFormat; });
}

bool TableDocument::setAlignment(const CellRange& range, int value) {
    if (value < 1 || value > alignment::Last)
        return false;
    return changeFormats(range, [&](CellFormat& f) { f.alignment = value; });
}

bool TableDocument::setTextColor(const CellRange& range, QRgb color) {
    // The alpha is forced to 0xff, so the stored colour is always opaque.
    return changeFormats(range, [&](CellFormat& f) { f.textColor = color | 0xff000000u; });
}

bool TableDocument::setBackColor(const CellRange& range, QRgb color) {
    return changeFormats(range, [&](CellFormat& f) { f.backColor = color | 0xff000000u; });
}

bool TableDocument::clearBackColor(const CellRange& range) {
    return changeFormats(range, [&](CellFormat& f) { f.backColor = kTransparent; });
}

bool TableDocument::setFontName(const CellRange& range, const QString& name) {
    if (name.isEmpty() || name.size() > kMaxFontNameLength)
        return false;
    return changeFormats(range, [&](CellFormat& f) { f.fontName = name; });
}

bool TableDocument::setFontSize(const CellRange& range, int size) {
    if (size < 1 || size > kMaxFontSize)
        return false;
    return changeFormats(range, [&](CellFormat& f) { f.fontSize = size; });
}

bool TableDocument::setFontAttributes(const CellRange& range, int bits) {
    return changeFormats(range, [&](CellFormat& f) { f.fontAttributes = bits & font_bits::All; });
}

bool TableDocument::setMargin(const CellRange& range, int margin) {
    if (margin < 0 || margin > kMaxLength)
        return false;
    return changeFormats(range, [&](CellFormat& f) { f.margin = margin; });
}

// Bits outside line_bits::All are dropped.
bool TableDocument::addLines(const CellRange& range, int bits) {
    if (clipped(range).isEmpty())
        return false;
    changeLines(clipped(range), bits & line_bits::All, true);
    return true;
}

bool TableDocument::removeLines(const CellRange& range, int bits) {
    if (clipped(range).isEmpty())
        return false;
    changeLines(clipped(range), bits & line_bits::All, false);
    return true;
}

// Outer edge bits go only to the range's border cells and inner bits to edges between cells, each
// shared edge being set on both neighbours. For example, InnerVertical on two columns gives the
// left one Right and the right one Left. Diagonal bits go to every cell.
void TableDocument::changeLines(const CellRange& r, int bits, bool add) {
    using namespace line_bits;
    auto apply = [add](Cell& c, int cellBits) {
        c.setLines(add ? (c.lines() | cellBits) : (c.lines() & ~cellBits));
    };
    const int lastRow = r.lastRow();
    const int lastColumn = r.lastColumn();
    for (int row = r.row; row <= lastRow; ++row) {
        for (int column = r.column; column <= lastColumn; ++column) {
            int cellBits = bits & Diagonals;
            if (bits & (column == r.column ? Left : InnerVertical))
                cellBits |= Left;
            if (bits & (column == lastColumn ? Right : InnerVertical))
                cellBits |= Right;
            if (bits & (row == r.row ? Top : InnerHorizontal))
                cellBits |= Top;
            if (bits & (row == lastRow ? Bottom : InnerHorizontal))
                cellBits |= Bottom;
            apply(cell(row, column), cellBits);
        }
    }
    // The same edges seen from the cells outside the range.
    for (int row = r.row; row <= lastRow; ++row) {
        // The neighbour is touched only when it exists; at the table's edge there is no outside
        // cell to update.
        if ((bits & Left) && r.column > 1)
            apply(cell(row, r.column - 1), Right);
        if ((bits & Right) && lastColumn < data_.columns)
            apply(cell(row, lastColumn + 1), Left);
    }
    for (int column = r.column; column <= lastColumn; ++column) {
        if ((bits & Top) && r.row > 1)
            apply(cell(r.row - 1, column), Bottom);
        if ((bits & Bottom) && lastRow < data_.rows)
            apply(cell(lastRow + 1, column), Top);
    }
}

// Stored settings are always sanitized.
void TableDocument::setPrintSettings(const PrintSettings& settings) {
    data_.print = sanitized(settings);
}

// An estimate: it counts cells, the whole text store including unused characters, blob payloads,
// row and column sizes, and merges, but not the format table or container overhead.
qsizetype TableDocument::heldBytes() const {
    const Data& d = data_;
    qsizetype total = d.cells.size() * qsizetype(sizeof(Cell)) + d.texts.size() * qsizetype(sizeof(QChar));
    for (const QByteArray& bytes : d.blobs)
        total += bytes.size();
    total += qsizetype((d.rowHeights.size() + d.columnWidths.size()) * sizeof(int));
    total += qsizetype(d.merges.size() * sizeof(CellRange));
    return total;
}

void TableDocument::commit() const {
    // A copy, so an observer may end its own subscription.
    const auto entries = observers_->entries;
    for (const auto& [id, observer] : entries)
        observer();
}

// Each call takes the current id and advances the counter, so reset removes just this entry.
CommitSubscription TableDocument::subscribe(std::function<void()> observer) {
    observers_->entries.emplace_back(observers_->next, std::move(observer));
    return CommitSubscription(observers_, observers_->next++);
}

// Any subscription held before is dropped first, and the source is left detached, with id 0.
CommitSubscription& CommitSubscription::operator=(CommitSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        observers_ = std::move(other.observers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Once the document's observer list is gone, the lock fails and there is nothing to remove.
void CommitSubscription::reset() {
    if (const auto observers = observers_.lock())
        std::erase_if(observers->entries, [this](const auto& entry) { return entry.first == id_; });
    observers_.reset();
}

} // namespace common
