// 公文处理签: the processing sheet of 承办件 with enhanced templates.
#include "sheet_layout.h"

namespace corvel_templates {

// Eight columns. The lower half pairs a narrow vertical label in column 1 with an Area spanning
// columns 2 to 8 over several rows. For example, 文件摘要 starts at row 7 and spans 4 rows, covering
// rows 7 to 10 beside its Area.
common::TableDocument makeSwcyd() {
    using K = BoxKind;
    // There are twenty-two heights, one per row: the last box, 办理情况, starts at row 19 and spans 4
    // rows, ending at row 22. Row 2 (height 50) has no box and only spaces the title from the
    // grid. The closing 3 starts the ruling at row 3, so rows 1 and 2 stay unlined. Row 4's value
    // under 来文单位 spans columns 1 to 3, matching its label above.
    return processingForm({130, 130, 190, 215, 250, 250, 150, 325},
                          {180, 50,  100, 150, 100, 190, 100, 100, 100, 100, 100,
                           100, 100, 120, 120, 120, 120, 120, 110, 110, 110, 110},
                          {
                              {1, 1, 1, 8, K::Title, QStringLiteral("公文处理签")},
                              {3, 1, 1, 3, K::Label, QStringLiteral("来文单位")},
                              {3, 4, 1, 1, K::Label, QStringLiteral("收文日期")},
                              {3, 5, 1, 2, K::Value},
                              {3, 7, 1, 1, K::Label, QStringLiteral("密  级")},
                              {3, 8, 1, 1, K::Value},
                              {4, 1, 1, 3, K::Value},
                              {4, 4, 1, 1, K::Label, QStringLiteral("文  号")},
                              {4, 5, 1, 2, K::Value},
                              {4, 7, 1, 1, K::Label, QStringLiteral("等  级")},
                              {4, 8, 1, 1, K::Value},
                              {5, 1, 1, 2, K::Label, QStringLiteral("文  种")},
                              {5, 3, 1, 2, K::Value},
                              {5, 5, 1, 1, K::Label, QStringLiteral("收文编号")},
                              {5, 6, 1, 3, K::Value},
                              {6, 1, 1, 2, K::Label, QStringLiteral("文件标题")},
                              {6, 3, 1, 6, K::Value},
                              {7, 1, 4, 1, K::VerticalLabel, QStringLiteral("文件摘要")},
                              {7, 2, 4, 7, K::Area},
                              {11, 1, 3, 1, K::VerticalLabel, QStringLiteral("拟办意见")},
                              {11, 2, 3, 7, K::Area},
                              {14, 1, 5, 1, K::VerticalLabel, QStringLiteral("领导批示")},
                              {14, 2, 5, 7, K::Area},
                              {19, 1, 4, 1, K::VerticalLabel, QStringLiteral("办理情况")},
                              {19, 2, 4, 7, K::Area},
                          },
                          3);
}

} // namespace corvel_templates
