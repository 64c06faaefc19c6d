#pragma once

#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace common {
class Prompter;
class Shell;
} // namespace common

namespace corvel {

// Electronic documents: the folders they are copied into, their stored names and the list entries
// (an entry is the stored file name without its folder), shared by incoming and outgoing documents.

inline const QString kNoMainText = QStringLiteral("正文无");

// The configured network folder in network mode, else 收文电子版 beside the program.
QString incomingEdocFolder(const AppState& state, const common::ProgramDir& dir);
// 发文电子版 beside the program, in both modes.
QString outgoingEdocFolder(const common::ProgramDir& dir);

// Entries of chosen files: a prefix followed by the chosen file's name (base name and extension); a
// comma, which separates stored entries, becomes "，".
QString incomingEdocEntry(const QString& registrationNumber, const QString& chosenFile);
// The document number with all spaces removed, "【正文】" and the file's name.
QString outgoingMainTextEntry(const QString& docNumber, const QString& chosenFile);
// The document number as typed, "附件", n (the entries listed before this file) and "、" and the name.
QString outgoingAttachmentEntry(const QString& docNumber, int n, const QString& chosenFile);

// Why text typed by the user (a registration or document number) cannot begin a stored file name, for
// a message box; empty when it can. A path separator or ".." could place the copy outside its folder.
QString edocNamePartProblem(const QString& part, const QString& caption);

// The stored file of an entry; empty when the entry is not a plain file name (empty, ".", "..", or
// holding a separator), so that nothing outside the folder is ever opened.
QString edocPath(const QString& folder, const QString& entry);

// Copies a chosen file to folder/entry, replacing an older file only once the whole copy is written.
// False when the folder is missing, the file cannot be read or the copy cannot be written.
bool copyEdoc(const QString& chosenFile, const QString& folder, const QString& entry);

struct EdocCopies {
    QStringList entries; // the entries of the files copied, in the order chosen
    QStringList failed;  // the chosen files that could not be copied
};

// Copies the chosen files in order; entryOf(file, k) names the k-th successful copy (k from 0).
EdocCopies copyEdocs(const QString& folder, const QStringList& chosenFiles,
                     const std::function<QString(const QString& file, int k)>& entryOf);

// Tells which files could not be copied (nothing when none failed).
void reportFailedEdocCopies(common::Prompter& prompter, const QString& folder, const QStringList& failed);

// Opens folder/entry with the desktop's handler; says so when that is not possible.
void openEdoc(common::Shell& shell, common::Prompter& prompter, const QString& folder, const QString& entry);

// A list after new entries: a list holding only its placeholder gives it up for them.
QStringList withEdocsAdded(QStringList entries, const QStringList& added, const QString& placeholder);

// The open-dialog filter of electronic documents, with or without TIFF scans.
QString edocFileFilter(bool withTiff);

} // namespace corvel
