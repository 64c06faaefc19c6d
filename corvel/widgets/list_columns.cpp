/*
 * Defines the headers and default pixel widths of the main window's lists. A width of 0 makes
 * ListGrid hide the column while keeping its texts, which stay in the model and in exports. Shown
 * widths are scaled by ListGrid to the current font unless the user has dragged a column, whose
 * width is then remembered.
 */
#include "corvel/widgets/list_columns.h"

namespace corvel {

std::vector<ListColumn> incomingListColumns(const QString& abstractCaption) {
    // Eighteen columns, in the order of incomingListRow's cells; column 0, 30 px wide, is the tick
    // column, and 电子文档 (13) and 文种 (16) are hidden.
    return {{QStringLiteral("选择"), 30},
            {QStringLiteral("收文编号"), 90},
            {QStringLiteral("发文单位"), 150},
            {QStringLiteral("发文字号"), 100},
            {QStringLiteral("文件标题"), 225},
            {QStringLiteral("发文日期"), 60},
            {QStringLiteral("收文日期"), 60},
            {QStringLiteral("密级"), 60},
            {QStringLiteral("等级"), 80},
            {QStringLiteral("份数"), 40},
            {abstractCaption, 80},
            {QStringLiteral("拟办意见"), 80},
            {QStringLiteral("领导批示"), 80},
            {QStringLiteral("电子文档"), 0},
            {QStringLiteral("承办部门"), 80},
            {QStringLiteral("办理情况"), 80},
            {QStringLiteral("文种"), 0},
            {QStringLiteral("页数"), 60}};
}

std::vector<ListColumn> queryGridColumns() {
    // Fifteen columns; 电子文档 and 发文日期 are hidden.
    return {{QStringLiteral("收文编号"), 90},  {QStringLiteral("收文日期"), 100},
            {QStringLiteral("发文单位"), 100}, {QStringLiteral("发文字号"), 100},
            {QStringLiteral("文件标题"), 180}, {QStringLiteral("文件密级"), 60},
            {QStringLiteral("份数"), 60},      {QStringLiteral("文件摘要或要求"), 100},
            {QStringLiteral("拟办意见"), 100}, {QStringLiteral("电子文档"), 0},
            {QStringLiteral("领导批示"), 100}, {QStringLiteral("承办部门"), 100},
            {QStringLiteral("办理结果"), 100}, {QStringLiteral("发文日期"), 0},
            {QStringLiteral("文件页数"), 40}};
}

std::vector<ListColumn> outgoingGridColumns() {
    // Sixteen columns; only 附件名称 is hidden.
    return {{QStringLiteral("序号"), 40},      {QStringLiteral("发文时间"), 80},
            {QStringLiteral("拟稿处室"), 80},  {QStringLiteral("签发人"), 80},
            {QStringLiteral("发文范围"), 80},  {QStringLiteral("文件密级"), 80},
            {QStringLiteral("印刷份数"), 80},  {QStringLiteral("发文字号"), 120},
            {QStringLiteral("文件标题"), 170}, {QStringLiteral("文种"), 80},
            {QStringLiteral("文件页数"), 40},  {QStringLiteral("附件名称"), 0},
            {QStringLiteral("文件等级"), 80},  {QStringLiteral("公开属性"), 80},
            {QStringLiteral("抄报"), 80},      {QStringLiteral("抄送"), 80}};
}

} // namespace corvel
