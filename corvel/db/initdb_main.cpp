// corvel-initdb: creates a registry database ready for a first start, as a file or on a database server,
// or moves an office's file into a server.
#include "corvel/db/database_password.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/server_address.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("创建登记数据库（不会覆盖已有文件或数据表）。"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("要创建的数据库文件（使用 --server 时省略）"));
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
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("在数据库服务器的空数据库中创建，地址如 postgresql://用户@主机/数据库；"
                       "服务器要求口令时使用数据库口令，也可由 ~/.pgpass 提供"),
        QStringLiteral("uri"));
    const QCommandLineOption copyFrom(
        QStringLiteral("copy-from"),
        QStringLiteral("与 --server 同用：把已有的数据库文件（用数据库口令打开）整体移入服务器，"
                       "在一个事务中完成并报告各表行数"),
        QStringLiteral("file"));
    parser.addOptions({admin, adminPassword, year, unit, dbPassword, server, copyFrom});
    parser.process(app);

    QTextStream err(stderr);
    const bool toServer = parser.isSet(server);
    const bool copying = parser.isSet(copyFrom);
    // With --server there must be no output file, the address must be a server address, and
    // --admin is needed unless copying. Without --server, --copy-from is refused, and exactly one
    // output file and --admin are required.
    const bool wellFormed =
        toServer ? parser.positionalArguments().isEmpty() && corvel::isServerAddress(parser.value(server)) &&
                       (copying || parser.isSet(admin))
                 : !copying && parser.positionalArguments().size() == 1 && parser.isSet(admin);
    if (!wellFormed) {
        err << parser.helpText();
        return 2;
    }
    corvel::NewRegistry registry;
    // For a server, the address takes the place of the file path in NewRegistry.
    registry.path = toServer ? parser.value(server) : parser.positionalArguments().front();
    registry.adminName = parser.value(admin);
    QTextStream input(stdin);
    // When copying, no admin is created, so no line is read here. A --database-password of "-"
    // then takes the first line of standard input rather than the second.
    if (!copying)
        registry.adminPassword = parser.isSet(adminPassword) ? parser.value(adminPassword) : input.readLine();
    registry.year = parser.value(year);
    registry.unitName = parser.value(unit);
    const QString givenKey = parser.value(dbPassword);
    // Three cases. If the option is absent, the stored setting (or the delivered password) is
    // used. If it is "-", the next line of standard input is used. Otherwise the option's own
    // value is used.
    registry.databasePassword = !parser.isSet(dbPassword)         ? corvel::databasePassword()
                                : givenKey == QStringLiteral("-") ? input.readLine()
                                                                  : givenKey;
    // An empty key would leave the file unencrypted.
    if (registry.databasePassword.isEmpty() && !toServer) {
        // Only a file is refused here. For a server, an empty password is let through, since the
        // option's text allows the server to take it from ~/.pgpass.
        err << QStringLiteral("数据库口令不能为空。") << Qt::endl;
        return 2;
    }

    QString error;
    QTextStream out(stdout);
    const QString shown = corvel::shownServerAddress(registry.path);
    if (copying) {
        // The one password both opens the source file and goes to the server. An empty list of
        // copied tables is taken as failure, and error is printed.
        const std::vector<corvel::CopiedTable> copied =
            corvel::copyRegistryToServer(parser.value(copyFrom), registry.databasePassword, registry.path,
                                         registry.databasePassword, error);
        if (copied.empty()) {
            err << error << Qt::endl;
            return 1;
        }
        out << QStringLiteral("已将 %1 移入数据库服务器 %2：").arg(parser.value(copyFrom), shown) << Qt::endl;
        for (const corvel::CopiedTable& table : copied)
            out << QStringLiteral("  %1：%2 行").arg(table.table).arg(table.rows) << Qt::endl;
        return 0;
    }
    // Exit codes are 2 for a malformed command line or an empty file password, 1 when creating or
    // copying fails, and 0 on success.
    const bool created = toServer ? corvel::createServerRegistry(registry, error)
                                  : corvel::createRegistryDatabase(registry, error);
    if (!created) {
        err << error << Qt::endl;
        return 1;
    }
    // A file registry is reported by its path, a server one by its shown address.
    out << QStringLiteral("已创建登记数据库：%1").arg(toServer ? shown : registry.path) << Qt::endl;
    return 0;
}
