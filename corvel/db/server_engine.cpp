/*
 * Runs the registry's statements on a PostgreSQL server through libpq. A ServerEngine holds one
 * connection, its cancel key, caches of rewritten statement texts and of the server's prepared
 * statement names, and the last error kind with its message, which fail() stores and every step
 * updates. prepare() rewrites the SQL with serverStatement and hands out a ServerStatementRun;
 * that object collects bound values and runs only when its rows or columns are first asked for. It
 * runs inside a savepoint when a transaction is under way, and uses a statement prepared on the
 * server once per text and parameter kinds. begin() takes the advisory write lock and records the
 * server's transaction number, which committedAfterAll() later asks about when a commit's answer
 * was lost.
 */
#include "corvel/db/server_engine.h"

#include "corvel/db/db_log.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace corvel {

namespace {

// Result column kinds, as the server's catalogue numbers them.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// One key for the registry's write lock, the same on every workstation. The transaction's number is
// what the server is asked about when a commit's answer is lost.
const char* const kBeginWithWriteLock =
    "BEGIN; SELECT pg_advisory_xact_lock(5139371270221345); SELECT txid_current()";
// As long as the file engine waits for another writer before it gives up.
const char* const kLockTimeout = "SET lock_timeout = 120000";
// Seconds for libpq's connect_timeout, while kConnectTimeoutMs bounds connectWith's own poll loop;
// the two are kept equal.
const char* const kConnectTimeoutSeconds = "5";
constexpr int kConnectTimeoutMs = 5000;
// How long a transaction whose connection was cut may still be finishing on the server.
constexpr int kOutcomeWaitMs = 10000;
// The pause between two questions about a transaction's outcome, so about fifty questions fit into
// kOutcomeWaitMs.
constexpr int kOutcomeStepMs = 200;
// Kept out of "select *", as the file engine's row ids are.
const QString kRowIdColumn = QStringLiteral("rowid");

// Maps a SQLSTATE to a DbError kind, by exact code or by two-character class. The order matters:
// "23505" (unique violation) is checked before the broader "23" class, so a duplicate key reads as
// Duplicate, not Constraint.
DbError errorOfState(const QByteArray& state) {
    if (state == "23505")
        return DbError::Duplicate;
    if (state.startsWith("23") || state.startsWith("22") || state == "42804")
        return DbError::Constraint;
    if (state == "55P03" || state == "40001" || state == "40P01" || state == "57014")
        return DbError::Busy;
    if (state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03")
        return DbError::Unreachable;
    if (state.startsWith("53"))
        return DbError::NoFreeConnection;
    if (state.startsWith("28"))
        return DbError::NotADatabase;
    if (state == "3D000")
        return DbError::NotOpen;
    return DbError::Other;
}

// Integers and doubles go as text, so that the server reads them as the column or operator needs; a
// double keeps a decimal point, so that an integer column refuses it as the file engine does.
QByteArray numberText(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong)
        return QByteArray::number(value.toLongLong());
    // Seventeen significant digits give back the same double when read again. Example: 3.0 prints
    // as "3" and becomes "3.0"; 1e20 prints as "1e+20" and keeps its 'e'; "nan" and "inf" are left
    // as they are.
    QByteArray text = QByteArray::number(value.toDouble(), 'g', 17);
    if (!text.contains('.') && !text.contains('e') && !text.contains('n') && !text.contains('i'))
        text += ".0";
    return text;
}

// Turns a numeric column's text into a qint64 when it reads as one, else into a double. Example:
// "42" gives 42 as an integer, while "42.50" fails toLongLong and gives 42.5; a whole number
// beyond qint64's range also ends as a double.
QVariant numericValue(const char* text) {
    const QByteArray bytes(text);
    bool whole = false;
    const qint64 integer = bytes.toLongLong(&whole);
    if (whole)
        return QVariant(integer);
    return QVariant(bytes.toDouble());
}

} // namespace

// One run of a rewritten statement: the values bound by "?" position, the libpq result, and a
// cursor over its rows; it borrows the engine, which must outlive it.
class ServerStatementRun : public DbStatement {
public:
    // Every parameter starts as an untyped text NULL, so a position never bound is sent as NULL.
    ServerStatementRun(ServerEngine& engine, const ServerStatement& statement)
        : engine_(engine), statement_(statement), values_(std::size_t(statement.parameters)),
          nulls_(std::size_t(statement.parameters), true), binary_(std::size_t(statement.parameters), 0),
          types_(std::size_t(statement.parameters), 0) {}
    ~ServerStatementRun() override { PQclear(result_); }

    // Text goes as text, so that an integer column refuses it as the file engine does; integers and
    // doubles go untyped, so that the server reads them as the column or operator needs.
    bool bind(int position, const QVariant& value) override {
        // Positions count from 1, matching the $1, $2, … numbering serverStatement gives the
        // placeholders.
        if (position < 1 || position > statement_.parameters) {
            error_ = DbError::Other;
            return false;
        }
        const std::size_t i = std::size_t(position - 1);
        // All three kinds are reset first, so binding a position again replaces whatever it held
        // before.
        nulls_[i] = false;
        binary_[i] = 0;
        types_[i] = 0;
        switch (value.typeId()) {
        // An invalid QVariant stands for SQL NULL.
        case QMetaType::UnknownType:
            nulls_[i] = true;
            break;
        case QMetaType::LongLong:
        case QMetaType::Double:
            values_[i] = numberText(value);
            break;
        case QMetaType::QString:
            values_[i] = value.toString().toUtf8();
            types_[i] = kText;
            break;
        case QMetaType::QByteArray:
            values_[i] = value.toByteArray();
            // Bytes go in binary format as bytea, so they need no escaping.
            binary_[i] = 1;
            types_[i] = kBytea;
            break;
        // Any other type, such as bool or int, is refused: callers pass qint64, double, QString or
        // QByteArray.
        default:
            error_ = DbError::Other;
            return false;
        }
        return true;
    }

    StepResult step() override {
        // The first call runs the statement; row_ starts at -1 and moves one row per call. With
        // two rows the calls give Row, Row, Done; a statement that returns no rows gives Done when
        // it succeeded and Failed otherwise.
        if (!executed() || PQresultStatus(result_) != PGRES_TUPLES_OK || row_ + 1 >= PQntuples(result_))
            return executed_ && ok_ ? StepResult::Done : StepResult::Failed;
        ++row_;
        return StepResult::Row;
    }

    DbError error() const override { return error_; }
    // The statement runs once all values are bound, when its columns or rows are first asked for.
    int columnCount() const override { return executed() ? int(columns_.size()) : 0; }
    // A shown column index is mapped through columns_ to the result's own field number.
    QString columnName(int column) const override {
        return executed() && column >= 0 && column < columnCount()
                   ? QString::fromUtf8(PQfname(result_, columns_[std::size_t(column)]))
                   : QString();
    }

    // Does not run the statement itself: it answers only after step() has reached a row.
    QVariant value(int column) const override {
        if (!result_ || row_ < 0 || column < 0 || column >= int(columns_.size()))
            return QVariant();
        const int field = columns_[std::size_t(column)];
        if (PQgetisnull(result_, row_, field))
            return QVariant();
        const char* text = PQgetvalue(result_, row_, field);
        // Results come as text, so each field is parsed by the column's type number; any type not
        // listed stays text.
        switch (PQftype(result_, field)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return QVariant(QByteArray(text).toLongLong());
        case kBool:
            // A boolean comes as "t" or "f" and is given as the integer 1 or 0.
            return QVariant(qint64(text[0] == 't' ? 1 : 0));
        case kFloat4:
        case kFloat8:
            return QVariant(QByteArray(text).toDouble());
        case kNumeric:
            return numericValue(text);
        case kBytea: {
            std::size_t length = 0;
            // bytea arrives escaped in text format; PQunescapeBytea gives raw bytes in a buffer
            // that must be freed with PQfreemem.
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
            const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(length));
            PQfreemem(bytes);
            return QVariant(out);
        }
        default:
            return QVariant(QString::fromUtf8(text, PQgetlength(result_, row_, field)));
        }
    }

private:
    // A const accessor that runs the statement the first time it is needed. executed_ is set at
    // the start of execute(), so a failed run is never tried again.
    bool executed() const {
        if (!executed_)
            const_cast<ServerStatementRun*>(this)->execute();
        return ok_;
    }

    void execute() {
        executed_ = true;
        if (!engine_.usable()) {
            error_ = engine_.lastError_;
            return;
        }
        // libpq takes parallel arrays; a null parameter is a null pointer, and the lengths are
        // read only for binary parameters.
        std::vector<const char*> values(values_.size());
        std::vector<int> lengths(values_.size());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values[i] = nulls_[i] ? nullptr : values_[i].constData();
            lengths[i] = int(values_[i].size());
        }
        // A statement the server refuses must not end the transaction's earlier work, as it does not on
        // the file engine.
        const bool guarded = engine_.inTransaction() && engine_.command("SAVEPOINT corvel_statement");
        // Typed text and untyped numbers need separate server statements, because a prepared
        // statement's parameter types are fixed.
        const QByteArray name = engine_.preparedName(statement_.text, types_);
        if (!name.isEmpty()) {
            // The last argument asks for every result column in text format, which value() parses.
            result_ = PQexecPrepared(engine_.conn_, name.constData(), statement_.parameters, values.data(),
                                     lengths.data(), binary_.data(), 0);
            const ExecStatusType status = PQresultStatus(result_);
            ok_ = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
            if (!ok_)
                engine_.failed(result_);
        }
        // Error and message are taken now, because the savepoint commands below overwrite the
        // engine's last error.
        error_ = ok_ ? DbError::None : engine_.lastError_;
        const QString message = engine_.lastMessage_;
        if (guarded) {
            if (!ok_)
                engine_.command("ROLLBACK TO SAVEPOINT corvel_statement");
            engine_.command("RELEASE SAVEPOINT corvel_statement");
        }
        // Leaves the engine reporting this statement's outcome rather than that of the savepoint
        // commands.
        engine_.fail(error_, ok_ ? QString() : message);
        // Only successful results get columns. Example: fields (rowid, a, b) give columns_ {1, 2},
        // so column 0 is "a".
        for (int c = 0; ok_ && c < PQnfields(result_); ++c)
            if (QString::fromUtf8(PQfname(result_, c)) != kRowIdColumn)
                columns_.push_back(c);
    }

    ServerEngine& engine_;
    const ServerStatement statement_;
    std::vector<QByteArray> values_;
    std::vector<bool> nulls_;
    std::vector<int> binary_;
    std::vector<Oid> types_;
    PGresult* result_ = nullptr;
    std::vector<int> columns_; // the result's columns that are shown
    int row_ = -1;
    bool executed_ = false;
    bool ok_ = false;
    DbError error_ = DbError::None;
};

ServerEngine::~ServerEngine() {
    close();
}

// The address goes in as dbname with expand_dbname set, so libpq reads a connection URI's parts
// from it. The connection is started without blocking and polled until it is made, refused or the
// deadline passes.
PGconn* ServerEngine::connectWith(const QString& address, const QString& password) const {
    const QByteArray dbname = address.trimmed().toUtf8();
    const QByteArray secret = password.toUtf8();
    std::vector<const char*> keywords{"connect_timeout", "dbname", "client_encoding", "application_name"};
    std::vector<const char*> values{kConnectTimeoutSeconds, dbname.constData(), "UTF8", "corvel"};
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(secret.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectStartParams(keywords.data(), values.data(), 1);
    // A refusal's message then carries its SQLSTATE, so its kind is known whatever the server's language.
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    // libpq's polling begins by waiting for the socket to become writable.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (PQstatus(conn) != CONNECTION_BAD && status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
        pollfd socket{PQsocket(conn), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        // A timeout or a bad socket ends the loop with the connection unfinished; connect() then
        // sees a status other than CONNECTION_OK, often with an empty message.
        if (socket.fd < 0 || poll(&socket, 1, int(deadline.remainingTime())) <= 0)
            break;
        status = PQconnectPoll(conn);
    }
    // Later statements get libpq's default messages; their kind comes from the SQLSTATE field
    // instead.
    PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
    return conn;
}

namespace {

// Why a connection was refused: the SQLSTATE in a verbose message ("FATAL:  53300: …").
DbError refusalOf(PGconn* conn, const QString& message) {
    // Matches a line such as "FATAL:  53300: too many clients", whose captured code "53300" gives
    // NoFreeConnection.
    static const QRegularExpression stateInMessage(QStringLiteral(R"(^\S+:\s+([0-9A-Z]{5}):)"),
                                                   QRegularExpression::MultilineOption);
    const QByteArray state = stateInMessage.match(message).captured(1).toLatin1();
    // A server still asking for a password counts as a refused login, whatever code the message
    // carries.
    if (state.startsWith("28") || PQconnectionNeedsPassword(conn))
        return DbError::NotADatabase;
    if (state.startsWith("53"))
        return DbError::NoFreeConnection;
    return DbError::Unreachable;
}

} // namespace

DbError ServerEngine::fail(DbError error, const QString& message) {
    lastError_ = error;
    lastMessage_ = message;
    return error;
}

// The first try carries no password, so one from the address, the environment or ~/.pgpass is
// used. The given password is sent only on a second try, when the server asked for one and a
// password was given.
DbError ServerEngine::connect(const QString& address, const QString& password) {
    close();
    PGconn* conn = connectWith(address, QString());
    passwordGiven_ =
        PQstatus(conn) != CONNECTION_OK && PQconnectionNeedsPassword(conn) && !password.isEmpty();
    if (passwordGiven_) {
        PQfinish(conn);
        conn = connectWith(address, password);
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // An empty message means the poll loop ran out of time.
        if (message.isEmpty())
            message = QStringLiteral("no answer from the server within %1 ms").arg(kConnectTimeoutMs);
        const DbError error = refusalOf(conn, message);
        PQfinish(conn);
        return fail(error, message);
    }
    conn_ = conn;
    renewCancel();
    // lock_timeout is a session setting, so it is set on every new connection, and a connection
    // that refuses it is not kept.
    if (!command(kLockTimeout)) {
        const QString message = lastMessage_;
        close();
        return fail(DbError::Unreachable, message);
    }
    return fail(DbError::None, QString());
}

DbError ServerEngine::open(const QString& address, const QString& password) {
    if (const DbError error = connect(address, password); error != DbError::None)
        return error;
    // to_regclass yields NULL for a table that does not exist, so the query answers one row, true
    // or false.
    PGresult* result = PQexec(conn_, "SELECT to_regclass('基础信息') IS NOT NULL");
    const bool readable = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1;
    const bool registry = readable && PQgetvalue(result, 0, 0)[0] == 't';
    if (!readable)
        failed(result);
    PQclear(result);
    if (registry)
        return DbError::None;
    // A readable answer of false means a reachable database without the registry, reported as
    // NotOpen; a failed query keeps its own error.
    const DbError error = readable ? DbError::NotOpen : lastError_;
    const QString message = readable ? QStringLiteral("the database holds no registry") : lastMessage_;
    close();
    return fail(error, message);
}

// Prepared names belong to the closed session and are dropped; rewritten texts do not depend on
// the connection and stay.
void ServerEngine::close() {
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    renewCancel();
    inTransaction_ = false;
    prepared_.clear();
}

// The kind comes from the result's SQLSTATE, or Other when it has none; a connection that is gone
// makes it Unreachable whatever the code. It returns false so that callers can return its value.
bool ServerEngine::failed(PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_)).trimmed();
    DbError error = state ? errorOfState(QByteArray(state)) : DbError::Other;
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        error = DbError::Unreachable;
    fail(error, message.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : message);
    return false;
}

// Holds the lock because interrupt() reads cancel_ from another thread.
void ServerEngine::renewCancel() {
    const QMutexLocker locked(&cancelLock_);
    if (cancel_)
        PQfreeCancel(cancel_);
    cancel_ = conn_ && PQstatus(conn_) == CONNECTION_OK ? PQgetCancel(conn_) : nullptr;
}

void ServerEngine::interrupt() {
    const QMutexLocker locked(&cancelLock_);
    char reason[256];
    // PQcancel returns 0 when the request could not be sent, with the reason written into the
    // buffer.
    if (cancel_ && !PQcancel(cancel_, reason, sizeof reason))
        qCWarning(corvelDb) << "the server did not take the cancel request:" << reason;
}

bool ServerEngine::usable() {
    if (!conn_) {
        fail(DbError::NotOpen, QStringLiteral("not connected"));
        return false;
    }
    if (PQstatus(conn_) == CONNECTION_OK)
        return true;
    // Whatever a transaction had done is gone with its connection: it stays failed until rolled back.
    if (!inTransaction_) {
        // PQreset opens a new backend with the same parameters: a new cancel key, no prepared
        // statements and lock_timeout set again.
        PQreset(conn_);
        renewCancel();
        prepared_.clear();
        if (PQstatus(conn_) == CONNECTION_OK && command(kLockTimeout))
            return true;
    }
    fail(DbError::Unreachable, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
    return false;
}

// PQexec may run several statements separated by semicolons; the status checked is that of the
// last one.
bool ServerEngine::command(const char* sql) {
    PGresult* result = PQexec(conn_, sql);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok)
        failed(result);
    PQclear(result);
    return ok;
}

std::unique_ptr<DbStatement> ServerEngine::prepare(const QString& sql) {
    if (!usable())
        return nullptr;
    // The rewriting is kept per original text, so each distinct SQL is tokenized once for the
    // engine's life.
    auto known = rewritten_.constFind(sql);
    if (known == rewritten_.constEnd())
        known = rewritten_.insert(sql, serverStatement(sql));
    lastError_ = DbError::None;
    return std::make_unique<ServerStatementRun>(*this, *known);
}

// The key is the text followed by each parameter's type number. Example: "select $1" with a text
// value gives "select $1,25", and with a number "select $1,0", two separate prepared statements.
QByteArray ServerEngine::preparedName(const QString& text, const std::vector<unsigned int>& types) {
    QByteArray key = text.toUtf8();
    for (const Oid type : types)
        key += ',' + QByteArray::number(type);
    if (const auto known = prepared_.constFind(key); known != prepared_.constEnd())
        return *known;
    // The counter is never reset, so names stay unique within the engine's life, across
    // reconnects.
    const QByteArray name = "corvel_" + QByteArray::number(++statementCount_);
    PGresult* result =
        PQprepare(conn_, name.constData(), text.toUtf8().constData(), int(types.size()), types.data());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        failed(result);
    PQclear(result);
    if (!ok)
        return QByteArray();
    prepared_.insert(key, name);
    return name;
}

bool ServerEngine::executeScript(const QString& sql) {
    return usable() && command(sql.toUtf8().constData());
}

bool ServerEngine::begin() {
    if (inTransaction_) {
        fail(DbError::Other, QStringLiteral("a transaction is already under way"));
        return false;
    }
    if (!usable())
        return false;
    // Three statements in one call: BEGIN, the lock wait (failing after lock_timeout, 120 s) and
    // the transaction number, whose one-row result is the one checked.
    PGresult* result = PQexec(conn_, kBeginWithWriteLock);
    const bool begun = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1;
    if (!begun) {
        failed(result);
        PQclear(result);
        const DbError error = lastError_;
        const QString message = lastMessage_;
        // Ends whatever BEGIN opened, then restores the begin's error, which the ROLLBACK would
        // otherwise replace.
        command("ROLLBACK");
        fail(error, message);
        return false;
    }
    transactionId_ = QByteArray(PQgetvalue(result, 0, 0));
    PQclear(result);
    inTransaction_ = true;
    return true;
}

std::optional<bool> ServerEngine::committedAfterAll() {
    // An empty number means the commit never reached the server, so nothing was committed.
    if (transactionId_.isEmpty())
        return false;
    const DbError error = lastError_;
    const QString message = lastMessage_;
    std::optional<bool> committed;
    const QDeadlineTimer deadline(kOutcomeWaitMs);
    // usable() reconnects only outside a transaction; after commit() the flag is false. Statuses
    // other than "committed" or "aborted", or no answer, are asked again every 200 ms for up to 10
    // s, and the result is nullopt when still unknown.
    while (!committed && !inTransaction_) {
        if (usable()) {
            const char* values[] = {transactionId_.constData()};
            PGresult* result = PQexecParams(conn_, "SELECT txid_status($1::bigint)", 1, nullptr, values,
                                            nullptr, nullptr, 0);
            const QByteArray status = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                                          ? QByteArray(PQgetvalue(result, 0, 0))
                                          : QByteArray();
            PQclear(result);
            if (status == "committed" || status == "aborted")
                committed = status == "committed";
        }
        // "in progress": the cut connection's server process has not yet noticed and is still finishing.
        if (committed || deadline.hasExpired())
            break;
        QThread::msleep(kOutcomeStepMs);
    }
    // Restores the commit's error, which the reconnects and questions may have replaced.
    fail(error, message);
    return committed;
}

bool ServerEngine::commit() {
    if (!inTransaction_) {
        fail(DbError::Other, QStringLiteral("no transaction is under way"));
        return false;
    }
    // A connection already lost took the transaction with it: the commit never reaches the server.
    if (PQstatus(conn_) != CONNECTION_OK)
        transactionId_.clear();
    // The number is cleared just above when the connection was already lost, so
    // committedAfterAll() then answers false.
    PGresult* result = PQexec(conn_, "COMMIT");
    const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
    // A transaction the server had already ended answers COMMIT with ROLLBACK.
    const bool committed = done && QByteArray(PQcmdStatus(result)) == "COMMIT";
    if (!done)
        failed(result);
    else if (!committed)
        fail(DbError::Other, QStringLiteral("the transaction was rolled back"));
    PQclear(result);
    // Cleared whatever the outcome, so that usable() may reconnect afterwards.
    inTransaction_ = false;
    if (committed)
        fail(DbError::None, QString());
    return committed;
}

bool ServerEngine::rollback() {
    if (!inTransaction_) {
        fail(DbError::Other, QStringLiteral("no transaction is under way"));
        return false;
    }
    // Cleared before the command, so a ROLLBACK that fails on a lost connection still leaves the
    // engine outside a transaction.
    inTransaction_ = false;
    return command("ROLLBACK");
}

bool ServerEngine::rekey(const QString&) {
    fail(DbError::Other, QStringLiteral("the server's passwords are kept by the server"));
    return false;
}

} // namespace corvel
