// 公文文稿处理笺: the processing note of an outgoing document.
#include "sheet_layout.h"

namespace corvel_templates {

// There are nine column widths and nineteen row heights; each box is {row, column, rows, columns,
// kind, text}. Every row's boxes together span the nine columns; row 8, for example, has 1 + 4 + 1
// + 3. Boxes without text are left empty for filling in.
common::TableDocument makeFwmbz() {
    using K = BoxKind;
    // Ruling starts at row 3, so the title in row 1 and the urgency note in row 2 stay outside the
    // lines. The remarks box {16, 1, 3, 1} merges rows 16 to 18 of column 1 and is written
    // downwards as 备, then 注.
    return processingForm(
        {130, 100, 170, 200, 130, 240, 200, 240, 230},
        {160, 70, 120, 260, 120, 120, 280, 220, 120, 100, 120, 110, 110, 110, 110, 100, 100, 100, 120},
        {
            {1, 1, 1, 9, K::Title, QStringLiteral("公文文稿处理笺")},
            {2, 8, 1, 1, K::Note, QStringLiteral("缓急：")},
            {3, 1, 1, 2, K::Label, QStringLiteral("标  题")},
            {3, 3, 1, 7, K::Value},
            {4, 1, 1, 2, K::Label, QStringLiteral("附  件")},
            {4, 3, 1, 7, K::Area},
            {5, 1, 1, 2, K::Label, QStringLiteral("发文范围")},
            {5, 3, 1, 7, K::Value},
            {6, 1, 1, 1, K::Label, QStringLiteral("抄送")},
            {6, 2, 1, 8, K::Value},
            {7, 1, 1, 1, K::VerticalLabel, QStringLiteral("签发")},
            {7, 2, 1, 8, K::Area},
            {8, 1, 1, 1, K::VerticalLabel, QStringLiteral("会签")},
            {8, 2, 1, 4, K::Area},
            {8, 6, 1, 1, K::VerticalLabel, QStringLiteral("核稿")},
            {8, 7, 1, 3, K::Area},
            {9, 1, 1, 3, K::Label, QStringLiteral("文种及字号")},
            {9, 4, 1, 4, K::Value},
            {9, 8, 1, 1, K::Label, QStringLiteral("印  数")},
            {10, 1, 1, 4, K::Label, QStringLiteral("拟稿单位")},
            {10, 5, 1, 2, K::Label, QStringLiteral("拟 稿 人")},
            {10, 7, 1, 3, K::Label, QStringLiteral("审 核 人")},
            {11, 1, 1, 4, K::Value},
            {11, 5, 1, 2, K::Value},
            {11, 7, 1, 3, K::Value},
            {12, 1, 1, 2, K::Label, QStringLiteral("主 题 词")},
            {12, 3, 1, 7, K::Value},
            {13, 1, 1, 2, K::Label, QStringLiteral("打  字")},
            {13, 3, 1, 2, K::Value},
            {13, 5, 1, 2, K::Label, QStringLiteral("校  对")},
            {13, 7, 1, 3, K::Value},
            {14, 1, 1, 2, K::Label, QStringLiteral("印  制")},
            {14, 3, 1, 4, K::Value},
            {14, 7, 1, 1, K::Label, QStringLiteral("公开属性")},
            {14, 8, 1, 2, K::Value},
            {15, 1, 1, 2, K::Label, QStringLiteral("分  发")},
            {15, 3, 1, 4, K::Value},
            {15, 7, 1, 1, K::Label, QStringLiteral("密  级")},
            {15, 8, 1, 2, K::Value},
            {16, 1, 3, 1, K::VerticalLabel, QStringLiteral("备注")},
            {16, 2, 3, 8, K::Area},
            {19, 1, 1, 2, K::Label, QStringLiteral("归 档 号")},
            {19, 3, 1, 3, K::Value},
            {19, 6, 1, 1, K::Label, QStringLiteral("发文日期")},
            {19, 7, 1, 3, K::Value},
        },
        3);
}

} // namespace corvel_templates
