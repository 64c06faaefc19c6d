#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace common {
class Prompter;
}

namespace corvel {

class RegistryDb;

// Deleted documents are not gone: their row, their electronic documents and the reason wait in the
// recycle bin until an administrator restores or purges them, so every number keeps a trace.

inline const QString kBinTable = QStringLiteral("回收站");
inline const QString kBinnedState = QStringLiteral("在回收站");
inline const QString kPurgedState = QStringLiteral("已清除");

// Why a document is deleted and where its electronic documents are stored.
struct Deletion {
    QString reason;
    QString edocFolder;
};

// The usual reasons offered first.
QStringList deleteReasons();

// Asks for the reason (required): one of the usual ones or a text of the operator's own, again while it
// is empty. nullopt when cancelled.
std::optional<QString> askDeleteReason(common::Prompter& prompter);

// A document about to be deleted, as the bin keeps it.
struct BinnedDocument {
    QString table;
    QString number; // 文件编号 of an incoming document, 记录号 of an outgoing one
    QString title;
    QVariantMap row;
    QStringList edocs; // the entries of its stored electronic documents
    QString reason;
};

// The bin entry and its audit entry, inside the caller's write transaction; false on a failed statement.
bool putInBin(RegistryDb& db, const BinnedDocument& document);

// The folder inside an electronic-document folder that holds the files of binned documents. Inside, so
// moving a file is a rename on the same volume.
QString binFolderOf(const QString& edocFolder);

// Moves the entries' files between an electronic-document folder and its bin folder (made when
// missing). An entry without a file is passed over; gives the entries whose file could not be moved.
QStringList moveEdocsToBin(const QString& edocFolder, const QStringList& entries);
QStringList moveEdocsFromBin(const QString& edocFolder, const QStringList& entries);

// A stored row as the bin's 记录 keeps it (whole numbers, texts and NULLs by column name), and back.
QString rowText(const QVariantMap& row);
QVariantMap rowOfText(const QString& text);

} // namespace corvel
