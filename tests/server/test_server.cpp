/*
 * Runs one PostgreSQL server per test process, reached only through a Unix socket in a temporary
 * folder. The constructor runs prepare and then start. prepare finds the server programs and, when
 * the process is root, picks another account. It then makes or reuses a cached cluster under a
 * lock and copies it into the folder, after which start launches pg_ctl. A post routine and the
 * destructor stop the server. Every server program goes through run, which switches to the picked
 * account and keeps the tool's output in problem_ on failure, while newDatabase and address build
 * connection URIs.
 */
#include "server/test_server.h"

#include "corvel/db/server_address.h"
#include "corvel/db/server_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace corvel_testing {

namespace {

// Two minutes for any one server tool, initdb included, before run gives up on it.
constexpr int kToolTimeoutMs = 120000;

// The first of the two accounts the system knows, or empty when neither exists, which prepare
// treats as a failure under root.
QString unprivilegedUser() {
    for (const char* name : {"postgres", "nobody"})
        if (getpwnam(name))
            return QString::fromLatin1(name);
    return QString();
}

// Hands path to the account's user and group; false when the account is unknown or chown fails.
bool ownBy(const QString& path, const QString& user) {
    const passwd* account = getpwnam(user.toLocal8Bit().constData());
    return account && chown(path.toLocal8Bit().constData(), account->pw_uid, account->pw_gid) == 0;
}

} // namespace

// Built on the first call only, so the server starts when a test first asks for it and every later
// call shares it.
TestServer& TestServer::instance() {
    static TestServer server;
    return server;
}

TestServer::TestServer() {
    // start is skipped when prepare fails, leaving running_ false and the reason in problem_ where
    // one was recorded.
    running_ = prepare() && start();
    // Stopped while Qt can still run the tool; the destructor is the last resort.
    qAddPostRoutine([] {
        if (instance().running_)
            instance().stop();
    });
}

TestServer::~TestServer() {
    if (running_)
        stop();
}

bool TestServer::run(const QString& program, const QStringList& arguments, QString* output) const {
    QProcess process;
    // Merging standard error into standard output lets the failure text kept in problem_ carry the
    // tool's own error messages.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString tool = bin_ + QLatin1Char('/') + program;
    if (user_.isEmpty()) {
        process.start(tool, arguments);
    } else {
        // The user keeps the right to pass through folders, for its own access checks too: where the top
        // folder is closed to everyone but root (a freshly unpacked chroot), the tools could not even start
        // or find each other otherwise.
        const passwd* account = getpwnam(user_.toLocal8Bit().constData());
        // setpriv sets the real and effective ids to the account and loads its groups.
        // dac_read_search goes into the inheritable and ambient sets so it survives the exec into
        // the tool, and no_setuid_fixup keeps the capabilities across the change of ids.
        process.start(
            QStringLiteral("setpriv"),
            QStringList{QStringLiteral("--reuid=%1").arg(account->pw_uid),
                        QStringLiteral("--regid=%1").arg(account->pw_gid), QStringLiteral("--init-groups"),
                        QStringLiteral("--inh-caps=+dac_read_search"),
                        QStringLiteral("--ambient-caps=+dac_read_search"),
                        QStringLiteral("--securebits=+no_setuid_fixup"), QStringLiteral("--"), tool} +
                arguments);
    }
    const bool finished = process.waitForFinished(kToolTimeoutMs);
    const QString said = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = said;
    // A timeout, a crash or a non-zero exit code all count as failure.
    const bool ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        const_cast<TestServer*>(this)->problem_ = program + QStringLiteral(": ") + said;
    return ok;
}

// The cluster is made once per build and copied for each process: initdb takes seconds.
bool TestServer::prepare() {
    // QFileInfo gives "." as the folder of a bare program name, which is how a lookup without a
    // full path shows up in the check below.
    bin_ = QFileInfo(corvel::serverProgram(QStringLiteral("pg_ctl"))).path();
    if (bin_ == QStringLiteral(".") || !QFile::exists(bin_ + QStringLiteral("/initdb")) || !dir_.isValid()) {
        problem_ = QStringLiteral("no PostgreSQL server programs (initdb, pg_ctl)");
        return false;
    }
    // Only a root process needs another account. The temporary folder is handed to it so the
    // server can write its data, socket and log there.
    if (geteuid() == 0) {
        user_ = unprivilegedUser();
        if (user_.isEmpty() || !ownBy(dir_.path(), user_)) {
            problem_ = QStringLiteral("no unprivileged user to run the server as");
            return false;
        }
    }
    const QString cache = QStringLiteral(CORVEL_TEST_SERVER_CACHE);
    QDir().mkpath(cache);
    // The lock serialises test processes that share the cache, so only one makes the cluster and
    // none copies a half-made one.
    QLockFile lock(cache + QStringLiteral("/lock"));
    if (!lock.lock())
        return false;
    const QString cluster = cache + QStringLiteral("/data");
    // PG_VERSION marks a finished cluster.
    if (!QFile::exists(cluster + QStringLiteral("/PG_VERSION"))) {
        const QString made = dir_.filePath(QStringLiteral("made"));
        const QString staged = cluster + QStringLiteral(".part");
        // A .part folder left by an interrupted run would make cp nest the new copy inside it.
        QDir(staged).removeRecursively();
        // initdb writes into the private folder, the result is copied beside the cache as .part
        // and only then renamed into place. A failure at any step therefore leaves no data folder.
        // Trust authentication and the superuser postgres fit the password-less postgres@ URIs
        // that address builds.
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), made, QStringLiteral("-A"), QStringLiteral("trust"),
                  QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
                  QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}) ||
            QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), made, staged}) != 0 ||
            !QDir().rename(staged, cluster))
            return false;
        QDir(made).removeRecursively();
    }
    const QString data = dir_.filePath(QStringLiteral("data"));
    // Each process works on its own copy, so tests never change the cached cluster.
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), cluster, data}) != 0) {
        problem_ = QStringLiteral("cannot copy the cluster");
        return false;
    }
    // cp ran as root, so the copy belongs to root until it is handed over.
    if (!user_.isEmpty() &&
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), user_, data}) != 0)
        return false;
    // Appending keeps the file's owner.
    QFile conf(data + QStringLiteral("/postgresql.conf"));
    // Settings appended at the end override earlier ones in the file. An empty listen_addresses
    // turns TCP off, and the socket goes into the temporary folder that address names.
    if (!conf.open(QIODevice::Append))
        return false;
    // Without fsync, but every commit in the log before it returns: a stopped server loses nothing committed.
    conf.write(QStringLiteral("\nlisten_addresses = ''\nunix_socket_directories = '%1'\nfsync = off\n"
                              "full_page_writes = off\n")
                   .arg(dir_.path())
                   .toUtf8());
    return true;
}

bool TestServer::start() {
    const QString data = dir_.filePath(QStringLiteral("data"));
    // -w makes pg_ctl wait until the server accepts connections, so true means ready. The server's
    // own messages go to server.log in the folder.
    running_ = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data, QStringLiteral("-l"),
                                              dir_.filePath(QStringLiteral("server.log")),
                                              QStringLiteral("-w"), QStringLiteral("start")});
    return running_;
}

bool TestServer::stop() {
    // Immediate mode ends the server without a checkpoint; running_ stays true when pg_ctl fails.
    running_ = !run(QStringLiteral("pg_ctl"),
                    {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                     QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    return !running_;
}

QString TestServer::address(const QString& database) const {
    return QStringLiteral("postgresql://postgres@/%1?host=%2")
        .arg(QString::fromUtf8(QUrl::toPercentEncoding(database)),
             QString::fromUtf8(QUrl::toPercentEncoding(dir_.path())));
}

QString TestServer::newDatabase() {
    // Names count up from registry1 within a process, and the counter moves even when creation
    // fails, so no name is tried twice.
    const QString name = QStringLiteral("registry%1").arg(++databases_);
    corvel::ServerEngine admin;
    if (!running_)
        return QString();
    // CREATE DATABASE needs a connection to an existing database, here the postgres one that
    // initdb makes.
    if (admin.connect(address(QStringLiteral("postgres")), QString()) != corvel::DbError::None ||
        !admin.executeScript(QStringLiteral("CREATE DATABASE %1").arg(name))) {
        problem_ = QStringLiteral("cannot create a database: ") + admin.lastMessage();
        return QString();
    }
    return address(name);
}

} // namespace corvel_testing
