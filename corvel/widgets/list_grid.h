#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corvel {

struct ListColumn {
    QString header;
    int width; // pixels; 0 hides the column, its cells still hold data
};

// The rows of a long list, read as they come into view: a count, and blocks of rows on demand.
class ListRowSource {
public:
    virtual ~ListRowSource() = default;
    virtual int rowCount() const = 0;
    // The cells of rows first … first + count - 1 (0-based, in the list's order); fewer when the records
    // ended since they were counted.
    virtual std::vector<QStringList> rows(int first, int count) = 0;
};

// Rows of texts with an optional tick column 0. Data rows count from 1, as the header is row 0. The
// rows of a source come first, read in blocks with a small cache; appended rows follow them. Ticks and
// edits are kept apart from the cache, so reading a block again loses neither.
class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    void setColumns(const std::vector<ListColumn>& columns);
    void setHeader(int column, const QString& text);
    void setTickColumn(bool on) { tickColumn_ = on; }
    bool hasTickColumn() const { return tickColumn_; }

    int dataRowCount() const { return sourceRows_ + static_cast<int>(rows_.size()); }
    void clearRows();
    // Replaces every row by the rows of the source, unticked.
    void setSource(std::shared_ptr<ListRowSource> source);
    void appendRow(QStringList texts);
    void appendRows(std::vector<QStringList> rows);
    void removeDataRow(int row);
    // A row may hold cells beyond the shown columns (a record's key): text reads them, rowTexts does not.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QStringList rowTexts(int row) const;
    // The first row whose cell in column is text, looking at row hint first; 0 when there is none.
    int findRow(int column, const QString& text, int hint = 0) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    // Ticks or clears the rows first … last (clipped to the list).
    void setTickedRange(int first, int last, bool ticked);
    void clearTicks();
    // The cells of the ticked rows, in row order.
    std::vector<QStringList> tickedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static constexpr int kBlockRows = 128;

private:
    bool validRow(int row) const { return row >= 1 && row <= dataRowCount(); }
    // The cells of a data row as shown: edited, appended or read from the source's block.
    QStringList cells(int row) const;
    const std::vector<QStringList>& block(int number) const;
    QStringList headers_;
    std::shared_ptr<ListRowSource> source_;
    int sourceRows_ = 0;
    mutable std::unordered_map<int, std::vector<QStringList>> blocks_;
    mutable std::deque<int> blockOrder_;          // least recently read first
    std::unordered_map<int, QStringList> edited_; // source rows changed on screen
    std::vector<QStringList> rows_;               // appended after the source's rows
    std::vector<char> ticks_;
    bool tickColumn_ = false;
};

// The list grid of corvel's lists: one fixed header row, row height 26, rows alternately white and pale
// green, every cell read-only except the tick boxes.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    ListGridModel& model() { return model_; }
    const ListGridModel& model() const { return model_; }

    // Widths are the given pixel figures, made for a 9-point interface font: on screen they are scaled by
    // the ratio of the grid's font to that font, and a column the user widened keeps the user's width
    // (remembered per grid's object name). columnWidthPx gives the figure set, as exports and prints use it.
    void setColumns(const std::vector<ListColumn>& columns);
    void setColumnWidthPx(int column, int width);
    int columnWidthPx(int column) const;
    // How much wider than a 9-point font the grid's font sets text.
    double fontScale() const;

    // The current data row (1-based), 0 when there is none.
    int currentDataRow() const;
    void setCurrentDataRow(int row);
    // The first and last data rows of the selection, or {0, 0}.
    std::pair<int, int> selectedDataRows() const;

    static constexpr int kRowHeight = 26;

Q_SIGNALS:
    // A row double-clicked, or Enter pressed on the current row.
    void rowDoubleClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showWidth(int column);
    void rememberWidth(int column, int width);
    QString widthsGroup() const;

    ListGridModel model_;
    std::vector<int> widths_;     // as set, per column
    std::vector<int> userWidths_; // widened by the user, 0 where not
    bool settingWidths_ = false;
};

} // namespace corvel
