#include "corvel/db/registry_creation.h"

#include "corvel/db/password_digest.h"
#include "corvel/db/past_index.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/registry_schema.h"
#include "corvel/db/sqlcipher_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvel {
namespace {

struct Lookup {
    const char* table;
    const char* column;
    QStringList values;
};

std::vector<Lookup> defaultLookups(const QString& year) {
    const QString bracketed = QStringLiteral("〔%1〕").arg(year);
    return {
        {"来文单位",
         "来文单位",
         {QStringLiteral("市人民政府办公室"), QStringLiteral("县人民政府办公室"), QStringLiteral("县财政局"),
          QStringLiteral("县人力资源和社会保障局")}},
        {"承办部门",
         "部门名称",
         {QStringLiteral("办公室"), QStringLiteral("财务科"), QStringLiteral("人事科"),
          QStringLiteral("业务科")}},
        {"文件密级",
         "文件密级",
         {QStringLiteral("无"), QStringLiteral("秘密"), QStringLiteral("机密"), QStringLiteral("绝密")}},
        {"文号样式", "文号", {QStringLiteral("办发") + bracketed, QStringLiteral("办函") + bracketed}},
        {"紧急程度",
         "紧急程度",
         {QStringLiteral("通知"), QStringLiteral("请示"), QStringLiteral("报告"), QStringLiteral("批复"),
          QStringLiteral("函"), QStringLiteral("意见"), QStringLiteral("决定"), QStringLiteral("通报"),
          QStringLiteral("纪要")}},
        {"文件等级", "紧急程度", {QStringLiteral("特急"), QStringLiteral("加急"), QStringLiteral("平件")}},
        {"公开属性",
         "公开属性",
         {QStringLiteral("主动公开"), QStringLiteral("依申请公开"), QStringLiteral("不予公开")}},
    };
}

bool seed(RegistryDb& db, const NewRegistry& registry, const QString& adminName) {
    bool ok = db.execute(
        QStringLiteral("insert into 基础信息 (单位名称, 年度, 启用标志, 开始编号, 模板选择, 传阅编号, "
                       "呈阅编号) values (?, ?, 1, 1, '增强模板', 1, 1)"),
        {registry.unitName, registry.year});
    const QString fonts = QStringLiteral("insert into 设置 (项目, 字体, 字号, 是否打印) values (?, ?, ?, 1)");
    ok = ok && db.execute(fonts, {QStringLiteral("标题"), QStringLiteral("黑体"), 18});
    ok = ok && db.execute(fonts, {QStringLiteral("正文"), QStringLiteral("宋体"), 12});
    ok = ok && db.execute(fonts, {QStringLiteral("编号"), QStringLiteral("宋体"), 12});
    for (const Lookup& lookup : defaultLookups(registry.year)) {
        const QString insert = QStringLiteral("insert into %1 (%2) values (?)")
                                   .arg(QString::fromUtf8(lookup.table), QString::fromUtf8(lookup.column));
        for (const QString& value : lookup.values)
            ok = ok && db.execute(insert, {value});
    }
    return ok &&
           db.execute(QStringLiteral(
                          "insert into 用户表 (操作员, 登录密码, 办文部门, 联系电话) values (?, ?, ?, ?)"),
                      {adminName, storedPassword(registry.adminPassword), QStringLiteral("办公室"),
                       QStringLiteral("管理员")});
}

} // namespace

bool createRegistryDatabase(const NewRegistry& registry, QString& error) {
    // Operator names are kept without spaces, as when an administrator adds one.
    const QString adminName = QString(registry.adminName).remove(QLatin1Char(' '));
    if (adminName.isEmpty() || QString(registry.adminPassword).remove(QLatin1Char(' ')).isEmpty()) {
        error = QStringLiteral("管理员的姓名和密码不能为空。");
        return false;
    }
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(registry.year).hasMatch()) {
        error = QStringLiteral("年度应为四位数字：%1").arg(registry.year);
        return false;
    }
    if (QFileInfo::exists(registry.path)) {
        error = QStringLiteral("文件已经存在，不会覆盖：%1").arg(registry.path);
        return false;
    }
    auto engine = std::make_unique<SqlCipherEngine>();
    SqlCipherEngine& sqlcipher = *engine;
    if (sqlcipher.create(registry.path, registry.databasePassword) != DbError::None) {
        error = QStringLiteral("无法创建数据库文件：%1").arg(registry.path);
        return false;
    }
    RegistryDb db(std::move(engine));
    const bool ok = db.beginTransaction() && sqlcipher.executeScript(registrySchemaSql()) &&
                    createPastIndex(db) && seed(db, registry, adminName) && db.commitTransaction();
    db.close();
    if (!ok) {
        QFile::remove(registry.path);
        error = QStringLiteral("写入数据库失败：%1").arg(registry.path);
    }
    return ok;
}

} // namespace corvel
