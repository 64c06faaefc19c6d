#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace corvel {

struct ListColumn {
    QString header;
    int width; // pixels; 0 hides the column, its cells still hold data
};

// Rows of texts with an optional tick column 0. Data rows count from 1, as the header is row 0.
class ListGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    void setColumns(const std::vector<ListColumn>& columns);
    void setHeader(int column, const QString& text);
    void setTickColumn(bool on) { tickColumn_ = on; }
    bool hasTickColumn() const { return tickColumn_; }

    int dataRowCount() const { return static_cast<int>(rows_.size()); }
    void clearRows();
    void appendRow(QStringList texts);
    void appendRows(std::vector<QStringList> rows);
    void removeDataRow(int row);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    QStringList rowTexts(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool validRow(int row) const { return row >= 1 && row <= dataRowCount(); }
    QStringList headers_;
    std::vector<QStringList> rows_;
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
    void rowDoubleClicked(int row);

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
