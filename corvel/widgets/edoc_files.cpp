/*
 * Names, checks, copies and opens the electronic-document files attached to incoming and outgoing
 * documents. An entry name is built from the document's number and the chosen file's name, with
 * commas made full-width so the stored list still splits. copyEdocs copies each chosen file
 * through copyEdoc, passing the names already taken so that each new file gets a free name. It
 * collects failed and refused files for reportFailedEdocCopies. withEdocsAdded merges the copied
 * entries into a document's list. edocPath allows only a bare file name inside the folder, both
 * for copying and for opening.
 */
#include "corvel/widgets/edoc_files.h"

#include "common/platform/prompter.h"
#include "common/platform/shell.h"
#include "corvel/core/corvel_log.h"
#include "corvel/widgets/entry_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

namespace corvel {

namespace {

// Both separators are refused, whatever the platform, because an entry must stay a single file
// name inside the folder.
bool holdsSeparator(const QString& text) {
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

// The stored list joins entries with ",": a comma inside a name would split it, so it is stored as "，".
QString listableEntry(QString entry) {
    return entry.replace(QLatin1Char(','), QStringLiteral("，"));
}

// Only the last component of the chosen path goes into the entry.
QString fileNameOf(const QString& chosenFile) {
    return QFileInfo(chosenFile).fileName();
}

} // namespace

QString incomingEdocFolder(const AppState& state, const common::ProgramDir& dir) {
    // In network mode all workstations share attachmentRoot; otherwise the folder lies under the
    // program directory.
    return state.networkMode ? state.attachmentRoot : dir.file(QStringLiteral("收文电子版"));
}

QString outgoingEdocFolder(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("发文电子版"));
}

QString incomingEdocEntry(const QString& registrationNumber, const QString& chosenFile) {
    // Example: registration number "收123" and file "/x/a,b.pdf" give "收123a，b.pdf".
    return listableEntry(registrationNumber + fileNameOf(chosenFile));
}

QString outgoingMainTextEntry(const QString& docNumber, const QString& chosenFile) {
    // Spaces are removed from the document number here, but not in attachment entries.
    return listableEntry(withoutSpaces(docNumber) + QStringLiteral("【正文】") + fileNameOf(chosenFile));
}

QString outgoingAttachmentEntry(const QString& docNumber, int n, const QString& chosenFile) {
    // Example: number "N", n = 2 and file "/x/q.doc" give "N附件2、q.doc".
    return listableEntry(docNumber + QStringLiteral("附件") + QString::number(n) + QStringLiteral("、") +
                         fileNameOf(chosenFile));
}

bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

QString edocNamePartProblem(const QString& part, const QString& caption) {
    if (holdsControlCharacter(part))
        return QStringLiteral("%1中含有控制字符（如制表符、换行符），不能用作电子文档的文件名。请先修改%"
                              "1，再添加电子文档。")
            .arg(caption);
    // Control characters are checked first, so a part that has both problems gets the
    // control-character message; an empty result means the part is usable.
    if (!holdsSeparator(part) && !part.contains(QStringLiteral("..")))
        return {};
    return QStringLiteral(
               "%1“%2”中含有“/”、“\\”或“..”，不能用作电子文档的文件名。请先修改%1，再添加电子文档。")
        .arg(caption, part);
}

QString edocPath(const QString& folder, const QString& entry) {
    // An empty path means the entry cannot name a file in folder; "." and ".." would name the
    // folder itself or its parent.
    if (entry.isEmpty() || entry == QStringLiteral(".") || entry == QStringLiteral("..") ||
        holdsSeparator(entry) || holdsControlCharacter(entry))
        return {};
    return QDir(folder).filePath(entry);
}

std::optional<QString> copyEdoc(const QString& chosenFile, const QString& folder, const QString& entry,
                                const QStringList& taken) {
    if (edocPath(folder, entry).isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Written whole under a hidden name first, so no one sees half a file under its entry.
    QTemporaryFile copy(QDir(folder).filePath(QStringLiteral(".附加-XXXXXX")));
    if (!copy.open())
        return std::nullopt;
    constexpr qint64 kChunk = 1 << 20;
    // Copied in 1 MiB chunks. On an early return the temporary file still has auto-remove set, so
    // it is deleted when it goes out of scope.
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size())
            return std::nullopt;
    }
    // Readable by all and writable by its owner, as a file copied by hand is.
    if (!copy.flush() || !copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                              QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther))
        return std::nullopt;
    const QFileInfo named(entry);
    const QString suffix = named.suffix().isEmpty() ? QString() : QLatin1Char('.') + named.suffix();
    // Example: "报告.final.pdf" gives suffix ".pdf" and stem "报告.final", so the candidates are
    // "报告.final.pdf", "报告.final(2).pdf", and so on.
    const QString stem = suffix.isEmpty() ? entry : entry.chopped(suffix.size());
    // Renaming never replaces a file, so a name another workstation took meanwhile is passed over too.
    constexpr int kNames = 1000;
    for (int n = 1; n <= kNames; ++n) {
        const QString candidate = n == 1 ? entry : QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(suffix);
        const QString target = QDir(folder).filePath(candidate);
        // taken holds names already in the list or copied in this run, which may name files not on
        // disk.
        if (taken.contains(candidate) || QFileInfo::exists(target))
            continue;
        if (copy.rename(target)) {
            // Renamed, the file is the attached document: the temporary file must not take it along.
            copy.setAutoRemove(false);
            return candidate;
        }
        // If the rename failed but the target still does not exist, the failure was not a name
        // clash, and further names would fail the same way.
        if (!QFileInfo::exists(target))
            break;
    }
    qCWarning(corvelFiles) << "no free name for" << entry << "in" << folder << copy.errorString();
    return std::nullopt;
}

EdocCopies copyEdocs(const QString& folder, const QStringList& chosenFiles,
                     const std::function<QString(const QString& file, int k)>& entryOf,
                     const QStringList& listed) {
    EdocCopies copies;
    for (const QString& file : chosenFiles) {
        // k counts only the entries copied so far, not the position in chosenFiles: if the second
        // of three files fails, the third gets k = 1.
        const QString entry = entryOf(file, int(copies.entries.size()));
        if (holdsControlCharacter(entry)) {
            qCWarning(corvelFiles) << "refused" << file << ": its name holds a control character";
            copies.refused << file;
        } else if (const auto copied = copyEdoc(file, folder, entry, listed + copies.entries)) {
            copies.entries << *copied;
        } else {
            qCWarning(corvelFiles) << "cannot copy" << file << "to" << folder << "as" << entry;
            copies.failed << file;
        }
    }
    return copies;
}

void reportFailedEdocCopies(common::Prompter& prompter, const QString& folder, const EdocCopies& copies) {
    if (!copies.failed.isEmpty())
        prompter.message(
            QStringLiteral("以下文件未能复制到电子文档文件夹“%1”，没有加入列表。请检查该文件夹是否存在、"
                           "能否写入：\n%2")
                .arg(QDir::toNativeSeparators(folder), copies.failed.join(QLatin1Char('\n'))),
            kFriendlyTitle, common::MessageIcon::Warning);
    if (!copies.refused.isEmpty()) {
        QStringList shown;
        for (QString file : copies.refused)
            shown << QDir::toNativeSeparators(
                file.replace(QRegularExpression(QStringLiteral("\\p{Cc}")), QStringLiteral("?")));
        prompter.message(
            QStringLiteral("以下文件的文件名中含有控制字符（显示为“?”），不能用作电子文档的文件名，"
                           "没有加入列表：\n%1")
                .arg(shown.join(QLatin1Char('\n'))),
            kFriendlyTitle, common::MessageIcon::Warning);
    }
}

void openEdoc(common::Shell& shell, common::Prompter& prompter, const QString& folder, const QString& entry) {
    const QString path = edocPath(folder, entry);
    // An entry that names no usable path and a file that fails to open get the same message.
    if (!path.isEmpty() && shell.openFile(path))
        return;
    qCWarning(corvelFiles) << "cannot open electronic document" << entry << "in" << folder;
    prompter.message(
        QStringLiteral("无法打开电子文档“%1”，请检查该文件是否存在以及系统是否有可打开它的程序。").arg(entry),
        kFriendlyTitle, common::MessageIcon::Warning);
}

QStringList withEdocsAdded(QStringList entries, const QStringList& added, const QString& placeholder) {
    if (added.isEmpty())
        return entries;
    // A list holding only the placeholder is replaced by the added entries; entries already
    // present are skipped, and the order is kept.
    if (entries.size() == 1 && entries.front() == placeholder)
        entries.clear();
    for (const QString& entry : added)
        if (!entries.contains(entry))
            entries << entry;
    return entries;
}

QString edocFileFilter(bool withTiff) {
    QStringList filters{QStringLiteral("Word文档 (*.doc)"), QStringLiteral("Word2010文档 (*.docx)"),
                        QStringLiteral("Pdf文档 (*.pdf)"), QStringLiteral("EXCEL工作簿文件 (*.xls)")};
    if (withTiff)
        filters << QStringLiteral("Tif文件 (*.tif)");
    filters << QStringLiteral("所有文件 (*.*)");
    // Joined with ";;" in the form a Qt file dialog filter takes, with 所有文件 always last.
    return filters.join(QStringLiteral(";;"));
}

} // namespace corvel
