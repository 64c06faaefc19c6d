// 活动办理单: the processing sheet of 活动件 with enhanced templates.
#include "sheet_layout.h"

namespace corvel_templates {

common::TableDocument makeHdbld() {
    return readingForm({QStringLiteral("活动办理单"), QStringLiteral("活动\n名称"),
                        QStringLiteral("活动时间"), QStringLiteral("活动\n地点"), QStringLiteral("活动事由"),
                        QStringLiteral("办理情况")});
}

} // namespace corvel_templates
