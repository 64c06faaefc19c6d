#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvel_testing {

// A PostgreSQL server of the test (or benchmark) process's own, in a temporary folder, reached through a Unix
// socket there only (no TCP port). Started at first use from a cluster made once by initdb and kept for later
// processes, and stopped when the process ends. The server refuses to run as root: then it runs as the
// system's postgres user (or nobody), which owns the folder.
class TestServer {
public:
    // The process's server, started if need be; check running().
    static TestServer& instance();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool running() const { return running_; }
    // Why the server could not be made or started.
    const QString& problem() const { return problem_; }

    // A new, empty database; its address.
    QString newDatabase();
    // The address of a database on this server.
    QString address(const QString& database) const;

    // Stops the server at once, as a crash or a pulled cable would end it, and starts it again.
    bool stop();
    bool start();

private:
    TestServer();
    bool prepare();
    // Runs a server program with its arguments, as the server's user when the process is root.
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;

    QTemporaryDir dir_;
    QString bin_;
    QString user_; // empty: this process's user
    bool running_ = false;
    int databases_ = 0;
    QString problem_;
};

} // namespace corvel_testing
