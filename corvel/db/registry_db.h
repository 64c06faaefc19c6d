#pragma once

#include "corvel/db/db_engine.h"
#include "corvel/db/db_error.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvel {

class PastIndex;
struct ContainsTest;

// How a read ended: the kind of failure (None when it succeeded) and the engine's words for it.
struct QueryOutcome {
    DbError error = DbError::None;
    QString reason;
    bool ok() const { return error == DbError::None; }
    explicit operator bool() const { return ok(); }
};

// Who makes this connection's changes, as the audit trail records them: the logged-in operator (empty
// before login), this workstation's host name and the time.
struct AuditActor {
    QString operatorName;
    QString workstation;
    std::function<QDateTime()> now;
};

// The registry's one connection and one shared result set.
//
// Values are always bound: a QVariant of an integer kind binds as an integer, double as real, bool as
// 0/1, QString as text, QDate/QDateTime as the storage text "YYYY-MM-DD HH:MM:SS", QByteArray as a
// blob, a null QVariant as NULL. Date columns hold that storage text, so they compare and sort as dates.
class RegistryDb {
    struct Result;

public:
    RegistryDb();
    explicit RegistryDb(std::unique_ptr<DbEngine> engine);
    // keepsPastIndex false: a helper connection that neither keeps nor checks the past-years index.
    RegistryDb(std::unique_ptr<DbEngine> engine, bool keepsPastIndex);
    ~RegistryDb();
    RegistryDb(const RegistryDb&) = delete;
    RegistryDb& operator=(const RegistryDb&) = delete;

    // Closes any open connection, then opens an existing file with the password (empty: a plain file).
    // Fails, without creating anything, when the file is missing, is not a database or the password
    // is wrong: the file is read once to prove it. A server's connection URI (postgresql://…) opens the
    // registry on that server instead; the password is given when the server asks for one.
    bool open(const QString& path, const QString& password);
    void close();
    bool isOpen() const;
    // The file, or the server's address.
    const QString& path() const { return path_; }
    // Opens another connection to this database, for work on another thread (a connection never leaves
    // the thread that opened it); it neither keeps nor checks the past-years index. Null when it fails.
    using Connector = std::function<std::unique_ptr<RegistryDb>()>;
    Connector connector() const;
    // Called from another thread: the statement running on this connection fails soon.
    void interrupt();
    // Whether the registry is on a database server.
    bool isServer() const;

    // One statement that returns no rows. False on any failure; lastError() tells the kind.
    bool execute(const QString& sql, const QVariantList& values = {});
    DbError lastError() const { return lastError_; }
    // The engine's words for the last failure, for the log.
    QString lastMessage() const;

    // Replaces the shared result with all rows of the statement; a failed query leaves no rows, logs its
    // reason and returns it, so that no caller mistakes it for an empty result.
    [[nodiscard]] QueryOutcome query(const QString& sql, const QVariantList& values = {});
    int recordCount() const;
    bool atEnd() const;
    void moveFirst();
    void moveNext();
    void closeQuery();

    // Keeps the shared result aside while it lives, and gives it back after: for reads that may happen
    // while a handler holds the result (a list fetching rows as they come into view).
    class ResultAside {
    public:
        explicit ResultAside(RegistryDb& db);
        ~ResultAside();
        ResultAside(const ResultAside&) = delete;
        ResultAside& operator=(const ResultAside&) = delete;

    private:
        RegistryDb& db_;
        std::unique_ptr<Result> kept_;
    };

    // Reads of the current row by field name. Missing field or NULL: "", nullopt, false, zeroDate().
    QString readText(const QString& field) const;
    std::optional<qint64> readInteger(const QString& field) const;
    bool readBoolean(const QString& field) const;
    QDateTime readDate(const QString& field) const;
    static QDateTime zeroDate();

    // One column of every row as text, in the order the statement gives them, without touching the
    // shared result; nullopt when the statement failed.
    std::optional<QStringList> columnTexts(const QString& sql, const QString& column,
                                           const QVariantList& values = {});
    // The first column of the first row as an integer (for count(*)), without touching the shared result.
    std::optional<qint64> scalarInteger(const QString& sql, const QVariantList& values = {});

    // The condition text (" and …", values appended) that selects exactly the 历史收文 rows passing every
    // substring test: answered by the past-years index where it can, by a scan where it cannot.
    QString pastContains(const std::vector<ContainsTest>& tests, QVariantList& values);
    // Whether the past-years index answers now (a rebuild in the background may be under way).
    bool pastIndexReady();
    // Blocks until a rebuild of the past-years index has ended.
    void waitForPastIndex();
    // The first row of a statement by column name, without touching the shared result; nullopt when
    // there is none or the statement failed (lastError() tells which).
    std::optional<QVariantMap> firstRow(const QString& sql, const QVariantList& values = {});
    // Hands each row to visit in turn without keeping them, for long reads; false when the statement failed.
    bool forEachRow(const QString& sql, const QVariantList& values,
                    const std::function<void(const QVariantList&)>& visit);
    // Steps through the rows of a statement without keeping them: while visit runs, the shared result
    // holds only the current row (read it by field name); visit returns false to stop. The shared result
    // is empty afterwards. False when the statement failed.
    bool streamQuery(const QString& sql, const QVariantList& values, const std::function<bool()>& visit);

    // Short transactions; BEGIN IMMEDIATE, so a writer on another workstation waits instead of failing.
    bool beginTransaction();
    // When the connection is lost with the commit sent, the server is asked anew whether it took effect:
    // true if it did; otherwise lastError() is the loss (Unreachable), or OutcomeUnknown when the server
    // could not be asked, and lastMessage() the loss's own words.
    bool commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return inTransaction_; }

    // Re-encrypts the whole file with a new password; false, the file as it was, on failure.
    bool rekey(const QString& password);

    // How statements wait for another workstation's lock (a progress window with 取消, say); kept across
    // opens. Connections for other threads wait without it.
    void setBusyWait(const BusyWait& wait);

    AuditActor& auditActor() { return actor_; }
    const AuditActor& auditActor() const { return actor_; }

private:
    bool keepsPastIndex() const;
    std::unique_ptr<DbStatement> prepared(const QString& sql, const QVariantList& values);
    // The statement standing on its first row, or null when it failed or has none.
    std::unique_ptr<DbStatement> onFirstRow(const QString& sql, const QVariantList& values);
    // Hands each row's values to visit until it returns false; fields, when given, gets the field names.
    bool stepRows(const QString& sql, const QVariantList& values, QHash<QString, int>* fields,
                  const std::function<bool(QVariantList&&)>& visit);
    const QVariant* field(const QString& name) const;

    std::unique_ptr<DbEngine> engine_;
    std::unique_ptr<Result> result_;
    std::unique_ptr<PastIndex> pastIndex_;
    QString path_;
    QString address_;  // as given, for further connections
    QString password_; // for the background connection of the past-years index
    DbError lastError_ = DbError::None;
    bool inTransaction_ = false;
    AuditActor actor_;
    BusyWait busyWait_;
};

// An integer value from typed text, or the text itself when it is not a whole number, so that an
// integer column refuses it as the engine would refuse a bad conversion.
QVariant integerOrText(const QString& text);

// A name from outside quoted as an identifier, so that it names a table or column whatever it holds.
QString quotedIdentifier(const QString& name);

} // namespace corvel
