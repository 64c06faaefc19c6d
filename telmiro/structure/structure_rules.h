#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace common {
class TableDocument;
}

namespace telmiro::structure {

// Rows, columns or rows appended that would take the table past its limits.
QString beyondLimitsMessage();

// The whole number an input box gave; 0 when cancelled or not a number.
int enteredNumber(const std::optional<QString>& text);

// Equal heights (widths): the total shared out, truncated.
int equalSize(const std::vector<int>& sizes);

// The Alt-arrow steps in 0.1 mm: a size below 4 is not made smaller.
int grownSize(int size);
int shrunkSize(int size);

// A zoom item of 显示比例 and whether the ruler may show after it (only at the zoom it is drawn for).
struct ZoomItem {
    QString item;
    int zoom;
    bool rulerAtNative;
};
const std::vector<ZoomItem>& zoomItems();
bool rulerShows(int zoom, int nativeZoom);

// 筛选: the rows below the header rows whose text in column does not contain text (case as typed).
std::vector<int> rowsWithout(const common::TableDocument& document, int column, const QString& text);

} // namespace telmiro::structure
