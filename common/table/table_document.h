#pragma once

#include "common/table/cell_format.h"
#include "common/table/cell_range.h"
#include "common/table/cell_store.h"
#include "common/table/commit_subscription.h"
#include "common/table/format_pool.h"
#include "common/table/print_settings.h"
#include "common/text/text_block.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace common {

// The table document of both programs: cells with texts, formats, lines and data, merged blocks, row
// heights and column widths, frozen header counts and print settings. No widgets: GridView shows it,
// TablePainter draws it, the table printer prints it.
//
// Rules for bad arguments, everywhere: rows and columns count from 1; a cell outside the table reads as
// an empty default cell and is not written (setters return false); a range is clipped to the table and a
// range with no cell inside changes nothing; a value outside its set is refused (false, nothing changes)
// unless the setter says it is clamped. Nothing here throws or crashes on bad input.
class TableDocument {
public:
    TableDocument() = default;
    TableDocument(int rows, int columns) { create(rows, columns); }
    // Copies take the content; commit subscriptions stay with the object they were made on.
    TableDocument(const TableDocument& other) : data_(other.data_) {}
    TableDocument(TableDocument&& other) noexcept : data_(std::move(other.data_)) {}
    TableDocument& operator=(const TableDocument& other);
    TableDocument& operator=(TableDocument&& other) noexcept;

    // Replaces everything with rows × columns empty default cells; counts are clamped to 0..kMaxRows,
    // 0..kMaxColumns and kMaxCells in all. Print settings return to their defaults.
    void create(int rows, int columns);
    int rowCount() const { return data_.rows; }
    int columnCount() const { return data_.columns; }
    bool isCell(int row, int column) const;
    CellRange all() const { return {1, 1, data_.rows, data_.columns}; }
    // The part of range inside the table (empty when none).
    CellRange clipped(const CellRange& range) const;

    // Cell content.
    QString text(int row, int column) const;
    // The same without a copy, valid until the document changes.
    QStringView textView(int row, int column) const;
    // Texts longer than kMaxTextLength are refused.
    bool setText(int row, int column, const QString& text);
    QByteArray data(int row, int column) const;
    bool setData(int row, int column, const QByteArray& data); // up to kMaxDataSize bytes
    CellFormat format(int row, int column) const;
    // The cell's own line bits (edges 1, 2, 4, 8 and diagonals 64, 128, 256).
    int lines(int row, int column) const;
    // Empties texts and data; formats and lines stay.
    bool clear(const CellRange& range);

    // Formats over a range.
    bool setFormat(const CellRange& range, const CellFormat& format); // format is checked as the setters do
    bool setType(const CellRange& range, int type);                   // values other than 1..4 store 1 (text)
    bool setInputFormat(const CellRange& range, int inputFormat);     // 0..8
    bool setAlignment(const CellRange& range, int alignment);         // 1..14
    // Colours are RGB: the alpha channel is ignored and the colour stored opaque, so qRgb(0, 0, 0) and
    // the RGB integer 0 are both black. clearBackColor takes the background away.
    bool setTextColor(const CellRange& range, QRgb color);
    bool setBackColor(const CellRange& range, QRgb color);
    bool clearBackColor(const CellRange& range);
    bool setFontName(const CellRange& range, const QString& name); // 1..256 characters
    bool setFontSize(const CellRange& range, int size);            // 1..kMaxFontSize
    bool setFontAttributes(const CellRange& range, int bits);      // bits outside 15 are dropped
    bool setMargin(const CellRange& range, int margin);            // 0..kMaxLength
    // Line bits as the range sees them: outer edges, inner lines, diagonals in every cell. Unknown bits
    // are dropped. An edge is shared by both cells beside it, so a neighbour outside the range follows.
    bool addLines(const CellRange& range, int bits);
    bool removeLines(const CellRange& range, int bits);

    // Merging. The range grows to take in every merged block it touches; the top-left cell shows the
    // block, the texts of the others are kept hidden. Refused when fewer than two cells remain.
    bool merge(const CellRange& range);
    // Splits the merged block holding the cell; false when there is none.
    bool split(int row, int column);
    // The merged block holding the cell, the cell alone when it is not merged, empty outside the table.
    CellRange mergedRange(int row, int column) const;
    // Sorted by first row, then first column.
    const std::vector<CellRange>& merges() const { return data_.merges; }

    // Structure. Rows and columns are inserted before the given one (count + 1 appends) with default cells
    // and sizes, and refused past the limits. Deleting clips the count to the table.
    bool insertRows(int before, int count = 1);
    // Whether so many more rows (columns, other's rows appended) stay within the limits.
    bool canInsertRows(int count) const;
    bool canInsertColumns(int count) const;
    bool canAppendRows(const TableDocument& other) const;
    bool deleteRows(int first, int count = 1);
    bool insertColumns(int before, int count = 1);
    bool deleteColumns(int first, int count = 1);
    int rowHeight(int row) const;      // 0 outside
    int columnWidth(int column) const; // 0 outside
    // Sets a run of rows or columns, clipped to the table; sizes outside 0..kMaxLength are refused.
    bool setRowHeight(int first, int count, int height);
    bool setColumnWidth(int first, int count, int width);
    // Offset of a row's top edge (a column's left edge) from the table's, in 0.1 mm; count + 1 gives the
    // whole height (width). Clamped to 1..count + 1.
    qint64 rowTop(int row) const;
    qint64 columnLeft(int column) const;
    qint64 totalHeight() const { return rowTop(data_.rows + 1); }
    qint64 totalWidth() const { return columnLeft(data_.columns + 1); }
    // The row (column) holding an offset in 0.1 mm, clamped to 1..count; 0 when the table has none.
    int rowAt(qint64 offset) const;
    int columnAt(qint64 offset) const;
    // Frozen header rows and columns, clamped to 0..count.
    int headerRows() const { return data_.headerRows; }
    int headerColumns() const { return data_.headerColumns; }
    void setHeaderRows(int count);
    void setHeaderColumns(int count);

    // Blocks. extract copies a block as a document of its own (cells, formats, lines, data, merges inside
    // it, sizes, print settings). paste writes a block's cells at a cell: merged blocks under the target
    // are split and the block's own merges applied; with extend the table grows to take the whole block,
    // otherwise the block is clipped. pasteTexts writes texts only, formats stay.
    TableDocument extract(const CellRange& range) const;
    bool paste(const TableDocument& block, int row, int column, bool extend);
    bool pasteTexts(const QList<QStringList>& rows, int row, int column, bool extend);
    bool pasteTexts(const TextBlock& block, int row, int column, bool extend);
    // Appends other's rows below the last row, widening the table when other has more columns.
    bool appendRows(const TableDocument& other);

    const PrintSettings& printSettings() const { return data_.print; }
    // Stored sanitized (see print_settings.h).
    void setPrintSettings(const PrintSettings& settings);

    // Whole-document images (undo) and .grd files share one format (docs/grd-format.md): the same document
    // always gives the same bytes. Reading refuses damaged input with a reason and leaves the document
    // as it was. Saving replaces the file only when the whole new file is written.
    // reuse: a buffer of an image no longer needed, written over when it is nobody else's and large enough
    // (cheaper than fresh memory for large documents).
    QByteArray toBytes(QByteArray reuse = {}) const;
    bool fromBytes(const QByteArray& bytes, QString* error = nullptr);
    bool saveFile(const QString& path, QString* error = nullptr) const;
    bool loadFile(const QString& path, QString* error = nullptr);
    // The memory the content takes (cells, texts, data, sizes, merges), for keeping copies in bounds.
    qsizetype heldBytes() const;

    // Commit tells the views showing this document that it changed; they re-read and repaint it.
    void commit() const;
    // Calls observer at every commit for as long as the subscription lives. Safe either way round: a
    // subscription outliving its document does nothing.
    [[nodiscard]] CommitSubscription subscribe(std::function<void()> observer);

private:
    friend class GrdCodec;
    friend class UndoStep;

    using Cell = StoredCell;
    // Offsets into the text store are 32-bit.
    static constexpr qsizetype kMaxTextStore = 0x7fffffff;
    struct Data {
        int rows = 0;
        int columns = 0;
        CellStore cells; // row-major
        TextStore texts; // every cell's text lies in here
        qsizetype unusedText = 0;
        QHash<quint64, QByteArray> blobs; // data bytes by position
        FormatPool formats;
        std::vector<int> rowHeights;
        std::vector<int> columnWidths;
        std::vector<CellRange> merges;
        int headerRows = 0;
        int headerColumns = 0;
        PrintSettings print;
        // Caches, rebuilt on demand.
        mutable std::vector<qint64> rowTops;
        mutable std::vector<qint64> columnLefts;
        mutable QHash<qint64, int> mergeOfCell;
        mutable bool mergeIndexValid = false;
    };

    qsizetype indexOf(int row, int column) const { return qsizetype(row - 1) * data_.columns + (column - 1); }
    static quint64 positionKey(int row, int column) {
        return (quint64(quint32(row)) << 32) | quint32(column);
    }
    const Cell& cell(int row, int column) const { return data_.cells.data()[indexOf(row, column)]; }
    Cell& cell(int row, int column) { return data_.cells.own()[size_t(indexOf(row, column))]; }
    QStringView textOf(const Cell& cell) const {
        return QStringView(data_.texts.data() + cell.textOffset, cell.textLength());
    }
    bool storeText(Cell& cell, QStringView text);
    void releaseText(Cell& cell);
    // Moves the data bytes with their cells; where returns false for a cell that is gone.
    void moveData(const std::function<bool(int& row, int& column)>& where);
    void compactTexts();
    template <typename Change> bool changeFormats(const CellRange& range, Change change);
    void changeLines(const CellRange& range, int bits, bool add);
    void copyCell(const TableDocument& source, int sourceRow, int sourceColumn, int row, int column,
                  QHash<quint32, quint32>& formatMap);
    int mergeIndexAt(int row, int column) const;
    void invalidateGeometry();
    void invalidateMerges() { data_.mergeIndexValid = false; }

    Data data_;
    std::shared_ptr<CommitObservers> observers_ = std::make_shared<CommitObservers>();
};

} // namespace common
