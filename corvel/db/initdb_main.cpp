// corvel-initdb: creates a registry database ready for a first start.
#include "corvel/db/database_password.h"
#include "corvel/db/registry_creation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("创建登记数据库（不会覆盖已有文件）。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("要创建的数据库文件"));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("管理员姓名"),
                                   QStringLiteral("name"));
    const QCommandLineOption adminPassword(QStringLiteral("admin-password"),
                                           QStringLiteral("管理员密码；省略时从标准输入读第一行"),
                                           QStringLiteral("password"));
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("登记年度，默认为今年"),
                                  QStringLiteral("yyyy"), QString::number(QDate::currentDate().year()));
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("单位名称"), QStringLiteral("name"),
                                  QStringLiteral("示例单位"));
    const QCommandLineOption dbPassword(
        QStringList{QStringLiteral("database-password"), QStringLiteral("db-password")},
        QStringLiteral("本单位自己的数据库口令（建议设置）；为“-”时从标准输入读一行（在管理员密码之后）；"
                       "省略时为程序设置中的口令"),
        QStringLiteral("password"));
    parser.addOptions({admin, adminPassword, year, unit, dbPassword});
    parser.process(app);

    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(admin)) {
        err << parser.helpText();
        return 2;
    }
    corvel::NewRegistry registry;
    registry.path = parser.positionalArguments().front();
    registry.adminName = parser.value(admin);
    QTextStream input(stdin);
    registry.adminPassword = parser.isSet(adminPassword) ? parser.value(adminPassword) : input.readLine();
    registry.year = parser.value(year);
    registry.unitName = parser.value(unit);
    const QString givenKey = parser.value(dbPassword);
    registry.databasePassword = !parser.isSet(dbPassword)         ? corvel::databasePassword()
                                : givenKey == QStringLiteral("-") ? input.readLine()
                                                                  : givenKey;
    // An empty key would leave the file unencrypted.
    if (registry.databasePassword.isEmpty()) {
        err << QStringLiteral("数据库口令不能为空。") << Qt::endl;
        return 2;
    }

    QString error;
    if (!corvel::createRegistryDatabase(registry, error)) {
        err << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << QStringLiteral("已创建登记数据库：%1").arg(registry.path) << Qt::endl;
    return 0;
}
