#include "corvel/incoming/numbering.h"

#include "common/text/number_text.h"

namespace corvel {

const std::array<IncomingClass, 3>& incomingClasses() {
    static const std::array<IncomingClass, 3> classes{{
        {IncomingClassId::Handling, QStringLiteral("承办件"), QStringLiteral("承办文件"), QString(),
         QStringLiteral("开始编号"), QStringLiteral("文件摘要或要求"), QStringLiteral("承办"),
         QStringLiteral("单选框承办"), QStringLiteral("单选框承办显"), QStringLiteral("单选框承办查"), true},
        {IncomingClassId::Reading, QStringLiteral("呈阅件"), QStringLiteral("传阅文件"), QStringLiteral("CY"),
         QStringLiteral("传阅编号"), QStringLiteral("呈报事由"), QStringLiteral("传阅"),
         QStringLiteral("单选框传阅"), QStringLiteral("单选框传阅显"), QStringLiteral("单选框传阅查"), false},
        {IncomingClassId::Activity, QStringLiteral("活动件"), QStringLiteral("活动文件"),
         QStringLiteral("HD"), QStringLiteral("呈阅编号"), QStringLiteral("活动事由"), QStringLiteral("活动"),
         QStringLiteral("单选框活动"), QStringLiteral("单选框活动显"), QStringLiteral("单选框活动查"), false},
    }};
    return classes;
}

const IncomingClass& incomingClass(IncomingClassId id) {
    return incomingClasses()[std::size_t(id)];
}

QString nextIncomingNumber(RegistryDb& db, IncomingClassId id, const QString& year,
                           const QString& startNumber, common::Prompter& prompter) {
    const IncomingClass& c = incomingClass(id);
    const qint64 rows = db.scalarInteger(QStringLiteral("select count(*) from ") + c.table).value_or(0);
    QString sequence = QString::number(rows + common::wholeNumberOf(startNumber));
    if (sequence.size() > 4)
        prompter.message(QStringLiteral("编号太长，超过4位数了，有这么多文件吗？"));
    else
        sequence = sequence.rightJustified(4, QLatin1Char('0'));
    return c.prefix + year + sequence;
}

IncomingClassId classOfNumber(const QString& number) {
    for (const IncomingClass& c : incomingClasses())
        if (!c.prefix.isEmpty() && number.startsWith(c.firstCharacter()))
            return c.id;
    return IncomingClassId::Handling;
}

bool isNumberFree(RegistryDb& db, const QString& number, common::Prompter& prompter) {
    const IncomingClass& c = incomingClass(classOfNumber(number));
    const qint64 taken =
        db.scalarInteger(QStringLiteral("select count(*) from %1 where 文件编号 = ?").arg(c.table), {number})
            .value_or(0);
    if (taken == 0)
        return true;
    prompter.message(QStringLiteral("对不起，编号重复，请重新输入！"), QStringLiteral("温馨提示"));
    return false;
}

} // namespace corvel
