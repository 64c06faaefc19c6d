#include "corvel/widgets/edoc_files.h"

#include "common/platform/prompter.h"
#include "common/platform/shell.h"
#include "corvel/core/corvel_log.h"
#include "corvel/widgets/entry_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvel {

namespace {

bool holdsSeparator(const QString& text) {
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

// The stored list joins entries with ",": a comma inside a name would split it, so it is stored as "，".
QString listableEntry(QString entry) {
    return entry.replace(QLatin1Char(','), QStringLiteral("，"));
}

QString fileNameOf(const QString& chosenFile) {
    return QFileInfo(chosenFile).fileName();
}

} // namespace

QString incomingEdocFolder(const AppState& state, const common::ProgramDir& dir) {
    return state.networkMode ? state.attachmentRoot : dir.file(QStringLiteral("收文电子版"));
}

QString outgoingEdocFolder(const common::ProgramDir& dir) {
    return dir.file(QStringLiteral("发文电子版"));
}

QString incomingEdocEntry(const QString& registrationNumber, const QString& chosenFile) {
    return listableEntry(registrationNumber + fileNameOf(chosenFile));
}

QString outgoingMainTextEntry(const QString& docNumber, const QString& chosenFile) {
    return listableEntry(withoutSpaces(docNumber) + QStringLiteral("【正文】") + fileNameOf(chosenFile));
}

QString outgoingAttachmentEntry(const QString& docNumber, int n, const QString& chosenFile) {
    return listableEntry(docNumber + QStringLiteral("附件") + QString::number(n) + QStringLiteral("、") +
                         fileNameOf(chosenFile));
}

QString edocNamePartProblem(const QString& part, const QString& caption) {
    if (!holdsSeparator(part) && !part.contains(QStringLiteral("..")))
        return {};
    return QStringLiteral(
               "%1“%2”中含有“/”、“\\”或“..”，不能用作电子文档的文件名。请先修改%1，再添加电子文档。")
        .arg(caption, part);
}

QString edocPath(const QString& folder, const QString& entry) {
    if (entry.isEmpty() || entry == QStringLiteral(".") || entry == QStringLiteral("..") ||
        holdsSeparator(entry))
        return {};
    return QDir(folder).filePath(entry);
}

bool copyEdoc(const QString& chosenFile, const QString& folder, const QString& entry) {
    const QString target = edocPath(folder, entry);
    if (target.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QFile source(chosenFile);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) {
            copy.cancelWriting();
            return false;
        }
    }
    return copy.commit();
}

EdocCopies copyEdocs(const QString& folder, const QStringList& chosenFiles,
                     const std::function<QString(const QString& file, int k)>& entryOf) {
    EdocCopies copies;
    for (const QString& file : chosenFiles) {
        const QString entry = entryOf(file, int(copies.entries.size()));
        if (copyEdoc(file, folder, entry)) {
            copies.entries << entry;
        } else {
            qCWarning(corvelFiles) << "cannot copy" << file << "to" << folder << "as" << entry;
            copies.failed << file;
        }
    }
    return copies;
}

void reportFailedEdocCopies(common::Prompter& prompter, const QString& folder, const QStringList& failed) {
    if (failed.isEmpty())
        return;
    prompter.message(
        QStringLiteral("以下文件未能复制到电子文档文件夹“%1”，没有加入列表。请检查该文件夹是否存在、"
                       "能否写入：\n%2")
            .arg(QDir::toNativeSeparators(folder), failed.join(QLatin1Char('\n'))),
        kFriendlyTitle, common::MessageIcon::Warning);
}

void openEdoc(common::Shell& shell, common::Prompter& prompter, const QString& folder, const QString& entry) {
    const QString path = edocPath(folder, entry);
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
    if (entries.size() == 1 && entries.front() == placeholder)
        entries.clear();
    return entries + added;
}

QString edocFileFilter(bool withTiff) {
    QStringList filters{QStringLiteral("Word文档 (*.doc)"), QStringLiteral("Word2010文档 (*.docx)"),
                        QStringLiteral("Pdf文档 (*.pdf)"), QStringLiteral("EXCEL工作簿文件 (*.xls)")};
    if (withTiff)
        filters << QStringLiteral("Tif文件 (*.tif)");
    filters << QStringLiteral("所有文件 (*.*)");
    return filters.join(QStringLiteral(";;"));
}

} // namespace corvel
