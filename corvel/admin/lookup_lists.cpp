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

bool report(RegistryDb& db, common::Prompter& prompter, bool done, const QString& success,
            const QString& failure) {
    if (!done)
        qCWarning(corvelAdmin) << "lookup list change in" << db.path() << "failed:" << db.lastMessage();
    tell(prompter, done ? success : failure);
    return done;
}

} // namespace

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
    const QString compact = withoutSpaces(typed);
    if (compact.isEmpty()) {
        tell(prompter, QStringLiteral("没有新增项目，无法增加！"));
        return false;
    }
    const QString field = quotedIdentifier(category.field);
    const QString table = quotedIdentifier(category.table);
    if (db.scalarInteger(QStringLiteral("select count(*) from %1 where %2=?").arg(table, field), {compact})
            .value_or(0) > 0) {
        tell(prompter, QStringLiteral("数据已经存在，请重新输入！"));
        return false;
    }
    const bool added =
        executeAudited(db, QStringLiteral("insert into %1(%2) values (?)").arg(table, field), {typed},
                       {audit::kLookupAdded, category.table, typed, {}, {{category.field, typed}}});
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
    const QString field = quotedIdentifier(category.field);
    const bool updated = executeAudited(
        db, QStringLiteral("update %1 set %2=? where %2=?").arg(quotedIdentifier(category.table), field),
        {typed, *selected},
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
    if (!prompter.askYesNo(QStringLiteral("你真的要删除吗，请确认！"), kFriendlyTitle,
                           common::MessageIcon::None))
        return false;
    const bool deleted = executeAudited(
        db,
        QStringLiteral("delete from %1 where %2=?")
            .arg(quotedIdentifier(category.table), quotedIdentifier(category.field)),
        {*selected}, {audit::kLookupDeleted, category.table, *selected, {{category.field, *selected}}, {}});
    return report(db, prompter, deleted, QStringLiteral("成功删除！"), QStringLiteral("删除失败，请检查！"));
}

} // namespace corvel
