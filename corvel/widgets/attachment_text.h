#pragma once

#include <QString>
#include <QStringList>

namespace corvel {

// The entry of an incoming electronic-document list that holds no document.
inline const QString kNoElectronicDocument = QStringLiteral("无电子文档");

// The stored text of an electronic-document list: one entry alone, several each followed by ",".
QString attachmentText(const QStringList& entries);

// The entries again: split at ",", a final empty part dropped, empty parts inside kept; nothing left
// gives the single entry "无电子文档".
QStringList attachmentEntries(const QString& text);

} // namespace corvel
