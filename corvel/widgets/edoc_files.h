#pragma once

#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
// a message box; empty when it can. A path separator or ".." could place the copy outside its folder; a
// control character would cut the name short or hide part of it.
QString edocNamePartProblem(const QString& part, const QString& caption);

// Whether the text holds a control character (NUL, tab, line break …).
bool holdsControlCharacter(const QString& text);

// The stored file of an entry; empty when the entry is not a plain file name (empty, ".", "..", holding a
// separator or a control character), so that nothing outside the folder is ever opened.
QString edocPath(const QString& folder, const QString& entry);

// Copies a chosen file into the folder under entry, never over a file already there nor under a name in
// taken: then under entry numbered "(2)", "(3)" … before its extension. The entry written, or nullopt
// when the folder is missing, the file cannot be read or the copy cannot be written.
std::optional<QString> copyEdoc(const QString& chosenFile, const QString& folder, const QString& entry,
                                const QStringList& taken = {});

struct EdocCopies {
    QStringList entries; // the entries of the files copied, in the order chosen
    QStringList failed;  // the chosen files that could not be copied
    QStringList refused; // the chosen files whose names hold a control character
};

// Copies the chosen files in order, each under a name that neither a file of the folder nor an entry of
// listed has; entryOf(file, k) names the k-th successful copy (k from 0).
EdocCopies copyEdocs(const QString& folder, const QStringList& chosenFiles,
                     const std::function<QString(const QString& file, int k)>& entryOf,
                     const QStringList& listed = {});

// Tells which files could not be copied or were refused (nothing when none).
void reportFailedEdocCopies(common::Prompter& prompter, const QString& folder, const EdocCopies& copies);

// Opens folder/entry with the desktop's handler; says so when that is not possible.
void openEdoc(common::Shell& shell, common::Prompter& prompter, const QString& folder, const QString& entry);

// A list after new entries: a list holding only its placeholder gives it up for them, and an entry
// listed already is not listed again.
QStringList withEdocsAdded(QStringList entries, const QStringList& added, const QString& placeholder);

// The open-dialog filter of electronic documents, with or without TIFF scans.
QString edocFileFilter(bool withTiff);

} // namespace corvel
