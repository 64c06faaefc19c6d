/*
 * Holds the fixed description of the three incoming classes and finds a registration number's
 * class from its first character. incomingClass indexes the array by the numeric value of
 * IncomingClassId, so the array's order must follow those values.
 */
#include "corvel/widgets/incoming_classes.h"

namespace corvel {

const std::array<IncomingClass, 3>& incomingClasses() {
    static const std::array<IncomingClass, 3> classes{{
        {IncomingClassId::Handling, QStringLiteral("承办件"), QStringLiteral("承办文件"), QString(),
         QStringLiteral("开始编号"), QStringLiteral("文件摘要或要求"),
         QStringLiteral("单选框承办"), QStringLiteral("单选框承办显"), QStringLiteral("单选框承办查"), true},
        {IncomingClassId::Reading, QStringLiteral("呈阅件"), QStringLiteral("传阅文件"), QStringLiteral("CY"),
         QStringLiteral("传阅编号"), QStringLiteral("呈报事由"),
         QStringLiteral("单选框传阅"), QStringLiteral("单选框传阅显"), QStringLiteral("单选框传阅查"), false},
        {IncomingClassId::Activity, QStringLiteral("活动件"), QStringLiteral("活动文件"),
         QStringLiteral("HD"), QStringLiteral("呈阅编号"), QStringLiteral("活动事由"),
         QStringLiteral("单选框活动"), QStringLiteral("单选框活动显"), QStringLiteral("单选框活动查"), false},
    }};
    return classes;
}

const IncomingClass& incomingClass(IncomingClassId id) {
    return incomingClasses()[std::size_t(id)];
}

IncomingClassId classOfNumber(const QString& number) {
    // Classes with no prefix are skipped, because only their numbers lack a marking character. The
    // match is case-sensitive: "CY0012" is 呈阅件, while "cy0012", an empty number or a year-led
    // number fall through to 承办件.
    for (const IncomingClass& c : incomingClasses())
        if (!c.prefix.isEmpty() && number.startsWith(c.firstCharacter()))
            return c.id;
    return IncomingClassId::Handling;
}

} // namespace corvel
