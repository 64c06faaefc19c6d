#pragma once

#include "corvel/db/db_engine.h"
#include "corvel/db/server_dialect.h"

#include <QHash>
#include <QMutex>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;
typedef struct pg_cancel PGcancel;

namespace corvel {

// DbEngine on a PostgreSQL server through libpq. The address is a connection URI; the password is given
// to the server only when it asks for one that the address, the environment or ~/.pgpass do not hold.
//
// It behaves as the file engine does: transactions take one registry-wide write lock at once (an
// advisory lock held to the end of the transaction), a failed statement inside a transaction leaves the
// transaction's earlier work standing, and the incoming tables' rowid column stays out of "select *".
class ServerEngine : public DbEngine {
public:
    ServerEngine() = default;
    ~ServerEngine() override;
    ServerEngine(const ServerEngine&) = delete;
    ServerEngine& operator=(const ServerEngine&) = delete;

    DbError open(const QString& address, const QString& password) override;
    void close() override;
    bool isOpen() const override { return conn_ != nullptr; }
    std::unique_ptr<DbStatement> prepare(const QString& sql) override;
    bool begin() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override { return inTransaction_; }
    // Asks the server, on a new connection, what became of the transaction whose commit lost its answer.
    std::optional<bool> committedAfterAll() override;
    // The server keeps its own passwords: refused.
    bool rekey(const QString& password) override;
    DbError lastError() const override { return lastError_; }
    QString lastMessage() const override { return lastMessage_; }
    std::unique_ptr<DbEngine> fresh() const override { return std::make_unique<ServerEngine>(); }
    bool isServer() const override { return true; }
    void interrupt() override;

    // Connects without looking for the registry, for creating one in an empty database.
    DbError connect(const QString& address, const QString& password);
    // Whether the server asked for the password (the address, the environment and ~/.pgpass held none).
    bool passwordGiven() const { return passwordGiven_; }
    // Runs several statements without values, for applying a schema.
    bool executeScript(const QString& sql);

private:
    friend class ServerStatementRun;
    // The name of the server's prepared statement for this text and these parameter kinds, prepared on
    // first use; empty when the server refuses it.
    QByteArray preparedName(const QString& text, const std::vector<unsigned int>& types);
    PGconn* connectWith(const QString& address, const QString& password) const;
    // A lost connection is made again before the next statement, unless a transaction was under way.
    bool usable();
    // Runs a command without values; false with the error kept.
    bool command(const char* sql);
    // Keeps the error of a failed result (or of the connection) and returns false.
    bool failed(PGresult* result);
    DbError fail(DbError error, const QString& message);
    // The cancel key belongs to one backend: made again whenever the connection is.
    void renewCancel();

    PGconn* conn_ = nullptr;
    QMutex cancelLock_; // interrupt() comes from another thread
    PGcancel* cancel_ = nullptr;
    bool inTransaction_ = false;
    QByteArray transactionId_; // of the transaction under way or last ended, as the server numbers it
    bool passwordGiven_ = false;
    int statementCount_ = 0;
    QHash<QString, ServerStatement> rewritten_;
    QHash<QByteArray, QByteArray> prepared_; // text and parameter kinds → name
    DbError lastError_ = DbError::None;
    QString lastMessage_;
};

} // namespace corvel
