#pragma once

#include "corvel/core/corvel_context.h"
#include "corvel/outgoing/outgoing_record.h"
#include "corvel/widgets/sheet_fill.h"

namespace corvel {

// The attachments of a stored electronic-document list as the note prints them: every entry after the
// main text that holds more than spaces gives the text after its "附件" up to the first ".", followed
// by "；" and a line break (附件1、通知.doc gives "1、通知；"). Empty when there is no attachment.
QString attachmentLines(const QString& attachmentText);

inline const QString kOutgoingNoteTemplate = QStringLiteral("fwmbz.grd");
inline const QString kOutgoingNoteTitle = QStringLiteral("公文文稿处理笺");

// The cells of the processing note, its title cell (1,1) first; the template's fonts stay.
SheetFill outgoingNoteFill(const OutgoingRecord& record, const QString& unitName);

// PrintOutgoingNote for a row of the outgoing list: the filled note in print preview, with red lines; it
// is never printed without the preview and changes no record. A template that cannot be read is reported.
void previewOutgoingNote(CorvelContext& context, const QString& unitName, const OutgoingRecord& record);

} // namespace corvel
