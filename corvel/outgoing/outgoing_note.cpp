/*
 * Fills the processing-note template for one outgoing document and shows it in print preview.
 * outgoingNoteFill maps record fields to (row, column) cells of the template, and attachmentLines
 * turns the stored attachment list into one line per attachment.
 */
#include "corvel/outgoing/outgoing_note.h"

#include "common/table/table_document.h"
#include "common/text/date_text.h"
#include "common/text/number_text.h"
#include "corvel/widgets/entry_text.h"

namespace corvel {

QString attachmentLines(const QString& attachmentText) {
    const QStringList entries = attachmentText.split(QLatin1Char(','));
    QString lines;
    for (qsizetype i = 1; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (withoutSpaces(entry).isEmpty())
            continue;
        const qsizetype marker = entry.indexOf(QStringLiteral("附件"));
        // "附件" is two characters, so mid(marker + 2) starts right after it; an entry without the
        // marker is used whole.
        QString name = marker < 0 ? entry : entry.mid(marker + 2);
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        lines += name + QStringLiteral("；\r\n");
    }
    return lines;
}

SheetFill outgoingNoteFill(const OutgoingRecord& r, const QString& unitName) {
    // Copies go through common::wholeNumberOf, kind and number share cell (9,4) with four spaces
    // between them, and an unset date leaves cell (19,7) empty.
    return {{1, 1, unitName + kOutgoingNoteTitle},
            {2, 9, r.grade},
            {3, 3, r.title},
            {4, 3, attachmentLines(r.attachments)},
            {5, 3, r.scope},
            {6, 2, r.copyTo},
            {9, 4, r.kind + QStringLiteral("    ") + r.docNumber},
            {9, 9, QString::number(common::wholeNumberOf(r.copies))},
            {11, 1, indented(r.department)},
            {14, 8, r.publicity},
            {15, 8, r.secrecy},
            {19, 7, r.sent.isValid() ? common::dateText(r.sent.date()) : QString()}};
}

void previewOutgoingNote(CorvelContext& context, const QString& unitName, const OutgoingRecord& record) {
    std::optional<common::TableDocument> note = readSheetTemplate(context.dir, kOutgoingNoteTemplate);
    if (!note) {
        context.prompter.message(QStringLiteral("公文文稿处理笺模板读入失败"));
        return;
    }
    applySheetFill(*note, outgoingNoteFill(record, unitName));
    outputSheet(context.prompter, *note, SheetPrintMode::Preview, kOutgoingNoteTitle, Qt::red);
}

} // namespace corvel
