// 文件阅处单: the simple processing sheet of every incoming class.
#include "sheet_layout.h"

namespace corvel_templates {

// Every box spans one row, so each row pairs a label in column 1 with a value spanning columns 2
// to 4 (column 2, 3 columns wide). Row 2 is the exception: it holds two label-value couples side
// by side.
common::TableDocument makeSwcl() {
    using K = BoxKind;
    // The widths 260+620+220+540 make 1640 tenths of a millimetre across the four columns. The
    // eleven heights give one per row, and row 8's 720 leaves room for several lines of abstract
    // and instructions. The closing 2 starts the ruled grid under the title, so row 1 stays
    // unlined.
    return processingForm({260, 620, 220, 540}, {190, 110, 110, 110, 180, 110, 110, 720, 200, 550, 150},
                          {
                              {1, 1, 1, 4, K::Title, QStringLiteral("文件阅处单")},
                              {2, 1, 1, 1, K::Label, QStringLiteral("收文编号")},
                              {2, 2, 1, 1, K::Value},
                              {2, 3, 1, 1, K::Label, QStringLiteral("密  级")},
                              {2, 4, 1, 1, K::Value},
                              {3, 1, 1, 1, K::Label, QStringLiteral("来文单位")},
                              {3, 2, 1, 3, K::Value},
                              {4, 1, 1, 1, K::Label, QStringLiteral("来文字号")},
                              {4, 2, 1, 3, K::Value},
                              {5, 1, 1, 1, K::Label, QStringLiteral("文件标题")},
                              {5, 2, 1, 3, K::Value},
                              {6, 1, 1, 1, K::Label, QStringLiteral("发文日期")},
                              {6, 2, 1, 3, K::Value},
                              {7, 1, 1, 1, K::Label, QStringLiteral("收文日期")},
                              {7, 2, 1, 3, K::Value},
                              {8, 1, 1, 1, K::Label, QStringLiteral("内容摘要\n及\n领导批示")},
                              {8, 2, 1, 3, K::Area},
                              {9, 1, 1, 1, K::Label, QStringLiteral("承办部门")},
                              {9, 2, 1, 3, K::Area},
                              {10, 1, 1, 1, K::Label, QStringLiteral("办理结果")},
                              {10, 2, 1, 3, K::Area},
                              {11, 1, 1, 1, K::Label, QStringLiteral("备  注")},
                              {11, 2, 1, 3, K::Area},
                          },
                          2);
}

} // namespace corvel_templates
