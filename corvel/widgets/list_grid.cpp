/*
 * A table model and view for long lists. ListGridModel numbers data rows from 1, and model row r −
 * 1 is data row r throughout. Rows 1..sourceRows_ come from a ListRowSource, read on demand in
 * blocks kept in a small most-recently-used cache; later rows are appended and held in memory.
 * Edits to source rows are kept in an override map, and ticks are kept in a per-row vector.
 * ListGrid shows the model with fixed-height rows and whole-row selection. Its column widths come
 * from the column set-up scaled to the font, or from widths the user dragged, saved in QSettings
 * under the grid's object name.
 */
#include "corvel/widgets/list_grid.h"

#include <QBrush>
#include <QColor>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <algorithm>

namespace corvel {

namespace {
// At most 24 source blocks are held; reading a 25th discards the one used longest ago.
constexpr std::size_t kCachedBlocks = 24;
} // namespace

bool ListRowSource::forEachRow(int first, int count, const RowVisitor& visit) {
    // first is 0-based here; the last block may be short, min(kBlockRows, remaining), and a false
    // from visit stops reading further blocks.
    for (int at = first; at < first + count; at += ListGridModel::kBlockRows) {
        std::vector<QStringList> some = rows(at, std::min(ListGridModel::kBlockRows, first + count - at));
        for (QStringList& cells : some)
            if (!visit(std::move(cells)))
                return false;
    }
    return true;
}

void ListGridModel::setColumns(const std::vector<ListColumn>& columns) {
    beginResetModel();
    headers_.clear();
    for (const ListColumn& c : columns)
        headers_ << c.header;
    // The reset ends before clearRows, which runs its own reset to drop the rows, since the old
    // rows no longer fit the new columns.
    endResetModel();
    clearRows();
}

void ListGridModel::setHeader(int column, const QString& text) {
    if (column < 0 || column >= headers_.size())
        return;
    headers_[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void ListGridModel::clearRows() {
    setSource(nullptr);
}

void ListGridModel::setSource(std::shared_ptr<ListRowSource> source) {
    beginResetModel();
    source_ = std::move(source);
    // A negative count from the source is treated as 0; the count is fixed here, so a source that
    // grows later is not seen until setSource runs again.
    sourceRows_ = source_ ? std::max(source_->rowCount(), 0) : 0;
    blocks_.clear();
    blockOrder_.clear();
    edited_.clear();
    rows_.clear();
    // One tick per source row, all cleared; appended rows add theirs in appendRows.
    ticks_.assign(std::size_t(sourceRows_), 0);
    // The first rows are read now: they are what the clerk sees at once, as the records stand now.
    if (sourceRows_ > 0)
        block(0);
    endResetModel();
}

void ListGridModel::appendRow(QStringList texts) {
    std::vector<QStringList> one;
    one.push_back(std::move(texts));
    appendRows(std::move(one));
}

void ListGridModel::appendRows(std::vector<QStringList> rows) {
    if (rows.empty())
        return;
    const int first = dataRowCount();
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (QStringList& r : rows) {
        // Short rows are padded with empty cells to the column count, so every column can be set
        // later by index.
        while (r.size() < headers_.size())
            r << QString();
        rows_.push_back(std::move(r));
        ticks_.push_back(0);
    }
    endInsertRows();
}

void ListGridModel::removeDataRow(int row) {
    // Source rows stay where the source puts them; only appended rows can go.
    if (!validRow(row) || row <= sourceRows_)
        return;
    beginRemoveRows({}, row - 1, row - 1);
    rows_.erase(rows_.begin() + (row - 1 - sourceRows_));
    ticks_.erase(ticks_.begin() + (row - 1));
    endRemoveRows();
}

const std::vector<QStringList>& ListGridModel::block(int number) const {
    auto found = blocks_.find(number);
    if (found != blocks_.end()) {
        // A hit moves the block to the back of the use order unless it is already there; the front
        // is always the block used longest ago.
        if (blockOrder_.back() != number) {
            blockOrder_.erase(std::find(blockOrder_.begin(), blockOrder_.end(), number));
            blockOrder_.push_back(number);
        }
        return found->second;
    }
    if (blockOrder_.size() >= kCachedBlocks) {
        blocks_.erase(blockOrder_.front());
        blockOrder_.pop_front();
    }
    const int first = number * kBlockRows;
    // The last block may be shorter: with sourceRows_ − first rows left, only those are requested.
    std::vector<QStringList> rows = source_->rows(first, std::min(kBlockRows, sourceRows_ - first));
    blockOrder_.push_back(number);
    return blocks_.emplace(number, std::move(rows)).first->second;
}

QStringList ListGridModel::cells(int row) const {
    // Appended rows first, then edited source rows, then cached blocks. An edit overrides the
    // source, and it survives when its block is evicted and read again.
    if (row > sourceRows_)
        return rows_[std::size_t(row - 1 - sourceRows_)];
    if (const auto edited = edited_.find(row); edited != edited_.end())
        return edited->second;
    const std::vector<QStringList>& rows = block((row - 1) / kBlockRows);
    const std::size_t at = std::size_t((row - 1) % kBlockRows);
    // A source that returned fewer rows than asked leaves the missing ones empty, padded to the
    // column count.
    QStringList texts = at < rows.size() ? rows[at] : QStringList();
    while (texts.size() < headers_.size())
        texts << QString();
    return texts;
}

QString ListGridModel::text(int row, int column) const {
    if (!validRow(row))
        return {};
    return cells(row).value(column);
}

void ListGridModel::setText(int row, int column, const QString& text) {
    if (!validRow(row) || column < 0 || column >= headers_.size())
        return;
    if (row > sourceRows_) {
        rows_[std::size_t(row - 1 - sourceRows_)][column] = text;
    } else {
        // The whole row is copied into the override map, so later reads never need the block
        // again.
        QStringList texts = cells(row);
        texts[column] = text;
        edited_[row] = std::move(texts);
    }
    const QModelIndex i = index(row - 1, column);
    Q_EMIT dataChanged(i, i);
}

QStringList ListGridModel::rowTexts(int row) const {
    return validRow(row) ? cells(row).mid(0, headers_.size()) : QStringList();
}

int ListGridModel::findRow(int column, const QString& text, int hint) const {
    // The hint, usually the row just found or shown, is tried first; then every row is scanned
    // from 1, reading blocks as needed, and 0 means no match.
    if (validRow(hint) && cells(hint).value(column) == text)
        return hint;
    for (int row = 1; row <= dataRowCount(); ++row)
        if (cells(row).value(column) == text)
            return row;
    return 0;
}

bool ListGridModel::isTicked(int row) const {
    return validRow(row) && ticks_[std::size_t(row - 1)];
}

void ListGridModel::setTicked(int row, bool ticked) {
    setTickedRange(row, row, ticked);
}

void ListGridModel::setTickedRange(int first, int last, bool ticked) {
    first = std::max(first, 1);
    last = std::min(last, dataRowCount());
    // Ticks change only on grids with a tick column; the range is first clamped to
    // 1..dataRowCount(), so an empty or inverted range does nothing.
    if (!tickColumn_ || first > last)
        return;
    std::fill(ticks_.begin() + (first - 1), ticks_.begin() + last, char(ticked));
    Q_EMIT dataChanged(index(first - 1, 0), index(last - 1, 0), {Qt::CheckStateRole});
}

void ListGridModel::clearTicks() {
    for (std::size_t i = 0; i < ticks_.size(); ++i)
        if (ticks_[i])
            setTicked(int(i) + 1, false);
}

std::pair<int, int> ListGridModel::tickedSpan() const {
    const auto first = std::find(ticks_.begin(), ticks_.end(), 1);
    if (first == ticks_.end())
        return {0, 0};
    const auto last = std::find(ticks_.rbegin(), ticks_.rend(), 1);
    // Data-row numbers of the first and last ticked rows, counting any unticked rows between them:
    // ticks 0,1,0,1 give {2, 4}; {0, 0} when none is ticked.
    return {int(first - ticks_.begin()) + 1, int(ticks_.rend() - last)};
}

bool ListGridModel::forEachRow(int first, int last,
                               const std::function<bool(int row, const QStringList& cells)>& visit) const {
    first = std::max(first, 1);
    last = std::min(last, dataRowCount());
    if (first > last)
        return true;
    int row = first;
    if (first <= sourceRows_) {
        const int end = std::min(last, sourceRows_);
        // The source counts from 0, hence first − 1; overrides replace the source's texts before
        // padding, and row++ tracks the data row passed to visit.
        const bool read = source_->forEachRow(first - 1, end - first + 1, [&](QStringList&& texts) {
            if (const auto edited = edited_.find(row); edited != edited_.end())
                texts = edited->second;
            while (texts.size() < headers_.size())
                texts << QString();
            return visit(row++, texts);
        });
        if (!read)
            return false;
        row = end + 1;
    }
    // Appended rows come after every source row, so the walk continues at sourceRows_ + 1.
    for (; row <= last; ++row)
        if (!visit(row, rows_[std::size_t(row - 1 - sourceRows_)]))
            return false;
    return true;
}

int ListGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : dataRowCount();
}

int ListGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ListGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int r = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The tick column shows only its check box, with no text or tool tip.
        if (tickColumn_ && index.column() == 0)
            return {};
        return cells(r + 1).value(index.column());
    case Qt::CheckStateRole:
        if (tickColumn_ && index.column() == 0)
            return ticks_[std::size_t(r)] ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        // Odd data rows white, even ones pale green.
        return QBrush(r % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xE7, 0xEF, 0xE7));
    default:
        return {};
    }
}

bool ListGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the tick column's check state can be set; every other cell is read-only through the
    // view.
    if (!index.isValid() || role != Qt::CheckStateRole || !tickColumn_ || index.column() != 0)
        return false;
    setTicked(index.row() + 1, value.toInt() == Qt::Checked);
    return true;
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return headers_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (tickColumn_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

ListGrid::ListGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    verticalHeader()->hide();
    // Fixed row height spares the view from measuring every row of a long list.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrow keys move within it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowDoubleClicked(index.row() + 1); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { rememberWidth(column, width); });
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    // Return or Enter on a current row acts as a double-click on it; any other key goes to the
    // table view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentDataRow() > 0) {
        Q_EMIT rowDoubleClicked(currentDataRow());
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListGrid::setColumns(const std::vector<ListColumn>& columns) {
    // The model gets its columns first, so the view has the sections that the widths below apply
    // to.
    model_.setColumns(columns);
    const QSettings settings;
    userWidths_.assign(columns.size(), 0);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        userWidths_[std::size_t(c)] = settings.value(widthsGroup() + QString::number(c), 0).toInt();
    widths_.assign(columns.size(), 0);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        setColumnWidthPx(c, columns[c].width);
}

void ListGrid::setColumnWidthPx(int column, int width) {
    if (column < 0)
        return;
    if (std::size_t(column) >= widths_.size()) {
        widths_.resize(std::size_t(column) + 1, 0);
        userWidths_.resize(std::size_t(column) + 1, 0);
    }
    widths_[std::size_t(column)] = width;
    showWidth(column);
}

int ListGrid::columnWidthPx(int column) const {
    if (isColumnHidden(column))
        return 0;
    // The set-up width rather than the shown one, so exports size columns the same whatever the
    // user dragged; columns outside the set-up fall back to the view's width.
    return column >= 0 && std::size_t(column) < widths_.size() ? widths_[std::size_t(column)]
                                                               : columnWidth(column);
}

double ListGrid::fontScale() const {
    // A date is the widest text the narrow date columns were sized to hold.
    const QString sample = QStringLiteral("2026年12月31日");
    // The sample's width at the grid's font over its width at 9 points: e.g. 120 px over 90 px
    // gives 1.33, so a 60 px set-up column is shown 80 px wide.
    QFont ninePoint = font();
    ninePoint.setPointSizeF(9);
    const qreal base = QFontMetricsF(ninePoint).horizontalAdvance(sample);
    return base > 0 ? QFontMetricsF(font()).horizontalAdvance(sample) / base : 1.0;
}

void ListGrid::showWidth(int column) {
    const int width = widths_[std::size_t(column)];
    // Width 0 or less hides the column; a saved user width is not applied to a hidden column.
    setColumnHidden(column, width <= 0);
    if (width <= 0)
        return;
    const int user = userWidths_[std::size_t(column)];
    // The flag tells rememberWidth that the resize signal this call raises is not a drag by the
    // user, so that width is not saved.
    settingWidths_ = true;
    setColumnWidth(column, user > 0 ? user : qRound(width * fontScale()));
    settingWidths_ = false;
}

QString ListGrid::widthsGroup() const {
    return QStringLiteral("列宽/") + objectName() + QLatin1Char('/');
}

void ListGrid::rememberWidth(int column, int width) {
    // Only user drags on shown columns of a named grid are saved; without an object name every
    // grid would share one settings group.
    if (settingWidths_ || width <= 0 || objectName().isEmpty() || column < 0 ||
        std::size_t(column) >= userWidths_.size() || widths_[std::size_t(column)] <= 0)
        return;
    userWidths_[std::size_t(column)] = width;
    QSettings().setValue(widthsGroup() + QString::number(column), width);
}

int ListGrid::currentDataRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void ListGrid::setCurrentDataRow(int row) {
    if (row >= 1 && row <= model_.dataRowCount())
        setCurrentIndex(model_.index(row - 1, 0));
}

std::pair<int, int> ListGrid::selectedDataRows() const {
    // By the selection's ranges, not its rows: selecting a long list whole stays one range.
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (selection.isEmpty())
        return {0, 0};
    // The span runs from the lowest top to the highest bottom: model rows 2–4 selected with row 8
    // gives {3, 9}, gaps included.
    int lo = selection.first().top(), hi = selection.first().bottom();
    for (const QItemSelectionRange& range : selection) {
        lo = std::min(lo, range.top());
        hi = std::max(hi, range.bottom());
    }
    return {lo + 1, hi + 1};
}

} // namespace corvel
