#pragma once

#include "corvel/db/db_engine.h"

#include <QElapsedTimer>

struct sqlite3;

namespace corvel {

// DbEngine on an SQLCipher file: encrypted pages keyed with the password's UTF-8 bytes, or a plain
// SQLite file when the password is empty. Rollback journal only, since the file may live on a shared path.
class SqlCipherEngine : public DbEngine {
public:
    SqlCipherEngine() = default;
    ~SqlCipherEngine() override;
    SqlCipherEngine(const SqlCipherEngine&) = delete;
    SqlCipherEngine& operator=(const SqlCipherEngine&) = delete;

    DbError open(const QString& path, const QString& password) override;
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    std::unique_ptr<DbStatement> prepare(const QString& sql) override;
    bool begin() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override;
    void setBusyWait(const BusyWait& wait) override { busyWait_ = wait; }
    bool rekey(const QString& password) override;
    DbError lastError() const override { return lastError_; }
    QString lastMessage() const override;
    std::unique_ptr<DbEngine> fresh() const override { return std::make_unique<SqlCipherEngine>(); }
    void interrupt() override;

    // Makes a new, empty database file and opens it; refuses a path that already exists.
    DbError create(const QString& path, const QString& password);
    // Runs several statements, for applying a schema.
    bool executeScript(const QString& sql);

private:
    DbError connect(const QString& path, const QString& password);
    bool run(const char* sql);
    DbError fail(DbError error);
    static int busyHandler(void* engine, int count);

    sqlite3* db_ = nullptr;
    DbError lastError_ = DbError::None;
    QString closedMessage_; // why the last open failed, kept after the connection is closed
    BusyWait busyWait_;
    QElapsedTimer busyClock_; // since the present wait began
};

} // namespace corvel
