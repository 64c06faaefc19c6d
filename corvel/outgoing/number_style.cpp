/*
 * Reads the offered number styles from 文号样式 and forms the next outgoing number of a style by
 * counting the stored 发文字号 that contain its prefix.
 */
#include "corvel/outgoing/number_style.h"

#include "corvel/db/registry_db.h"
#include "corvel/widgets/entry_text.h"

namespace corvel {

std::optional<QStringList> numberStyles(RegistryDb& db) {
    return db.columnTexts(QStringLiteral("select DISTINCT 文号 from 文号样式"), QStringLiteral("文号"));
}

QString numberStylePrefix(const QString& style) {
    const QString text = withoutSpaces(style);
    // With no "〕", lastIndexOf gives -1 and left(0) gives an empty prefix.
    return text.left(text.lastIndexOf(QChar(u'〕')) + 1);
}

QString nextStyledNumber(RegistryDb& db, const QString& style) {
    const QString prefix = numberStylePrefix(normaliseDocNumber(style));
    // E.g. three stored numbers containing the prefix give prefix+"4号". An empty prefix matches
    // every row, and a failed count becomes 0, so the result ends in "1号".
    const qint64 count =
        db.scalarInteger(QStringLiteral("select count(*) from 制发文件 where 发文字号 like '%' || ? || '%'"),
                         {prefix})
            .value_or(0);
    return prefix + QString::number(count + 1) + QStringLiteral("号");
}

} // namespace corvel
