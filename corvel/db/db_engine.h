#pragma once

#include "corvel/db/db_error.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace corvel {

enum class StepResult { Row, Done, Failed };

// One prepared statement. Values are engine-neutral: qint64, double, QString, QByteArray or a null
// QVariant for NULL, both when bound and when read.
class DbStatement {
public:
    virtual ~DbStatement() = default;
    // Placeholders count from 1.
    virtual bool bind(int position, const QVariant& value) = 0;
    virtual StepResult step() = 0;
    // The kind of the last failed bind or step.
    virtual DbError error() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
};

// Told how long a statement has waited for another workstation's lock so far, in milliseconds; returns
// false to stop waiting (the statement then fails as busy).
using BusyWait = std::function<bool(int waitedMs)>;

// The engine under RegistryDb, kept small so that another engine (a database server) can take its place.
class DbEngine {
public:
    virtual ~DbEngine() = default;
    // Opens an existing database (a file path, or a server's connection address) and proves it readable;
    // never creates one.
    virtual DbError open(const QString& path, const QString& password) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Null unless the text is exactly one valid statement; lastError() tells why.
    virtual std::unique_ptr<DbStatement> prepare(const QString& sql) = 0;
    // Transactions take the write lock at once, waiting for other writers rather than failing.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    // Whether a transaction is under way (a failed commit may have ended it, or left it open).
    virtual bool inTransaction() const = 0;
    // After a commit whose answer was lost with the connection: whether it took effect after all, asked
    // anew; nullopt when that cannot be found out now. lastError() and lastMessage() stay the commit's.
    virtual std::optional<bool> committedAfterAll() { return false; }
    // How a statement waits for another workstation's lock: up to a budget, asking wait as it goes.
    virtual void setBusyWait(const BusyWait& wait) { (void)wait; }
    // Re-encrypts the open database with a new password (not empty) in one step of the engine's own.
    virtual bool rekey(const QString& password) = 0;
    // The kind of the last failed open, prepare or transaction call.
    virtual DbError lastError() const = 0;
    // The engine's own words for the last failure of this connection, for the log.
    virtual QString lastMessage() const = 0;
    // Another, unconnected engine of the same kind, for a second connection to the same database.
    virtual std::unique_ptr<DbEngine> fresh() const = 0;
    // Called from another thread: makes the statement running on this connection fail soon. An engine
    // that cannot do so lets it run to its end.
    virtual void interrupt() {}
    // A database server: it answers substring tests of past years with an index of its own.
    virtual bool isServer() const { return false; }
};

} // namespace corvel
