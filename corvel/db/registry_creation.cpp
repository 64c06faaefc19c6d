/*
 * Builds a new registry, either as an encrypted SQLite file through the SQLCipher engine or in an
 * empty server database, and moves an existing file's rows onto a server. Each path first checks
 * the administrator and year with checkedAdminName. The schema and seed rows then go in one
 * transaction, so a failure leaves nothing behind: the file is removed, or the server transaction
 * is rolled back. serverWithSchema returns a connection with its transaction still open, so
 * createServerRegistry and copyRegistryToServer commit or roll back themselves. Copying follows
 * the table order of the file schema and then moves the server's outgoing-key sequence past the
 * file's keys.
 */
#include "corvel/db/registry_creation.h"

#include "corvel/db/password_digest.h"
#include "corvel/db/past_index.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/registry_schema.h"
#include "corvel/db/server_address.h"
#include "corvel/db/server_engine.h"
#include "corvel/db/server_schema.h"
#include "corvel/db/sqlcipher_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvel {
namespace {

// One default lookup list: the rows seed inserts into a single column of a single table. table and
// column are formatted into the SQL text, so they come only from the fixed list in defaultLookups.
struct Lookup {
    const char* table;
    const char* column;
    QStringList values;
};

// The year goes into the document-number styles in brackets, so year "2024" gives "办发〔2024〕" and
// "办函〔2024〕". 文件等级 and 紧急程度 each fill a column named 紧急程度, each in its own table.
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

// Each statement is chained through ok, so after the first failure no later one runs and the
// caller's transaction is left to be rolled back. The administrator's password goes in through
// storedPassword, so the new account gets the salted digest. Its department 办公室 is one of the 承办部门
// defaults seeded just above.
bool seed(RegistryDb& db, const NewRegistry& registry, const QString& adminName) {
    bool ok = db.execute(
        QStringLiteral("insert into 基础信息 (单位名称, 年度, 启用标志, 开始编号, 模板选择, 传阅编号, "
                       "呈阅编号) values (?, ?, 1, 1, '增强模板', 1, 1)"),
        {registry.unitName, registry.year});
    // Print settings for title, body text and numbering: a font name and point size, each one
    // printed.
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

// Operator names are kept without spaces, as when an administrator adds one. Empty, with error set, when
// the administrator or the year cannot be used.
QString checkedAdminName(const NewRegistry& registry, QString& error) {
    // Only ASCII spaces are stripped. A password made only of spaces counts as empty, but a
    // password that passes is stored as given, spaces included.
    const QString adminName = QString(registry.adminName).remove(QLatin1Char(' '));
    if (adminName.isEmpty() || QString(registry.adminPassword).remove(QLatin1Char(' ')).isEmpty()) {
        error = QStringLiteral("管理员的姓名和密码不能为空。");
        return QString();
    }
    // The year must be exactly four ASCII digits; it is written into the base information and into
    // the bracketed number styles.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(registry.year).hasMatch()) {
        error = QStringLiteral("年度应为四位数字：%1").arg(registry.year);
        return QString();
    }
    return adminName;
}

// A connection to an empty database on a server, with the registry's schema applied in a transaction
// left open for the caller's rows; nullopt with error set.
struct ServerTarget {
    // Points at the engine that db owns once it is moved in, so the schema script can run on the
    // engine directly; it stays valid as long as db lives.
    ServerEngine* engine = nullptr;
    std::unique_ptr<RegistryDb> db;
};

ServerTarget serverWithSchema(const QString& address, const QString& password, QString& error) {
    const QString shown = shownServerAddress(address);
    auto engine = std::make_unique<ServerEngine>();
    ServerTarget target{engine.get(), nullptr};
    // On a failed connect the engine is destroyed and an empty target returned, so callers test
    // db, not engine.
    if (engine->connect(address, password) != DbError::None) {
        error = QStringLiteral("无法连接数据库服务器：%1（%2）").arg(shown, engine->lastMessage());
        return {};
    }
    // false: no past-years index is attached to a server connection.
    target.db = std::make_unique<RegistryDb>(std::move(engine), false);
    RegistryDb& db = *target.db;
    const std::optional<qint64> tables = db.scalarInteger(QStringLiteral(
        "select count(*) from information_schema.tables where table_schema = current_schema()"));
    // An unreadable count is nullopt, which also differs from 0. It takes the second message, with
    // the server's error; a real count above zero refuses the database.
    if (tables != 0) {
        error = tables ? QStringLiteral("数据库中已经有数据表，不会覆盖：%1").arg(shown)
                       : QStringLiteral("无法读取数据库：%1（%2）").arg(shown, db.lastMessage());
        return {};
    }
    // On success the transaction opened here stays open; the caller adds its rows and commits, so
    // schema and rows land together or not at all.
    if (!db.beginTransaction() || !target.engine->executeScript(serverSchemaSql())) {
        error = QStringLiteral("无法建立数据表：%1（%2）").arg(shown, db.lastMessage());
        db.rollbackTransaction();
        return {};
    }
    return target;
}

// The tables schema.sql creates, in its order.
QStringList schemaTables() {
    // Table names are taken from the CREATE TABLE lines of the file schema, so tables are copied
    // in that order.
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\S+) \\("));
    QStringList tables;
    for (auto it = create.globalMatch(registrySchemaSql()); it.hasNext();)
        tables << it.next().captured(1);
    return tables;
}

// Rows per multi-row insert: 200 rows of n columns bind 200·n values in one statement.
constexpr int kCopyBatchRows = 200;

// Copies one table's rows from the file into the server's table of the same name; nullopt on failure.
std::optional<qint64> copyTable(RegistryDb& from, RegistryDb& to, const QString& table, QString& error) {
    // Columns come from the server's table, minus rowid. The same list drives the select from the
    // file, so each file table needs every one of them.
    QStringList columns;
    to.forEachRow(QStringLiteral("select column_name from information_schema.columns where table_schema = "
                                 "current_schema() and table_name = ? and column_name <> 'rowid' "
                                 "order by ordinal_position"),
                  {table},
                  [&](const QVariantList& row) { columns << quotedIdentifier(row.value(0).toString()); });
    // A table that the file lacks is copied as zero rows instead of failing.
    if (from.scalarInteger(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
                           {table}) == 0)
        return 0;
    const QString list = columns.join(QLatin1Char(','));
    const QString rowMarks = QLatin1Char('(') +
                             QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                             QLatin1Char(')');
    qint64 rows = 0;
    QVariantList batch;
    int batchRows = 0;
    bool ok = true;
    // Sends the buffered rows as one insert. Once an insert fails, ok stays false and no later
    // batch is sent. With 450 rows, two full batches go out during the read and the last 50 go out
    // after it.
    const auto flush = [&] {
        if (batchRows == 0 || !ok)
            return;
        QStringList marks(batchRows, rowMarks);
        ok = to.execute(QStringLiteral("insert into %1 (%2) values %3")
                            .arg(quotedIdentifier(table), list, marks.join(QLatin1Char(','))),
                        batch);
        rows += ok ? batchRows : 0;
        batch.clear();
        batchRows = 0;
    };
    const bool read = from.forEachRow(QStringLiteral("select %1 from %2").arg(list, quotedIdentifier(table)),
                                      {}, [&](const QVariantList& row) {
                                          batch += row;
                                          if (++batchRows == kCopyBatchRows)
                                              flush();
                                      });
    flush();
    // The error names the side that failed: the file's message if reading stopped, otherwise the
    // server's.
    if (!read || !ok) {
        error =
            QStringLiteral("复制数据表“%1”失败：%2").arg(table, read ? to.lastMessage() : from.lastMessage());
        return std::nullopt;
    }
    return rows;
}

// The outgoing key goes on after the highest ever given, deleted ones included.
bool continueOutgoingKey(RegistryDb& from, RegistryDb& to) {
    // sqlite_sequence keeps the highest AUTOINCREMENT key ever handed out, so keys of deleted rows
    // are not reused. A seq of 120 with max 95 left gives 121 next. setval with false makes the
    // next nextval return exactly the value given.
    const qint64 used =
        std::max(from.scalarInteger(QStringLiteral("select seq from sqlite_sequence where name='制发文件'"))
                     .value_or(0),
                 from.scalarInteger(QStringLiteral("select max(记录号) from 制发文件")).value_or(0));
    return to.execute(QStringLiteral("select setval(pg_get_serial_sequence('制发文件', '记录号'), ?, false)"),
                      {used + 1});
}

} // namespace

bool createRegistryDatabase(const NewRegistry& registry, QString& error) {
    // Validation runs before the disk is touched, so a refused administrator or year creates no
    // file.
    const QString adminName = checkedAdminName(registry, error);
    if (adminName.isEmpty())
        return false;
    if (QFileInfo::exists(registry.path)) {
        error = QStringLiteral("文件已经存在，不会覆盖：%1").arg(registry.path);
        return false;
    }
    // The reference stays usable after the move below: db owns the engine from then on, and the
    // schema script runs on it directly.
    auto engine = std::make_unique<SqlCipherEngine>();
    SqlCipherEngine& sqlcipher = *engine;
    if (sqlcipher.create(registry.path, registry.databasePassword) != DbError::None) {
        error = QStringLiteral("无法创建数据库文件：%1").arg(registry.path);
        return false;
    }
    RegistryDb db(std::move(engine));
    // Schema, past-years index bookkeeping and seed rows share one transaction; && stops at the
    // first failure, before any commit.
    const bool ok = db.beginTransaction() && sqlcipher.executeScript(registrySchemaSql()) &&
                    createPastIndex(db) && seed(db, registry, adminName) && db.commitTransaction();
    // Closed before removal, so the file is no longer held open when it is deleted.
    db.close();
    if (!ok) {
        QFile::remove(registry.path);
        error = QStringLiteral("写入数据库失败：%1").arg(registry.path);
    }
    return ok;
}

bool createServerRegistry(const NewRegistry& registry, QString& error) {
    const QString adminName = checkedAdminName(registry, error);
    if (adminName.isEmpty())
        return false;
    // Here registry.path is the server's address.
    ServerTarget target = serverWithSchema(registry.path, registry.databasePassword, error);
    if (!target.db)
        return false;
    RegistryDb& db = *target.db;
    // The seed rows go into the transaction that serverWithSchema left open.
    if (seed(db, registry, adminName) && db.commitTransaction())
        return true;
    error =
        QStringLiteral("写入数据库失败：%1（%2）").arg(shownServerAddress(registry.path), db.lastMessage());
    db.rollbackTransaction();
    return false;
}

std::vector<CopiedTable> copyRegistryToServer(const QString& file, const QString& filePassword,
                                              const QString& address, const QString& serverPassword,
                                              QString& error) {
    // false: the file is only read as a copy source, so opening it installs no index triggers and
    // starts no rebuild.
    RegistryDb from(std::make_unique<SqlCipherEngine>(), false);
    if (!from.open(file, filePassword)) {
        error = QStringLiteral("无法用数据库口令打开文件：%1").arg(file);
        return {};
    }
    ServerTarget target = serverWithSchema(address, serverPassword, error);
    if (!target.db)
        return {};
    RegistryDb& to = *target.db;
    std::vector<CopiedTable> copied;
    // A failure on any table rolls back everything written so far, and the server database stays
    // empty.
    for (const QString& table : schemaTables()) {
        const std::optional<qint64> rows = copyTable(from, to, table, error);
        if (!rows) {
            to.rollbackTransaction();
            return {};
        }
        copied.push_back({table, *rows});
    }
    // copied is returned only after the commit; on failure an empty vector is returned.
    if (!continueOutgoingKey(from, to) || !to.commitTransaction()) {
        error = QStringLiteral("写入数据库失败：%1（%2）").arg(shownServerAddress(address), to.lastMessage());
        to.rollbackTransaction();
        return {};
    }
    return copied;
}

} // namespace corvel
