/*
 * Small table-structure rules: the limit message, input parsing, averaging and stepping of sizes,
 * the zoom choices, and a row filter.
 */
#include "structure_rules.h"

#include "common/table/table_document.h"

#include <numeric>

namespace telmiro::structure {

QString beyondLimitsMessage() {
    return QStringLiteral("表格最多%1行、%2列、%3个单元格，无法再添加！")
        .arg(common::kMaxRows)
        .arg(common::kMaxColumns)
        .arg(common::kMaxCells);
}

int enteredNumber(const std::optional<QString>& text) {
    if (!text)
        return 0;
    bool ok = false;
    // Surrounding spaces are dropped, so " 12 " gives 12 and "abc" gives 0.
    const int number = text->trimmed().toInt(&ok);
    return ok ? number : 0;
}

int equalSize(const std::vector<int>& sizes) {
    if (sizes.empty())
        return 0;
    // Summing in qint64 keeps many large sizes from overflowing; {10, 11, 12, 14} sums to 47 and
    // gives 11.
    return int(std::accumulate(sizes.begin(), sizes.end(), qint64(0)) / qint64(sizes.size()));
}

int grownSize(int size) {
    return size + 1;
}

int shrunkSize(int size) {
    // 4 shrinks to 3, and 3 or less stays put.
    return size >= 4 ? size - 1 : size;
}

const std::vector<ZoomItem>& zoomItems() {
    // The list is built on the first call and shared after that; rulerAtNative is set only for
    // 100% and 120%.
    static const std::vector<ZoomItem> items{
        {QStringLiteral("50%"), 50, false},   {QStringLiteral("80%"), 80, false},
        {QStringLiteral("100%"), 100, true},  {QStringLiteral("120%"), 120, true},
        {QStringLiteral("150%"), 150, false}, {QStringLiteral("180%"), 180, false},
        {QStringLiteral("200%"), 200, false}};
    return items;
}

bool rulerShows(int zoom, int nativeZoom) {
    return zoom == nativeZoom;
}

std::vector<int> rowsWithout(const common::TableDocument& document, int column, const QString& text) {
    std::vector<int> rows;
    for (int row = document.headerRows() + 1; row <= document.rowCount(); ++row)
        if (!document.text(row, column).contains(text))
            rows.push_back(row);
    return rows;
}

} // namespace telmiro::structure
