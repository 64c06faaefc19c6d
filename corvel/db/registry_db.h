#pragma once

#include "corvel/db/db_error.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace corvel {

class DbEngine;
class DbStatement;

// The registry's one connection and one shared result set.
//
// Values are always bound: a QVariant of an integer kind binds as an integer, double as real, bool as
// 0/1, QString as text, QDate/QDateTime as the storage text "YYYY-MM-DD HH:MM:SS", QByteArray as a
// blob, a null QVariant as NULL. Date columns hold that storage text, so they compare and sort as dates.
class RegistryDb {
public:
    RegistryDb();
    explicit RegistryDb(std::unique_ptr<DbEngine> engine);
    ~RegistryDb();
    RegistryDb(const RegistryDb&) = delete;
    RegistryDb& operator=(const RegistryDb&) = delete;

    // Closes any open connection, then opens an existing file with the password (empty: a plain file).
    // Fails, without creating anything, when the file is missing, is not a database or the password
    // is wrong: the file is read once to prove it.
    bool open(const QString& path, const QString& password);
    void close();
    bool isOpen() const;
    const QString& path() const { return path_; }

    // One statement that returns no rows. False on any failure; lastError() tells the kind.
    bool execute(const QString& sql, const QVariantList& values = {});
    DbError lastError() const { return lastError_; }
    // The engine's words for the last failure, for the log.
    QString lastMessage() const;

    // Replaces the shared result with all rows of the statement; a failed query leaves no rows.
    void query(const QString& sql, const QVariantList& values = {});
    int recordCount() const;
    bool atEnd() const;
    void moveFirst();
    void moveNext();
    void closeQuery();

    // Reads of the current row by field name. Missing field or NULL: "", nullopt, false, zeroDate().
    QString readText(const QString& field) const;
    std::optional<qint64> readInteger(const QString& field) const;
    bool readBoolean(const QString& field) const;
    QDateTime readDate(const QString& field) const;
    static QDateTime zeroDate();

    // The first column of the first row as an integer (for count(*)), without touching the shared result.
    std::optional<qint64> scalarInteger(const QString& sql, const QVariantList& values = {});

    // Short transactions; BEGIN IMMEDIATE, so a writer on another workstation waits instead of failing.
    bool beginTransaction();
    bool commitTransaction();
    void rollbackTransaction();

private:
    struct Result;
    std::unique_ptr<DbStatement> prepared(const QString& sql, const QVariantList& values);
    const QVariant* field(const QString& name) const;

    std::unique_ptr<DbEngine> engine_;
    std::unique_ptr<Result> result_;
    QString path_;
    DbError lastError_ = DbError::None;
};

// An integer value from typed text, or the text itself when it is not a whole number, so that an
// integer column refuses it as the engine would refuse a bad conversion.
QVariant integerOrText(const QString& text);

// A name from outside quoted as an identifier, so that it names a table or column whatever it holds.
QString quotedIdentifier(const QString& name);

} // namespace corvel
