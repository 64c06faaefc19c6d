/*
 * Edits the short lists of allowed values, each a single column of a table named by a
 * LookupCategory, and tells the user each outcome through the prompter. Adding, modifying and
 * deleting first check the typed text and refuse an entry that equals an existing one when blanks
 * are ignored. Modify and delete then go through replaceOneEntry, which changes a single row in
 * one transaction together with its audit record, while add inserts through executeAudited. Each
 * public call ends in report, which logs the database's message on failure and shows the success
 * or failure text.
 */
#include "lookup_lists.h"

#include "common/platform/prompter.h"
#include "corvel/admin/admin_log.h"
#include "corvel/core/app_state.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/entry_text.h"

namespace corvel {

namespace {

void tell(common::Prompter& prompter, const QString& text) {
    prompter.message(text, kFriendlyTitle, common::MessageIcon::None);
}

// Shared ending of the three edits: the warning carries the database path and its last message,
// which the user does not see; the user gets only the chosen text.
bool report(RegistryDb& db, common::Prompter& prompter, bool done, const QString& success,
            const QString& failure) {
    if (!done)
        qCWarning(corvelAdmin) << "lookup list change in" << db.path() << "failed:" << db.lastMessage();
    tell(prompter, done ? success : failure);
    return done;
}

// The text without any blank: spaces, full-width spaces, tabs.
QString withoutBlanks(const QString& text) {
    QString compact;
    for (const QChar ch : text)
        if (!ch.isSpace())
            compact += ch;
    return compact;
}

// Whether the list holds an entry equal to text, blanks aside; the entry except is passed over once (the
// one being modified).
bool holdsEntry(RegistryDb& db, const LookupCategory& category, const QString& text,
                std::optional<QString> except = std::nullopt) {
    const QString compact = withoutBlanks(text);
    // A list that cannot be read holds nothing to compare; the write that follows then fails and says so.
    for (const QString& entry : fillLookupList(db, category).value_or(QStringList())) {
        // Example: modifying "A B" to "AB" when the list holds "A B" twice: the first copy is
        // passed over as the one being changed, the second still matches "AB" blanks aside, so the
        // change is refused.
        if (except && entry == *except) {
            except.reset();
            continue;
        }
        if (withoutBlanks(entry) == compact)
            return true;
    }
    return false;
}

// Replaces one row holding selected by replacement, or removes it when there is none. A list that holds
// the entry twice keeps the other: the equal rows are taken out and all but one put back (at the end).
bool replaceOneEntry(RegistryDb& db, const LookupCategory& category, const QString& selected,
                     const std::optional<QString>& replacement, const AuditEntry& entry) {
    // Table and field names are spliced into the statement text through quotedIdentifier, while
    // values are bound as ? parameters.
    const QString table = quotedIdentifier(category.table);
    const QString field = quotedIdentifier(category.field);
    const QString insert = QStringLiteral("insert into %1(%2) values (?)").arg(table, field);
    if (!db.beginTransaction())
        return false;
    // A failed count reads as zero, so the edit counts as failed and is rolled back.
    const qint64 copies =
        db.scalarInteger(QStringLiteral("select count(*) from %1 where %2=?").arg(table, field), {selected})
            .value_or(0);
    bool done = copies > 0;
    if (done && copies == 1 && replacement) {
        done = db.execute(QStringLiteral("update %1 set %2=? where %2=?").arg(table, field),
                          {*replacement, selected});
    } else if (done) {
        done = db.execute(QStringLiteral("delete from %1 where %2=?").arg(table, field), {selected});
        for (qint64 kept = 1; done && kept < copies; ++kept)
            done = db.execute(insert, {selected});
        done = done && (!replacement || db.execute(insert, {*replacement}));
    }
    // The audit record is written inside the same transaction, so the row change and its record
    // are committed together or rolled back together.
    done = done && appendAudit(db, entry) && db.commitTransaction();
    if (!done)
        db.rollbackTransaction();
    return done;
}

} // namespace

// Built once on the first call and shared after that; the editor's order is this vector's order.
const std::vector<LookupCategory>& lookupCategories() {
    static const std::vector<LookupCategory> categories{
        {QStringLiteral("来文单位"), QStringLiteral("来文单位"), QStringLiteral("来文单位")},
        {QStringLiteral("内部处科室"), QStringLiteral("承办部门"), QStringLiteral("部门名称")},
        {QStringLiteral("文件密级"), QStringLiteral("文件密级"), QStringLiteral("文件密级")},
        {QStringLiteral("文号样式"), QStringLiteral("文号样式"), QStringLiteral("文号")},
        {QStringLiteral("文件种类"), QStringLiteral("紧急程度"), QStringLiteral("紧急程度")},
        {QStringLiteral("文件等级"), QStringLiteral("文件等级"), QStringLiteral("紧急程度")},
        {QStringLiteral("公开属性"), QStringLiteral("公开属性"), QStringLiteral("公开属性")},
    };
    return categories;
}

std::optional<QStringList> fillLookupList(RegistryDb& db, const LookupCategory& category) {
    return db.columnTexts(QStringLiteral("select %1 from %2")
                              .arg(quotedIdentifier(category.field), quotedIdentifier(category.table)),
                          category.field);
}

bool addLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                    const QString& typed) {
    // Text made only of blanks counts as empty; the stored entry keeps its blanks as typed.
    if (withoutBlanks(typed).isEmpty()) {
        tell(prompter, QStringLiteral("没有新增项目，无法增加！"));
        return false;
    }
    if (holdsEntry(db, category, typed)) {
        tell(prompter, QStringLiteral("数据已经存在，请重新输入！"));
        return false;
    }
    const bool added =
        executeAudited(db,
                       QStringLiteral("insert into %1(%2) values (?)")
                           .arg(quotedIdentifier(category.table), quotedIdentifier(category.field)),
                       {typed}, {audit::kLookupAdded, category.table, typed, {}, {{category.field, typed}}});
    return report(db, prompter, added, QStringLiteral("成功增加！"), QStringLiteral("增加失败，请检查！"));
}

bool modifyLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                       const std::optional<QString>& selected, const QString& typed) {
    if (!selected) {
        tell(prompter, QStringLiteral("请选择要修改的项目："));
        return false;
    }
    if (withoutSpaces(typed) == *selected) {
        tell(prompter, QStringLiteral("内容没有改变，修改什么？"));
        return false;
    }
    if (withoutBlanks(typed).isEmpty()) {
        tell(prompter, QStringLiteral("项目内容是空的，无法修改！"));
        return false;
    }
    // The selected entry itself is passed as except, so changing only its blanks is not refused as
    // a duplicate of itself.
    if (holdsEntry(db, category, typed, *selected)) {
        tell(prompter, QStringLiteral("数据已经存在，请重新输入！"));
        return false;
    }
    const bool updated = replaceOneEntry(db, category, *selected, typed,
                                         {audit::kLookupChanged,
                                          category.table,
                                          typed,
                                          {{category.field, *selected}},
                                          {{category.field, typed}}});
    return report(db, prompter, updated, QStringLiteral("成功更新！"), QStringLiteral("更新失败，请检查！"));
}

bool deleteLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                       const std::optional<QString>& selected) {
    if (!selected) {
        tell(prompter, QStringLiteral("请选择要删除的项目："));
        return false;
    }
    // Answering no ends the call with no message and no change.
    if (!prompter.askYesNo(QStringLiteral("你真的要删除吗，请确认！"), kFriendlyTitle,
                           common::MessageIcon::None))
        return false;
    // With no replacement, replaceOneEntry removes one copy of the selected entry and keeps any
    // others.
    const bool deleted = replaceOneEntry(
        db, category, *selected, std::nullopt,
        {audit::kLookupDeleted, category.table, *selected, {{category.field, *selected}}, {}});
    return report(db, prompter, deleted, QStringLiteral("成功删除！"), QStringLiteral("删除失败，请检查！"));
}

} // namespace corvel
