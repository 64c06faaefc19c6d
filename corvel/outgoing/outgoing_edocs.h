#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// The outgoing electronic-document list: its first entry is the main text's place, "正文无" until a
// main text is added; attachments follow.

// The entry a list holding it takes no attachments after.
inline const QString kNoEdocsYet = QStringLiteral("暂无");

// The main text's entry takes the first place (an earlier main text's file stays on disk).
QStringList withMainText(QStringList entries, const QString& entry);

// Removing the first entry leaves the main text's place empty again; other entries go.
QStringList withoutEdoc(QStringList entries, int index);

QStringList clearedOutgoingEdocs();

bool acceptsAttachments(const QStringList& entries);

} // namespace corvel
