/*
 * Runs the server's pg_dump and pg_restore as child processes to back up, check and restore a
 * registry. toolLogin first probes the server with its own connection and decides whether a
 * password must be handed on. runTool then starts the tool with that password in its environment
 * and collects its standard output. A dump is written under a .part name and must pass
 * isServerBackup before it takes the target's name.
 */
#include "server_backup.h"

#include "corvel/admin/admin_log.h"
#include "corvel/admin/database_backup.h"
#include "corvel/db/server_address.h"
#include "corvel/db/server_engine.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace corvel {

namespace {

// Thirty minutes, after which a tool still running counts as failed.
constexpr int kToolTimeoutMs = 30 * 60 * 1000;

struct ToolRun {
    bool ok = false;
    QByteArray output;
};

// -w: a tool never waits for a password typed at a terminal.
ToolRun runTool(const QString& name, const QStringList& arguments, const QString& password) {
    ToolRun run;
    const QString tool = serverProgram(name);
    // An empty program path means the tool is not installed, and the run fails with no output.
    if (tool.isEmpty()) {
        qCWarning(corvelAdmin) << name << "is not installed";
        return run;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.start(tool, QStringList{QStringLiteral("-w")} + arguments);
    // Standard output is kept even after a failure; callers that need a successful run check ok
    // themselves.
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    run.output = process.readAllStandardOutput();
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        qCWarning(corvelAdmin) << name << "failed:"
                               << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

// How a tool reaches the server: the connection without password, and the password when the server asks
// for it. Nullopt when the server cannot be reached.
struct ToolLogin {
    QString connection;
    QString password;
};

std::optional<ToolLogin> toolLogin(const QString& address, const QString& password) {
    ServerEngine probe;
    const ServerLogin login = serverLogin(address);
    // A password held in the address wins over the one passed in.
    const QString given = login.password.isEmpty() ? password : login.password;
    if (login.connection.isEmpty() || probe.connect(address, given) != DbError::None) {
        qCWarning(corvelAdmin) << "cannot reach" << shownServerAddress(address) << probe.lastMessage();
        return std::nullopt;
    }
    // The password goes on to the tool only when the probe needed one or the address held one;
    // otherwise the tool runs without PGPASSWORD.
    return ToolLogin{login.connection,
                     probe.passwordGiven() || !login.password.isEmpty() ? given : QString()};
}

} // namespace

bool isServerBackup(const QString& file) {
    const ToolRun list = runTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, QString());
    if (!list.ok)
        return false;
    const QString contents = QString::fromUtf8(list.output);
    for (const QString& table : registryTables()) {
        // Each registry table must appear as a TABLE DATA entry of the listing, under any schema.
        const QRegularExpression data(
            QStringLiteral(" TABLE DATA \\S+ %1 ").arg(QRegularExpression::escape(table)));
        if (!contents.contains(data)) {
            qCWarning(corvelAdmin) << file << "lacks the registry's table" << table;
            return false;
        }
    }
    // The base information's rows, as the data section of a plain restore script gives them.
    const ToolRun baseInfo = runTool(
        QStringLiteral("pg_restore"),
        {QStringLiteral("--data-only"), QStringLiteral("--table=基础信息"), QStringLiteral("--file=-"), file},
        QString());
    const QList<QByteArray> lines = baseInfo.output.split('\n');
    const auto copy =
        std::find_if(lines.cbegin(), lines.cend(), [](const QByteArray& l) { return l.startsWith("COPY "); });
    // A row exists when the first COPY line is followed by a line other than the end marker \.; an
    // empty table's COPY line is followed at once by \.
    const bool hasRow = copy != lines.cend() && copy + 1 != lines.cend() && *(copy + 1) != "\\.";
    if (!hasRow)
        qCWarning(corvelAdmin) << file << "holds no base information";
    return baseInfo.ok && hasRow;
}

bool dumpServerRegistry(const QString& address, const QString& password, const QString& target) {
    const std::optional<ToolLogin> login = toolLogin(address, password);
    if (!login)
        return false;
    const QString partial = target + QStringLiteral(".part");
    // A partial file left by an earlier run is removed first.
    QFile::remove(partial);
    const bool dumped = runTool(QStringLiteral("pg_dump"),
                                {QStringLiteral("--format=custom"), QStringLiteral("--file=") + partial,
                                 QStringLiteral("--dbname=") + login->connection},
                                login->password)
                            .ok;
    // Files the program writes replace older ones of the same name.
    if (dumped && isServerBackup(partial) && (!QFile::exists(target) || QFile::remove(target)) &&
        QFile::rename(partial, target))
        return true;
    qCWarning(corvelAdmin) << "backup of" << shownServerAddress(address) << "to" << target << "failed";
    QFile::remove(partial);
    return false;
}

bool restoreServerRegistry(const QString& address, const QString& password, const QString& file) {
    const std::optional<ToolLogin> login = toolLogin(address, password);
    // With --single-transaction and --exit-on-error, the first error ends the restore and the
    // server undoes all of it.
    return login && runTool(QStringLiteral("pg_restore"),
                            {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                             QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                             QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                             QStringLiteral("--dbname=") + login->connection, file},
                            login->password)
                        .ok;
}

} // namespace corvel
