/*
 * Supplies the formatting menus' item tables and small conversions for font styles, font sizes and
 * alternating rows. Each table is a function-local static, built on the first call and returned by
 * reference afterwards, with its items in menu order. The cell-type and line tables take their
 * values from common's cell_type and line_bits constants.
 */
#include "format_items.h"

#include "common/table/cell_format.h"

namespace telmiro::formatting {

namespace {
constexpr double kMillimetreTenthsPerPoint = 2.8368;

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}
} // namespace

const std::vector<ValueItem>& cellTypeItems() {
    static const std::vector<ValueItem> items{{s(u"文本型"), common::cell_type::Text},
                                              {s(u"图片文件名型"), common::cell_type::PictureFile},
                                              {s(u"图片数据型"), common::cell_type::PictureData},
                                              {s(u"字节集数据型"), common::cell_type::ByteData}};
    return items;
}

const std::vector<ValueItem>& inputFormatItems() {
    static const std::vector<ValueItem> items{
        {s(u"通常型"), 0},       {s(u"字节型"), 1},   {s(u"短整数型"), 2},
        {s(u"整数型"), 3},       {s(u"长整数型"), 4}, {s(u"小数型"), 5},
        {s(u"双精度小数型"), 6}, {s(u"逻辑型"), 7},   {s(u"日期时间型"), 8}};
    return items;
}

const std::vector<ValueItem>& alignmentItems() {
    static const std::vector<ValueItem> items{
        {s(u"上左"), 1},      {s(u"上中"), 2},         {s(u"上右"), 3},      {s(u"中左"), 4},
        {s(u"中中"), 5},      {s(u"中右"), 6},         {s(u"下左"), 7},      {s(u"下中"), 8},
        {s(u"下右"), 9},      {s(u"缩放图片"), 10},    {s(u"居中图片"), 11}, {s(u"缩放居中图片"), 12},
        {s(u"平铺图片"), 13}, {s(u"缩放平铺图片"), 14}};
    return items;
}

const std::vector<LineItem>& lineItems() {
    using namespace common::line_bits;
    // Removal happens first, so 添加单斜线 clears every diagonal bit before adding SingleDiagonal and
    // only one diagonal kind remains. 清除所有表格线 keeps the diagonals.
    static const std::vector<LineItem> items{
        {s(u"添加外边框"), 0, Border},
        {s(u"添加内部表格线"), 0, Border | InnerHorizontal | InnerVertical},
        {s(u"添加水平表格线"), 0, InnerHorizontal},
        {s(u"添加垂直表格线"), 0, InnerVertical},
        {s(u"添加单斜线"), Diagonals, SingleDiagonal},
        {s(u"添加双斜线"), Diagonals, DoubleDiagonal},
        {s(u"添加交叉线"), Diagonals, Cross},
        {s(u"清除内部表格线"), InnerHorizontal | InnerVertical, 0},
        {s(u"清除斜线或交叉线"), Diagonals, 0},
        {s(u"清除所有表格线"), Border | InnerHorizontal | InnerVertical, 0}};
    return items;
}

int fontAttributesOf(bool bold, bool italic, bool underline, bool strikeOut) {
    using namespace common::font_bits;
    // The bits are ORed, so all styles off give 0.
    return (bold ? Bold : 0) | (italic ? Italic : 0) | (underline ? Underline : 0) |
           (strikeOut ? StrikeOut : 0);
}

int storedFontSize(double points) {
    // The result is truncated: 12 points gives 120 / 2.8368 ≈ 42.3, stored as 42.
    return int(points * 10 / kMillimetreTenthsPerPoint);
}

int shownFontSize(int stored) {
    // The result is rounded, so 42 is shown as 42 × 2.8368 / 10 ≈ 11.91, giving 12; whole point
    // sizes therefore come back unchanged.
    return qRound(stored * kMillimetreTenthsPerPoint / 10);
}

QRgb alternatingBackColor(int row, QRgb chosen) {
    // Row 1 is white and row 2 takes the chosen colour; a negative odd row also gives white
    // because its remainder is −1.
    return row % 2 == 0 ? chosen : qRgb(255, 255, 255);
}

std::vector<int> framedRows(int rowCount) {
    std::vector<int> rows;
    // Rows are taken from 2 in steps of 2, e.g. 5 rows give {2, 4}; fewer than 2 rows give none.
    for (int row = 2; row <= rowCount; row += 2)
        rows.push_back(row);
    return rows;
}

} // namespace telmiro::formatting
