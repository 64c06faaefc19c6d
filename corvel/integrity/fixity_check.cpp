/*
 * Compares the electronic-document folders with what the registry holds about them. readFixityPlan
 * uses the registry to gather the recorded fingerprints and the file names that the documents'
 * lists name. runFixityCheck then works from the plan alone. It fingerprints every file in each
 * reachable folder and sorts it as matching, changed, late, orphan or unreadable. Afterwards it
 * judges recorded and named files that are absent. recordLateFingerprints and rerecordFingerprint
 * write back what a finished check found, each in its own transaction.
 */
#include "corvel/integrity/fixity_check.h"

#include "corvel/core/corvel_log.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/recycle_bin.h"

#include <QDir>
#include <QFileInfo>

namespace corvel {

namespace {

// The lists that name stored files, by folder kind.
struct NamingColumn {
    QString kind;
    QString table;
    QString column;
};

// Each table whose column lists a document's files, with the folder kind those files live in. The
// four incoming tables share one kind and so one folder.
const NamingColumn kNamingColumns[] = {
    {kIncomingEdocKind, QStringLiteral("承办文件"), QStringLiteral("审核")},
    {kIncomingEdocKind, QStringLiteral("传阅文件"), QStringLiteral("审核")},
    {kIncomingEdocKind, QStringLiteral("活动文件"), QStringLiteral("审核")},
    {kIncomingEdocKind, QStringLiteral("历史收文"), QStringLiteral("审核")},
    {kOutgoingEdocKind, QStringLiteral("制发文件"), QStringLiteral("附件")},
};

// The placeholders of empty lists name no file, and an entry that is no plain name never names one.
bool namesFile(const QString& entry) {
    // Resolving against "." only tests whether edocPath accepts the entry as a plain name; the
    // resulting path is thrown away.
    return entry != kNoElectronicDocument && entry != kNoMainText &&
           !edocPath(QStringLiteral("."), entry).isEmpty();
}

// The folder kind, then 电子版/, then the file name: the text the audit entry shows for the file.
QString shownFile(const EdocKey& key) {
    return key.first + QStringLiteral("电子版/") + key.second;
}

} // namespace

// A 补记 value of 1 marks a fingerprint stored late. named is a set, so a file listed by several
// documents, or twice by one, is kept once.
FixityPlan readFixityPlan(RegistryDb& db, const EdocFolders& folders) {
    FixityPlan plan;
    plan.folders = {{kIncomingEdocKind, folders.incoming}, {kOutgoingEdocKind, folders.outgoing}};
    db.forEachRow(QStringLiteral("select 文件夹,文件名,哈希,大小,补记 from 电子文档指纹"), {},
                  [&plan](const QVariantList& v) {
                      plan.recorded[{v.value(0).toString(), v.value(1).toString()}] = {
                          {v.value(2).toString(), v.value(3).toLongLong()}, v.value(4).toLongLong() == 1};
                  });
    for (const NamingColumn& n : kNamingColumns)
        db.forEachRow(
            QStringLiteral("select %1 from %2 where %1 is not null and %1<>''").arg(n.column, n.table), {},
            [&plan, &n](const QVariantList& v) {
                for (const QString& entry : attachmentEntries(v.value(0).toString()))
                    if (namesFile(entry))
                        plan.named.insert({n.kind, entry});
            });
    return plan;
}

FixityResult runFixityCheck(const FixityPlan& plan, const std::function<void(int, int)>& progress,
                            const std::atomic_bool& cancel) {
    FixityResult result;
    std::map<EdocKey, QString> present; // key -> path
    std::set<QString> unreachable;      // kinds whose folder is not there: their files are not judged
    // A folder that is not a reachable directory gives one FolderMissing finding and puts its kind
    // in unreachable. Later passes then never call a file of that kind missing.
    for (const auto& [kind, folder] : plan.folders) {
        if (!QFileInfo(folder).isDir()) {
            unreachable.insert(kind);
            result.findings.push_back({{kind, folder},
                                       FixityProblem::FolderMissing,
                                       QStringLiteral("电子文档文件夹不存在或无法访问"),
                                       {}});
            continue;
        }
        const QFileInfoList files =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& file : files)
            present[{kind, file.fileName()}] = file.filePath();
    }
    const int total = int(present.size());
    std::vector<FixityFinding> orphans;
    for (const auto& [key, path] : present) {
        if (cancel.load()) {
            result.cancelled = true;
            return result;
        }
        // Progress is reported before each file with the count done so far, and the call after the
        // loop reports total of total.
        if (progress)
            progress(result.files, total);
        const auto recorded = plan.recorded.find(key);
        const bool named = plan.named.count(key) > 0;
        // fingerprintOf gets the cancel flag, so an empty result may mean the check was cancelled.
        // That case is tested before the file is called unreadable.
        const std::optional<Fingerprint> now = fingerprintOf(path, &cancel);
        // An unreadable file still counts as done, so files equals total when the loop ends
        // without cancellation.
        ++result.files;
        if (!now) {
            if (cancel.load()) {
                result.cancelled = true;
                return result;
            }
            qCWarning(corvelFiles) << "check of electronic documents cannot read" << path;
            result.findings.push_back({key, FixityProblem::Unreadable, QStringLiteral("文件无法读取"), {}});
            continue;
        }
        result.bytes += now->size;
        // A recorded fingerprint comes first: such a file is judged only by its print. A named
        // file with no print is collected as late, with no finding. A file neither recorded nor
        // named is held apart as an orphan until absent files are matched against it.
        if (recorded != plan.recorded.end()) {
            if (!(recorded->second.print == *now))
                result.findings.push_back({key, FixityProblem::Changed,
                                           QStringLiteral("内容与添加时的指纹不符（%1 字节，添加时 %2 字节）")
                                               .arg(now->size)
                                               .arg(recorded->second.print.size),
                                           *now});
        } else if (named) {
            result.late.push_back({key, *now});
        } else {
            orphans.push_back({key, FixityProblem::Orphan, QStringLiteral("没有文件记录指向它"), *now});
        }
    }
    if (progress)
        progress(total, total);
    std::map<QString, QString> folderOf(plan.folders.begin(), plan.folders.end());
    // A fingerprinted file that is gone while an orphan has its fingerprint was renamed. The files of
    // binned documents wait in the bin folder.
    const auto judged = [&](const EdocKey& key) {
        // A key is judged absent only when no present file has it, its folder was reachable and
        // its kind belongs to one of the plan's folders.
        return !present.count(key) && !unreachable.count(key.first) && folderOf.count(key.first) > 0;
    };
    for (const auto& [key, recorded] : plan.recorded) {
        if (!judged(key) || QFileInfo::exists(edocPath(binFolderOf(folderOf[key.first]), key.second)))
            continue;
        QString detail = QStringLiteral("文件已不存在");
        // Every orphan of the same kind with an equal fingerprint is marked. Example: if a.pdf is
        // gone while b.pdf and c.pdf both hold its content, both orphans say they may come from
        // a.pdf. The Missing finding names c.pdf, the last match in name order.
        for (FixityFinding& orphan : orphans)
            if (orphan.file.first == key.first && orphan.now == recorded.print) {
                detail = QStringLiteral("文件已不存在，可能已改名为“%1”").arg(orphan.file.second);
                orphan.detail = QStringLiteral("可能由“%1”改名而来").arg(key.second);
            }
        result.findings.push_back({key, FixityProblem::Missing, detail, {}});
    }
    // Only a named file that has no print gets NamedMissing here. An absent named file with a
    // print was already reported as Missing, so it is not reported twice.
    for (const EdocKey& key : plan.named)
        if (judged(key) && !plan.recorded.count(key))
            result.findings.push_back(
                {key, FixityProblem::NamedMissing, QStringLiteral("文件记录指向的文件不存在"), {}});
    // Orphans go last, once the rename matching has filled in their details.
    result.findings.insert(result.findings.end(), orphans.begin(), orphans.end());
    return result;
}

bool recordLateFingerprints(RegistryDb& db, const FixityResult& result) {
    // An empty late list needs no transaction. Each late print is stored with the late flag, and
    // the first failure rolls back all of them.
    if (result.late.empty())
        return true;
    if (!db.beginTransaction())
        return false;
    for (const auto& [key, print] : result.late)
        if (!storeFingerprint(db, key.first, key.second, print, true)) {
            qCWarning(corvelFiles) << "late fingerprints not recorded:" << db.lastMessage();
            db.rollbackTransaction();
            return false;
        }
    if (db.commitTransaction())
        return true;
    // A failed commit is rolled back as well, so the transaction is never left open.
    db.rollbackTransaction();
    return false;
}

bool rerecordFingerprint(RegistryDb& db, const FixityFinding& finding) {
    const auto& [kind, entry] = finding.file;
    if (!db.beginTransaction())
        return false;
    // The old hash, size and time serve as the before side of the audit. A file with no
    // fingerprint row has nothing to replace, and the change is refused.
    const std::optional<QVariantMap> before =
        db.firstRow(QStringLiteral("select 哈希,大小,记录时间 from 电子文档指纹 where 文件夹=? and 文件名=?"),
                    {kind, entry});
    // The chain stops at the first failing step, and the rollback below undoes whatever the
    // earlier steps wrote.
    const bool done = before && storeFingerprint(db, kind, entry, finding.now, false) &&
                      appendAudit(db, {audit::kRerecorded,
                                       QStringLiteral("电子文档指纹"),
                                       shownFile(finding.file),
                                       *before,
                                       {{QStringLiteral("哈希"), finding.now.sha256},
                                        {QStringLiteral("大小"), finding.now.size}}}) &&
                      db.commitTransaction();
    if (!done) {
        qCWarning(corvelFiles) << "fingerprint of" << entry << "not recorded again:" << db.lastMessage();
        db.rollbackTransaction();
    }
    return done;
}

QString fixityProblemText(FixityProblem problem) {
    switch (problem) {
    case FixityProblem::Missing:
        return QStringLiteral("文件缺失");
    case FixityProblem::Changed:
        return QStringLiteral("文件已改变");
    case FixityProblem::Orphan:
        return QStringLiteral("多余文件");
    case FixityProblem::NamedMissing:
        return QStringLiteral("记录指向的文件不存在");
    case FixityProblem::FolderMissing:
        return QStringLiteral("文件夹不存在");
    case FixityProblem::Unreadable:
        break;
    }
    // Unreadable, and any value outside the listed cases, ends here.
    return QStringLiteral("文件无法读取");
}

} // namespace corvel
