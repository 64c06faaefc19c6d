/*
 * Converts an electronic-document list to its stored text and back; for example ["a","b"] is
 * stored as "a,b," and reads back as ["a","b"].
 */
#include "corvel/widgets/attachment_text.h"

namespace corvel {

QString attachmentText(const QStringList& entries) {
    if (entries.size() == 1)
        return entries.front();
    QString text;
    for (const QString& entry : entries)
        text += entry + QLatin1Char(',');
    return text;
}

QStringList attachmentEntries(const QString& text) {
    QStringList entries = text.split(QLatin1Char(','));
    if (entries.back().isEmpty())
        entries.removeLast();
    if (entries.isEmpty())
        entries << kNoElectronicDocument;
    return entries;
}

} // namespace corvel
