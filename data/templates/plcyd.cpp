// 文件呈报单: the processing sheet of 呈阅件 with enhanced templates. The 活动件 sheet has the same boxes.
#include "sheet_layout.h"

namespace corvel_templates {

common::TableDocument makePlcyd() {
    return readingForm({QStringLiteral("文件呈报单"), QStringLiteral("文件\n标题"), QStringLiteral("呈报人"),
                        QStringLiteral("呈报\n日期"), QStringLiteral("呈报事由"),
                        QStringLiteral("办理结果")});
}

} // namespace corvel_templates
