/*
 * Sends deleted records to the bin table. The user gives a reason, and the record is stored there
 * as JSON together with its attachment list and an audit entry. Its electronic document files move
 * between the document folder and a bin subfolder inside it. rowText and rowOfText convert a
 * record to and from that JSON.
 */
#include "corvel/widgets/recycle_bin.h"

#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_log.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvel {

namespace {

// Returns the entries that could not be moved; an entry with no path or no file at the source is
// skipped and not counted as failed.
QStringList moveEdocs(const QString& from, const QString& to, const QStringList& entries) {
    QStringList failed;
    for (const QString& entry : entries) {
        const QString source = edocPath(from, entry);
        if (source.isEmpty() || !QFileInfo(source).isFile())
            continue;
        const QString target = edocPath(to, entry);
        // A file of the same name left behind by an earlier move would block the rename.
        if (QFileInfo::exists(target) && !QFile::remove(target)) {
            failed << entry;
            continue;
        }
        // The target folder is created for each entry before the rename, and a failure of either
        // step reports the entry.
        if (!QDir().mkpath(to) || !QFile::rename(source, target)) {
            qCWarning(corvelFiles) << "cannot move" << source << "to" << target;
            failed << entry;
        }
    }
    return failed;
}

} // namespace

QStringList deleteReasons() {
    return {QStringLiteral("重复登记"), QStringLiteral("登记错误"), QStringLiteral("误收，已退回"),
            QStringLiteral("测试数据")};
}

std::optional<QString> askDeleteReason(common::Prompter& prompter) {
    // Asks again until the answer is not blank: a cancelled prompt gives nullopt, whitespace alone
    // brings a warning and another prompt, and the answer is returned trimmed.
    for (;;) {
        const std::optional<QString> reason = prompter.inputItem(
            QStringLiteral("请选择或填写删除原因（必填）："), QStringLiteral("删除原因"), deleteReasons());
        if (!reason)
            return std::nullopt;
        if (!reason->trimmed().isEmpty())
            return reason->trimmed();
        prompter.message(QStringLiteral("删除原因不能为空，请选择或填写删除原因。"), kFriendlyTitle,
                         common::MessageIcon::Warning);
    }
}

bool putInBin(RegistryDb& db, const BinnedDocument& document) {
    const AuditActor& actor = db.auditActor();
    // The audit actor's clock is used when it has one; otherwise the current time is used.
    const QVariant now = actor.now ? QVariant(actor.now()) : QVariant(QDateTime::currentDateTime());
    const QString edocs = document.edocs.isEmpty() ? QString() : attachmentText(document.edocs);
    // When the insert fails, nothing is written to the audit trail and the result is false;
    // otherwise the result is that of appendAudit.
    if (!db.execute(
            QStringLiteral("insert into 回收站(数据表,编号,标题,记录,电子文档,删除原因,删除人,删除时间,状态) "
                           "values (?,?,?,?,?,?,?,?,?)"),
            {document.table, document.number, document.title, rowText(document.row), edocs, document.reason,
             actor.operatorName, now, kBinnedState}))
        return false;
    return appendAudit(
        db, {audit::kBinned,
             document.table,
             document.number,
             {},
             {{QStringLiteral("删除原因"), document.reason}, {QStringLiteral("电子文档"), edocs}}});
}

QString binFolderOf(const QString& edocFolder) {
    return QDir(edocFolder).filePath(kBinTable);
}

QStringList moveEdocsToBin(const QString& edocFolder, const QStringList& entries) {
    // With no document folder, every entry is returned as not moved.
    return edocFolder.isEmpty() ? entries : moveEdocs(edocFolder, binFolderOf(edocFolder), entries);
}

QStringList moveEdocsFromBin(const QString& edocFolder, const QStringList& entries) {
    return edocFolder.isEmpty() ? entries : moveEdocs(binFolderOf(edocFolder), edocFolder, entries);
}

QString rowText(const QVariantMap& row) {
    QJsonObject object;
    for (auto it = row.begin(); it != row.end(); ++it) {
        const QVariant& value = it.value();
        if (value.isNull())
            object.insert(it.key(), QJsonValue::Null);
        else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            object.insert(it.key(), value.toLongLong());
        else
            object.insert(it.key(), value.toString());
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariantMap rowOfText(const QString& text) {
    QVariantMap row;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        // Every JSON number comes back as a qint64, and booleans, arrays and objects come back as
        // null values; text that is not a JSON object gives an empty map.
        if (value.isDouble())
            row.insert(it.key(), qint64(value.toInteger()));
        else if (value.isString())
            row.insert(it.key(), value.toString());
        else
            row.insert(it.key(), QVariant());
    }
    return row;
}

} // namespace corvel
