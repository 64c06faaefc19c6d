#pragma once

#include <QRgb>
#include <QString>
#include <vector>

namespace telmiro::formatting {

// A menu item (by name) and the value it sets on the selection.
struct ValueItem {
    QString item;
    int value;
};

// 单元格类型, 输入方式 and 对齐方式 with the five picture alignments of 写入图片数据, in menu order.
const std::vector<ValueItem>& cellTypeItems();
const std::vector<ValueItem>& inputFormatItems();
const std::vector<ValueItem>& alignmentItems();

// An item of 边框或线条: the line bits it removes first, then the bits it adds.
struct LineItem {
    QString item;
    int remove;
    int add;
};
const std::vector<LineItem>& lineItems();

// The font dialog's styles as attribute bits.
int fontAttributesOf(bool bold, bool italic, bool underline, bool strikeOut);
// Points to the stored 0.1 mm, truncated; the stored size shown in whole points, rounded.
int storedFontSize(double points);
int shownFontSize(int stored);

// 交替背景颜色: odd rows white, even rows the chosen colour.
QRgb alternatingBackColor(int row, QRgb chosen);
// 交叉加框 frames the even rows.
std::vector<int> framedRows(int rowCount);

} // namespace telmiro::formatting
