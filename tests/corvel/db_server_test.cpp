// What only the database server engine has: its dialect, its address, its schema made from the file
// engine's, its write lock, several workstations at once, a server that goes away, and its tools.
#include "common/platform/progress.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/database_restore.h"
#include "corvel/admin/handling_import.h"
#include "corvel/admin/server_backup.h"
#include "corvel/admin/workbook_sheet.h"
#include "corvel/admin/year_rollover.h"
#include "corvel/core/app_state.h"
#include "corvel/core/base_info.h"
#include "corvel/db/audit_chain.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/past_index.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "corvel/db/server_address.h"
#include "corvel/db/server_dialect.h"
#include "corvel/incoming/incoming_store.h"
#include "server/test_server.h"
#include "support/registry_fixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace corvel;
using corvel_testing::Engine;
using corvel_testing::insertIncoming;
using corvel_testing::TempRegistry;
using corvel_testing::TestServer;

namespace {

// Runs the statement and collects the first field of every row as text; forEachRow does not touch
// the connection's shared result.
QStringList column(RegistryDb& db, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    db.forEachRow(sql, values, [&](const QVariantList& row) { out << row.value(0).toString(); });
    return out;
}

// The process's open sockets, by descriptor.
std::set<int> openSockets() {
    // Each entry of /proc/self/fd is a link whose target names the open file; socket descriptors
    // have targets starting with "socket:".
    std::set<int> sockets;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // readlink does not end the text with a zero, so the buffer is zeroed and one byte is held
        // back to keep it ended.
        char target[64] = {};
        const QByteArray link = fds.filePath(name).toLocal8Bit();
        if (readlink(link.constData(), target, sizeof target - 1) > 0 &&
            QByteArray(target).startsWith("socket:"))
            sockets.insert(name.toInt());
    }
    return sockets;
}

} // namespace

// serverStatement numbers placeholders from $1 but skips those inside quotes and after --, turns
// like and not like into case-insensitive ilike with an empty escape unless one is given, leaves
// words only starting with like alone, and names each unnamed subquery in from with a running
// counter.
TEST(ServerDialect, NumbersPlaceholdersAndMakesLikeTheFileEngines) {
    const std::pair<const char*, const char*> cases[] = {
        {"select * from t where a = ? and b = ?", "select * from t where a = $1 and b = $2"},
        {"select '?', \"?\" from t where a = ? -- ?\n", "select '?', \"?\" from t where a = $1 -- ?\n"},
        {"a like ?", "a ilike $1 escape ''"},
        {"a like '%' || ? || '%' and b = 1", "a ilike '%' || $1 || '%' escape '' and b = 1"},
        {"a like'%x%'", "a ilike'%x%' escape ''"},
        {"a NOT LIKE (? || 'x') or c", "a NOT ilike ($1 || 'x') escape '' or c"},
        {"a like ? escape '!'", "a ilike $1 escape '!'"},
        {"select 'it''s like ?' from t", "select 'it''s like ?' from t"},
        {"select likely from t", "select likely from t"},
        {"select count(*) from (select * from t)",
         "select count(*) from (select * from t) as corvel_subquery_1"},
        {"select * from (select a from t) x", "select * from (select a from t) x"},
        {"select * from (select a from t) union all select * from (select b from u) order by 1",
         "select * from (select a from t) as corvel_subquery_1 union all select * from (select b from u) as "
         "corvel_subquery_2 order by 1"},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(serverStatement(QString::fromUtf8(sql)).text, QString::fromUtf8(expected)) << sql;
    // Only the two unquoted placeholders are counted; the one in quotes is text.
    EXPECT_EQ(serverStatement(QStringLiteral("? ? '?'")).parameters, 2);
}

// isServerAddress accepts either scheme name in any case after leading spaces, while local and
// share paths are files.
TEST(ServerAddress, TellsServersFromFilesAndNeverShowsThePassword) {
    EXPECT_TRUE(isServerAddress(QStringLiteral("postgresql://corvel@db.example/registry")));
    EXPECT_TRUE(isServerAddress(QStringLiteral(" Postgres://h/d")));
    EXPECT_FALSE(isServerAddress(QStringLiteral("/srv/share/swdata.mdb")));
    EXPECT_FALSE(isServerAddress(QStringLiteral("\\\\server\\share\\swdata.mdb")));
    // The password is dropped from the user part and from the query string wherever it stands,
    // also when it holds "?", "=", "&" or "@"-free characters, while the other query settings and
    // non-server paths stay as they were.
    const std::pair<const char*, const char*> shown[] = {
        {"postgresql://corvel:s3cret@db/registry", "postgresql://corvel@db/registry"},
        {"postgresql://:s3cret@db/registry", "postgresql://@db/registry"},
        {"postgresql://corvel@db/registry?password=s3cret&sslmode=require",
         "postgresql://corvel@db/registry?sslmode=require"},
        {"postgresql://corvel@db/registry?sslmode=require&password=s3cret",
         "postgresql://corvel@db/registry?sslmode=require"},
        {"postgresql://corvel@db/registry", "postgresql://corvel@db/registry"},
        {"postgresql://corvel:pa?ss@db/registry", "postgresql://corvel@db/registry"},
        {"postgresql://corvel:a?b=c&password=d@db/registry?sslmode=require",
         "postgresql://corvel@db/registry?sslmode=require"},
        {"postgresql://:?@db/registry", "postgresql://@db/registry"},
        {"/srv/swdata.mdb", "/srv/swdata.mdb"},
    };
    for (const auto& [address, expected] : shown)
        EXPECT_EQ(shownServerAddress(QString::fromUtf8(address)), QString::fromUtf8(expected)) << address;
    // serverLogin gives the password apart and a connection text built from quoted key and value
    // pairs that leaves the password out.
    const ServerLogin login = serverLogin(QStringLiteral("postgresql://corvel:s3cret@db:5433/registry"));
    EXPECT_EQ(login.password, QStringLiteral("s3cret"));
    EXPECT_FALSE(login.connection.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(login.connection.contains(QStringLiteral("dbname='registry'")));
    EXPECT_TRUE(login.connection.contains(QStringLiteral("port='5433'")));
    // The connection library reads a "?" inside the authority as part of the password, as the mask does.
    EXPECT_EQ(serverLogin(QStringLiteral("postgresql://corvel:pa?ss@db/registry")).password,
              QStringLiteral("pa?ss"));
}

namespace {

// The rows of a pragma of the file engine, by field.
QStringList pragmaColumn(RegistryDb& db, const QString& pragma, const QString& field) {
    QStringList out;
    EXPECT_TRUE(db.query(pragma));
    for (db.moveFirst(); !db.atEnd(); db.moveNext())
        out << db.readText(field);
    db.closeQuery();
    return out;
}

// A file's table as "name kind[ checked]" per column, kind checks left out (they are the server's types).
QStringList fileColumns(RegistryDb& db, const QString& table) {
    // Reads the table's create statement; each column's line is found by the column name followed
    // by a space, the last such line winning.
    const QString create =
        db.firstRow(QStringLiteral("select sql from sqlite_master where name = ?"), {table})
            .value_or(QVariantMap())
            .value(QStringLiteral("sql"))
            .toString();
    QStringList out;
    EXPECT_TRUE(db.query(QStringLiteral("pragma table_info(%1)").arg(quotedIdentifier(table))));
    for (db.moveFirst(); !db.atEnd(); db.moveNext()) {
        const QString name = db.readText(QStringLiteral("name"));
        QString line;
        for (const QString& candidate : create.split(QLatin1Char('\n')))
            if (candidate.trimmed().startsWith(name + QLatin1Char(' ')))
                line = candidate;
        // A CHECK counts only when it is not the one ending with the integer kind test on that
        // column, since the server enforces kinds through its column types.
        const bool checked = line.contains(QStringLiteral("CHECK")) &&
                             !line.contains(QStringLiteral("OR typeof(%1) = 'integer')").arg(name));
        out << name + QLatin1Char(' ') + db.readText(QStringLiteral("type")).toLower() +
                   (checked ? QStringLiteral(" checked") : QString());
    }
    db.closeQuery();
    return out;
}

// Lists the server table's columns by position, skipping rowid, with bigint shown as integer so
// both engines print the same kind names, and marks columns named in a check constraint of that
// table.
QStringList serverColumns(RegistryDb& db, const QString& table) {
    QStringList out;
    db.forEachRow(
        QStringLiteral(
            "select c.column_name::text, c.data_type::text, exists (select 1 from pg_constraint k "
            "join pg_attribute a on a.attrelid = k.conrelid and a.attnum = any(k.conkey) where "
            "k.contype = 'c' and k.conrelid = to_regclass(quote_ident(c.table_name)) and a.attname = "
            "c.column_name) from information_schema.columns c where c.table_schema = "
            "current_schema() and c.table_name = ? and c.column_name <> 'rowid' order by "
            "c.ordinal_position"),
        {table}, [&](const QVariantList& row) {
            const QString kind =
                row[1].toString() == QStringLiteral("bigint") ? QStringLiteral("integer") : row[1].toString();
            out << row[0].toString() + QLatin1Char(' ') + kind +
                       (row[2].toLongLong() ? QStringLiteral(" checked") : QString());
        });
    return out;
}

} // namespace

// One schema source: the server's tables have the file's columns in the same order and kinds, the same
// checked columns and the same unique indexes.
TEST(ServerSchema, MatchesTheFileEnginesSchema) {
    // The file's own tables, the 片段 tables and the 历史收文索引状态 table are left out: the server answers
    // past-year searches through its own indexes instead.
    TempRegistry file(Engine::File);
    TempRegistry server(Engine::Server);
    QStringList fileTables =
        column(file.db,
               QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' "
                              "and name not like '历史收文片段%' and name <> '历史收文索引状态'"));
    QStringList serverTables =
        column(server.db, QStringLiteral("select table_name::text from information_schema.tables "
                                         "where table_schema = current_schema()"));
    fileTables.sort();
    serverTables.sort();
    EXPECT_EQ(serverTables, fileTables);
    ASSERT_EQ(fileTables.size(), 19);
    // On the file side only indexes with origin c, made by a create index statement, are compared;
    // on the server side primary keys and the rowid column are left out.
    QStringList fileUnique, serverUnique;
    for (const QString& table : fileTables) {
        EXPECT_EQ(serverColumns(server.db, table), fileColumns(file.db, table)) << table.toStdString();
        EXPECT_TRUE(file.db.query(QStringLiteral("pragma index_list(%1)").arg(quotedIdentifier(table))));
        QStringList indexes;
        for (file.db.moveFirst(); !file.db.atEnd(); file.db.moveNext())
            if (file.db.readInteger(QStringLiteral("unique")) == 1 &&
                file.db.readText(QStringLiteral("origin")) == QStringLiteral("c"))
                indexes << file.db.readText(QStringLiteral("name"));
        for (const QString& index : indexes)
            fileUnique << table + QLatin1Char('(') +
                              pragmaColumn(
                                  file.db,
                                  QStringLiteral("pragma index_info(%1)").arg(quotedIdentifier(index)),
                                  QStringLiteral("name"))
                                  .join(QLatin1Char(',')) +
                              QLatin1Char(')');
    }
    serverUnique =
        column(server.db,
               QStringLiteral("select t.relname || '(' || string_agg(a.attname, ',') || ')' from pg_index x "
                              "join pg_class t on t.oid = x.indrelid join pg_namespace n on n.oid = "
                              "t.relnamespace join pg_attribute a on a.attrelid = t.oid and a.attnum = any("
                              "x.indkey) where n.nspname = current_schema() and x.indisunique and not "
                              "x.indisprimary and a.attname <> 'rowid' group by x.indexrelid, t.relname"));
    fileUnique.sort();
    serverUnique.sort();
    EXPECT_EQ(serverUnique, fileUnique);
    EXPECT_EQ(fileUnique.size(), 5);
}

// Binary data holding zero, quote and backslash bytes must come back as the same bytes, a null
// stays null, and an integer column arrives as qint64.
TEST(ServerEngine, BytesAndNullGoBothWays) {
    TempRegistry registry(Engine::Server);
    const QByteArray bytes("\x00\x01\xff'\\x", 6);
    const std::optional<QVariantMap> row = registry.db.firstRow(
        QStringLiteral("select ? as b, ? as n, 开始编号 as i from 基础信息"), {bytes, QVariant()});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("b")), QVariant(bytes));
    EXPECT_TRUE(row->value(QStringLiteral("n")).isNull());
    EXPECT_EQ(row->value(QStringLiteral("i")), QVariant(qint64(1)));
}

// As BEGIN IMMEDIATE does on the file: a second workstation's transaction starts only once the first ended.
TEST(ServerEngine, ATransactionWaitsForAnotherWorkstationsTransaction) {
    // A second connection to the same server, standing for another workstation.
    TempRegistry registry(Engine::Server);
    RegistryDb other;
    ASSERT_TRUE(other.open(registry.path, registry.password));
    ASSERT_TRUE(registry.db.beginTransaction());
    std::atomic<bool> began{false};
    // The second begin runs on its own thread because it is expected to block until the first
    // transaction commits.
    std::thread second([&] { began = other.beginTransaction(); });
    // After 300 ms the second begin must still be waiting; the commit then releases it and join
    // returns.
    QThread::msleep(300);
    EXPECT_FALSE(began);
    ASSERT_TRUE(registry.db.commitTransaction());
    second.join();
    EXPECT_TRUE(began);
    EXPECT_TRUE(other.commitTransaction());
}

// A failed statement leaves the transaction's earlier work standing, as on the file engine.
TEST(ServerEngine, AFailedStatementKeepsTheTransactionsEarlierWork) {
    // Inside one transaction, a duplicate insert and a failed drop must not undo the first insert;
    // both good inserts are committed.
    TempRegistry registry(Engine::Server);
    RegistryDb& db = registry.db;
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    EXPECT_FALSE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    EXPECT_EQ(db.lastError(), DbError::Duplicate);
    EXPECT_FALSE(db.execute(QStringLiteral("drop table cbtemp")));
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120002")));
    ASSERT_TRUE(db.commitTransaction());
    EXPECT_EQ(column(db, QStringLiteral("select 文件编号 from 承办文件 order by 文件编号")),
              (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002")}));
}

// A query left running on a second connection (a background search) stops when interrupted.
TEST(ServerEngine, AnInterruptedStatementStopsAndTheConnectionServesTheNext) {
    // connector gives a factory for a separate connection, as a background search would use.
    TempRegistry registry(Engine::Server);
    const std::unique_ptr<RegistryDb> helper = registry.db.connector()();
    ASSERT_TRUE(helper);
    std::atomic<bool> finished{false};
    // The 60-second sleep keeps the statement running long enough to be interrupted.
    std::thread running([&] {
        helper->scalarInteger(QStringLiteral("select count(*) from pg_sleep(60)"));
        finished = true;
    });
    QThread::msleep(300);
    EXPECT_FALSE(finished);
    const QDeadlineTimer patience(20000);
    // interrupt is repeated every 100 ms, up to 20 s, until the thread returns, so an interrupt
    // sent before the statement is running does not leave it to sleep on.
    while (!finished && !patience.hasExpired()) {
        helper->interrupt();
        QThread::msleep(100);
    }
    running.join();
    EXPECT_FALSE(patience.hasExpired());
    // The same connection must answer a new statement after the interruption.
    EXPECT_EQ(helper->scalarInteger(QStringLiteral("select count(*) from 基础信息")), 1);
}

// With the server stopped mid-transaction, every later call, whether insert, commit, the store's
// insert or a query, fails as Unreachable and the query leaves no rows behind.
TEST(ServerEngine, AServerStoppedMidSessionIsReportedAndNothingIsHalfWritten) {
    TempRegistry registry(Engine::Server);
    RegistryDb& db = registry.db;
    TestServer& server = TestServer::instance();
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    ASSERT_TRUE(server.stop());
    EXPECT_FALSE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120002")));
    EXPECT_EQ(db.lastError(), DbError::Unreachable);
    EXPECT_FALSE(db.commitTransaction());
    EXPECT_EQ(db.lastError(), DbError::Unreachable);
    db.rollbackTransaction();
    IncomingRecord record;
    record.number = QStringLiteral("20120003");
    record.copies = QStringLiteral("1");
    EXPECT_EQ(corvel::insertIncoming(db, IncomingClassId::Handling, record), StoreResult::Failed);
    EXPECT_EQ(db.lastError(), DbError::Unreachable);
    EXPECT_FALSE(db.query(QStringLiteral("select * from 承办文件")));
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(db.lastError(), DbError::Unreachable);

    // Once the server is back the next action connects anew; the unfinished transaction left nothing.
    ASSERT_TRUE(server.start());
    // The open transaction was never committed, so neither the insert nor any 操作日志 entry reached
    // the server; the store's insert then succeeds on a fresh connection.
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 0);
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 操作日志")), 0);
    EXPECT_EQ(corvel::insertIncoming(db, IncomingClassId::Handling, record), StoreResult::Saved);
}

// The workstation's connection is cut while the server is still at the commit (a deferred check that takes
// two seconds): the store asks the server anew and reports what became of the document; a failure keeps
// the cut's own words, never the rollback's.
TEST(ServerCommit, ADocumentWhoseCommitLostItsAnswerIsReportedAsTheServerEndedIt) {
    // Adds a deferred constraint trigger that sleeps two seconds at commit and raises an error
    // when the sender is 拒绝, so the commit is still running when the connection is cut.
    TempRegistry registry(Engine::Server);
    ASSERT_TRUE(registry.db.execute(QStringLiteral(
        "create function 慢提交() returns trigger language plpgsql as $$begin perform pg_sleep(2); "
        "if new.发文单位 = '拒绝' then raise exception 'refused at commit'; end if; return null; end$$")));
    ASSERT_TRUE(registry.db.execute(QStringLiteral(
        "create constraint trigger 慢提交 after insert on 承办文件 deferrable initially deferred "
        "for each row execute function 慢提交()")));
    // The accepted sender must end Saved with one stored row; the refused one must end Failed with
    // none.
    const struct {
        const char* sender;
        StoreResult expected;
        qint64 stored;
    } cases[] = {{"省政府", StoreResult::Saved, 1}, {"拒绝", StoreResult::Failed, 0}};
    int number = 0;
    for (const auto& c : cases) {
        RegistryDb db;
        // Comparing open sockets before and after open isolates the single socket of this
        // connection, which the cutter shuts.
        const std::set<int> before = openSockets();
        ASSERT_TRUE(db.open(registry.path, registry.password));
        std::vector<int> opened;
        for (const int fd : openSockets())
            if (!before.count(fd))
                opened.push_back(fd);
        ASSERT_EQ(opened.size(), 1u);
        // The watcher polls until some backend of this database waits in the sleep, meaning the
        // commit is under way, then shuts the socket both ways; it gives up after 20 s.
        std::thread cutter([&, fd = opened.front()] {
            RegistryDb watcher;
            ASSERT_TRUE(watcher.open(registry.path, registry.password));
            const QDeadlineTimer patience(20000);
            while (!patience.hasExpired() &&
                   watcher.scalarInteger(
                              QStringLiteral("select count(*) from pg_stat_activity where "
                                             "wait_event = 'PgSleep' and datname = current_database()"))
                           .value_or(0) == 0)
                QThread::msleep(20);
            shutdown(fd, SHUT_RDWR);
        });
        IncomingRecord record;
        // Numbers run 20120001, 20120002, so each case has a row of its own.
        record.number = QStringLiteral("2012%1").arg(++number, 4, 10, QLatin1Char('0'));
        record.sender = QString::fromUtf8(c.sender);
        record.copies = QStringLiteral("1");
        EXPECT_EQ(corvel::insertIncoming(db, IncomingClassId::Handling, record), c.expected) << c.sender;
        cutter.join();
        // On failure the error must be Unreachable with the cut's message, not one about a
        // transaction.
        if (c.expected != StoreResult::Saved) {
            EXPECT_EQ(db.lastError(), DbError::Unreachable);
            EXPECT_FALSE(db.lastMessage().contains(QStringLiteral("transaction")))
                << db.lastMessage().toStdString();
        }
        // The row count is checked on the fixture's own connection, which the cut did not touch.
        EXPECT_EQ(registry.db.scalarInteger(
                      QStringLiteral("select count(*) from 承办文件 where 文件编号 = ?"), {record.number}),
                  c.stored);
        // The connection serves the next statement.
        EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 承办文件 where 文件编号 = ?"),
                                   {record.number}),
                  c.stored);
    }
}

// The past years' substring tests find what the file engine finds, through the server's trigram indexes.
TEST(ServerPastYears, SubstringTestsUseTrigramIndexesAndFindWhatTheFileFinds) {
    // The same titles go into both engines, and each substring must find the same sorted titles on
    // each.
    TempRegistry file(Engine::File);
    TempRegistry server(Engine::Server);
    const QStringList titles = {
        QStringLiteral("关于安全生产的通知"),
        QStringLiteral("安全 生产"),
        QStringLiteral("ABC 报告"),
        QStringLiteral("abc 报告"),
        QStringLiteral("100%完成"),
        QStringLiteral("a\\b 路径"),
        QStringLiteral("下划_线"),
        QStringLiteral("下划x线"),
        QStringLiteral("Ａｂｃ全角"),
    };
    // 文件编号 is 2011 followed by the title's position, for example 20110 for the first title.
    for (RegistryDb* db : {&file.db, &server.db})
        for (const QString& title : titles)
            ASSERT_TRUE(db->execute(
                QStringLiteral("insert into 历史收文 (文件编号, 文件标题, 发文单位) values (?, ?, ?)"),
                {QStringLiteral("2011%1").arg(titles.indexOf(title)), title, QStringLiteral("县财政局")}));
    // Only the file engine builds its index in the background, so it is waited for before
    // comparing.
    file.db.waitForPastIndex();
    const auto found = [](RegistryDb& db, const QString& part) {
        QVariantList values;
        const QString where = db.pastContains({{QStringLiteral("文件标题"), part}}, values);
        QStringList out =
            column(db, QStringLiteral("select 文件标题 from 历史收文 where 1=1") + where, values);
        out.sort();
        return out;
    };
    // The parts cover wildcards, a backslash, an underscore between Chinese characters, full-width
    // letters and a part found nowhere.
    for (const QString& part : {QStringLiteral("安全生产"), QStringLiteral("abc"), QStringLiteral("报告"),
                                QStringLiteral("%"), QStringLiteral("\\b"), QStringLiteral("_"),
                                QStringLiteral("划_线"), QStringLiteral("ａｂ"), QStringLiteral("没有")})
        EXPECT_EQ(found(server.db, part), found(file.db, part)) << part.toStdString();
    // abc matches ABC 报告 and abc 报告 but not the full-width title, so ASCII case is ignored while
    // full-width letters stay distinct.
    EXPECT_EQ(found(server.db, QStringLiteral("abc")).size(), 2);

    // With sequential scans turned off the planner picks an index wherever one applies, so the
    // plan shows whether a trigram index serves the condition.
    ASSERT_TRUE(server.db.execute(QStringLiteral("set enable_seqscan = off")));
    QVariantList values;
    const QString where = server.db.pastContains({{QStringLiteral("文件标题"), QStringLiteral("安全生产")},
                                                  {QStringLiteral("发文单位"), QStringLiteral("财政局")}},
                                                 values);
    const QString plan =
        column(server.db, QStringLiteral("explain select * from 历史收文 where 1=1") + where, values)
            .join(QLatin1Char('\n'));
    EXPECT_TRUE(plan.contains(QStringLiteral("历史收文文件标题片段")) ||
                plan.contains(QStringLiteral("历史收文发文单位片段")))
        << plan.toStdString();
    EXPECT_TRUE(server.db.pastIndexReady());
}

// Backs up, rolls the year over and restores, all against the server registry.
TEST(ServerAdministration, BackupRolloverAndRestoreWorkOnTheServer) {
    TempRegistry registry(Engine::Server);
    RegistryDb& db = registry.db;
    ASSERT_TRUE(insertIncoming(db, QStringLiteral("承办文件"), QStringLiteral("20120001")));
    const common::ProgramDir dir(registry.dir_.path());
    // A fixed time, so the backup and rollover file names can be predicted.
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 5, 3));
    const std::optional<QString> copy =
        backupDatabase(backupSource(db, dir), dir, registry.password, QStringLiteral("2012"), now);
    ASSERT_TRUE(copy);
    // The backup name joins the year passed in with that time, and the server form ends in .dump.
    EXPECT_EQ(*copy, dir.file(QStringLiteral("backup/2012年度收文记录2026年12月12日9时5分3秒.dump")));
    EXPECT_TRUE(isServerBackup(*copy));
    TempRegistry file(Engine::File);
    EXPECT_FALSE(isServerBackup(file.path));

    AppState state;
    ASSERT_TRUE(loadBaseInfo(db, state));
    const NewYear next{QStringLiteral("新单位"), QStringLiteral("2027"), QStringLiteral("1"),
                       QStringLiteral("1"), QStringLiteral("1")};
    const auto count = [&](const char* table) {
        return db.scalarInteger(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table)))
            .value_or(-1);
    };
    // Stopped before the end, the server's transaction leaves everything as it was.
    EXPECT_EQ(rollOverYear(db, dir, registry.password, state, next, now.addSecs(1),
                           [](RolloverStage at) { return at != RolloverStage::TablesCleared; }),
              RolloverOutcome::Cancelled);
    EXPECT_EQ(count("承办文件"), 1);
    EXPECT_EQ(count("历史收文"), 0);
    // Run to the end, the rollover moves the single row into 历史收文, sets the new year and leaves a
    // dump named from its own time.
    EXPECT_EQ(rollOverYear(db, dir, registry.password, state, next, now.addSecs(2),
                           [](RolloverStage) { return true; }),
              RolloverOutcome::Done);
    EXPECT_EQ(count("承办文件"), 0);
    EXPECT_EQ(count("历史收文"), 1);
    EXPECT_EQ(column(db, QStringLiteral("select 年度 from 基础信息")), QStringList{QStringLiteral("2027")});
    EXPECT_TRUE(
        QFile::exists(backupFileName(dir, QStringLiteral("2012"), now.addSecs(2), QStringLiteral("dump"))));

    // A file registry is refused as NotARegistry; the earlier dump replaces the registry with its
    // old year, its one row and an empty 历史收文.
    EXPECT_EQ(replaceServerRegistry(db, registry.password, file.path), RestoreOutcome::NotARegistry);
    EXPECT_EQ(replaceServerRegistry(db, registry.password, *copy), RestoreOutcome::Done);
    RegistryDb restored;
    ASSERT_TRUE(restored.open(registry.path, registry.password));
    EXPECT_EQ(column(restored, QStringLiteral("select 年度 from 基础信息")),
              QStringList{QStringLiteral("2012")});
    EXPECT_EQ(column(restored, QStringLiteral("select 文件编号 from 承办文件")),
              QStringList{QStringLiteral("20120001")});
    EXPECT_EQ(restored.scalarInteger(QStringLiteral("select count(*) from 历史收文")), 0);
    // The restored registry goes on numbering rows and keys.
    EXPECT_TRUE(insertIncoming(restored, QStringLiteral("承办文件"), QStringLiteral("20120002")));
}

// The fixture sheet holds three rows; its quoted title must be stored with the quotes intact.
TEST(ServerAdministration, HandlingDataImportsOnTheServerAllOrNone) {
    TempRegistry registry(Engine::Server);
    RegistryDb& db = registry.db;
    SheetTable sheet;
    ASSERT_EQ(readHandlingSheet(QStringLiteral(CORVEL_IMPORT_FIXTURES "/handling.xlsx"), sheet),
              SheetReadError::None);
    common::NoProgress progress;
    const ImportResult first = importSheet(db, sheet, progress);
    EXPECT_EQ(first.outcome, ImportOutcome::Done);
    EXPECT_EQ(first.rows, 3);
    EXPECT_EQ(column(db, QStringLiteral("select 文件标题 from 承办文件 where 文件编号=?"),
                     {QStringLiteral("20260101")}),
              QStringList{QStringLiteral("关于'安全生产'的通知")});

    // Imported again, the first number is found registered and nothing more is written.
    const ImportResult again = importSheet(db, sheet, progress);
    // A second import stops at the first number already registered, reporting it and writing
    // nothing.
    EXPECT_EQ(again.outcome, ImportOutcome::Registered);
    EXPECT_EQ(again.number, QStringLiteral("20260101"));
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 3);
}

namespace {

// Exit code and the captured output and error text of one run of the tool.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to two minutes for the tool; when it has not finished, the exit code and output are
// read as they stand.
ToolRun initdb(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CORVEL_INITDB), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The tool makes the registry in a fresh empty database, printing the address; the admin user, the
// year and three 设置 rows are there after.
TEST(ServerInitdb, CreatesTheRegistryInAnEmptyDatabaseOnly) {
    TestServer& server = TestServer::instance();
    const QString address = server.newDatabase();
    ASSERT_FALSE(address.isEmpty()) << server.problem().toStdString();
    const QStringList arguments{QStringLiteral("--server"),
                                address,
                                QStringLiteral("--admin"),
                                QStringLiteral("系统管理员"),
                                QStringLiteral("--admin-password"),
                                QStringLiteral("123456"),
                                QStringLiteral("--year"),
                                QStringLiteral("2026"),
                                QStringLiteral("--database-password"),
                                QStringLiteral("任意")};
    const ToolRun made = initdb(arguments);
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_EQ(made.out.trimmed(), QStringLiteral("已创建登记数据库：") + address);
    RegistryDb db;
    ASSERT_TRUE(db.open(address, QString()));
    EXPECT_EQ(column(db, QStringLiteral("select 联系电话 from 用户表 where 操作员 = ?"),
                     {QStringLiteral("系统管理员")}),
              QStringList{QStringLiteral("管理员")});
    EXPECT_EQ(column(db, QStringLiteral("select 年度 from 基础信息")), QStringList{QStringLiteral("2026")});
    EXPECT_EQ(db.scalarInteger(QStringLiteral("select count(*) from 设置")), 3);

    // A second run on the same database exits with 1 and a refusal to overwrite; an address that
    // is not a server exits with 2.
    const ToolRun again = initdb(arguments);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("不会覆盖"))) << again.err.toStdString();
    EXPECT_EQ(initdb({QStringLiteral("--server"), QStringLiteral("/not/a/server")}).exitCode, 2);
}

// The source file holds three handling rows, one past row, two outgoing rows with the second
// deleted, and one audit entry.
TEST(ServerInitdb, MovesAnOfficesFileIntoTheServerAndCountsTheRows) {
    TempRegistry file(Engine::File);
    RegistryDb& source = file.db;
    corvel_testing::fillIncoming(source, QStringLiteral("承办文件"), QStringLiteral("2012"), 3);
    ASSERT_TRUE(insertIncoming(source, QStringLiteral("历史收文"), QStringLiteral("20110001")));
    for (const char* number : {"办发〔2012〕1号", "办发〔2012〕2号"})
        ASSERT_TRUE(source.execute(QStringLiteral("insert into 制发文件 (发文字号, 印刷份数) values (?, 2)"),
                                   {QString::fromUtf8(number)}));
    ASSERT_TRUE(source.execute(QStringLiteral("delete from 制发文件 where 记录号 = 2")));
    ASSERT_TRUE(recordAudit(source, {audit::kLoginSucceeded, QString(), QStringLiteral("管理员"), {}, {}}));
    source.close();

    const QString address = TestServer::instance().newDatabase();
    // Copying prints each table with its row count, so the deleted outgoing row leaves 制发文件 at one
    // row and the empty 传阅文件 still shows 0.
    const ToolRun moved = initdb({QStringLiteral("--copy-from"), file.path, QStringLiteral("--server"),
                                  address, QStringLiteral("--database-password"), file.password});
    ASSERT_EQ(moved.exitCode, 0) << moved.err.toStdString();
    for (const char* line : {"  承办文件：3 行", "  历史收文：1 行", "  制发文件：1 行", "  操作日志：1 行",
                             "  用户表：1 行", "  文件密级：4 行", "  传阅文件：0 行"})
        EXPECT_TRUE(moved.out.contains(QString::fromUtf8(line))) << line << "\n" << moved.out.toStdString();

    RegistryDb server;
    ASSERT_TRUE(server.open(address, QString()));
    EXPECT_EQ(
        column(server, QStringLiteral("select 文件编号 from 承办文件 order by 文件编号")),
        (QStringList{QStringLiteral("20120001"), QStringLiteral("20120002"), QStringLiteral("20120003")}));
    // The audit entries must still chain together after the copy.
    EXPECT_EQ(verifyAuditChain(server).firstBroken, std::nullopt);
    // The outgoing key goes on after the highest ever given, as it would in the file.
    ASSERT_TRUE(server.execute(QStringLiteral("insert into 制发文件 (发文字号) values ('x')")));
    // The highest outgoing key ever given in the file was 2, though that row was deleted, so the
    // next key on the server is 3.
    EXPECT_EQ(server.scalarInteger(QStringLiteral("select last_insert_rowid()")), 3);

    // A second copy into the now filled database exits with 1 and adds no rows.
    const ToolRun twice = initdb({QStringLiteral("--copy-from"), file.path, QStringLiteral("--server"),
                                  address, QStringLiteral("--database-password"), file.password});
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_EQ(server.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 3);
}
