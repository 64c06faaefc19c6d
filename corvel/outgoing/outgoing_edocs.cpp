/*
 * List edits for the outgoing document list that keep entry 0 as the main text's place: filling
 * it, emptying it, removing an attachment, resetting the list, and testing for the 暂无 entry.
 */
#include "corvel/outgoing/outgoing_edocs.h"

#include "corvel/widgets/edoc_files.h"

namespace corvel {

QStringList withMainText(QStringList entries, const QString& entry) {
    if (entries.isEmpty())
        entries << entry;
    else
        entries.front() = entry;
    return entries;
}

QStringList withoutEdoc(QStringList entries, int index) {
    // A negative or out-of-range index leaves the list unchanged; e.g. index 2 of three entries
    // removes the last one.
    if (index == 0 && !entries.isEmpty())
        entries.front() = kNoMainText;
    else if (index > 0 && index < entries.size())
        entries.removeAt(index);
    return entries;
}

QStringList clearedOutgoingEdocs() {
    return {kNoMainText};
}

bool acceptsAttachments(const QStringList& entries) {
    return entries.value(0) != kNoEdocsYet;
}

} // namespace corvel
