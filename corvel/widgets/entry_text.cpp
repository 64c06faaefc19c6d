/*
 * Normalises what the clerk types into number boxes: spaces dropped, bracket characters made
 * uniform, picked names joined with "、".
 */
#include "corvel/widgets/entry_text.h"

namespace corvel {

QString withoutSpaces(QString text) {
    return text.remove(QLatin1Char(' '));
}

QString normaliseDocNumber(QString text) {
    static const QString opening = QStringLiteral("[【(（{｛");
    static const QString closing = QStringLiteral("]】)）}｝");
    // Pair i of the two strings is matched: "国发[2024]5号" becomes "国发〔2024〕5号", while in "[a][b]"
    // only the first [ and ] change.
    for (qsizetype i = 0; i < opening.size(); ++i) {
        for (const auto& [bracket, replacement] :
             {std::pair{opening[i], QChar(u'〔')}, {closing[i], QChar(u'〕')}}) {
            const qsizetype at = text.indexOf(bracket);
            if (at >= 0)
                text[at] = replacement;
        }
    }
    return text;
}

QString joinPicked(const QString& current, const QString& picked) {
    // Only spaces count as empty: "  " with "李四" gives "李四", and "张三" with "李四" gives "张三、李四".
    if (withoutSpaces(current).isEmpty())
        return picked;
    return current + QStringLiteral("、") + picked;
}

} // namespace corvel
