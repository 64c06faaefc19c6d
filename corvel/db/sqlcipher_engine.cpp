/*
 * Implements DbEngine over one SQLCipher connection kept in db_. connect opens an existing file
 * read-write, installs busyHandler and registers the index's SQL functions. open adds a first read
 * that proves the key and refuses a file without tables, and create makes a new empty file before
 * connecting. SqlCipherStatement wraps each prepared statement, and errorKind maps SQLite codes to
 * a DbError. The engine's fallible operations set lastError_, and fail saves the message before
 * closing, so lastMessage still explains a refused open.
 */
#include "corvel/db/sqlcipher_engine.h"

#include "common/sqlcipher/sqlcipher_open.h"
#include "corvel/db/text_pieces.h"

#include <QFile>
#include <QRandomGenerator>
#include <chrono>
#include <thread>

namespace corvel {
namespace {

// The text is fetched before its byte count, so the count is that of the UTF-8 form; passing the
// length also keeps embedded NUL characters.
QString textArgument(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// One text function of the past-years index; NULL stays NULL.
template <QString (*F)(const QString&)>
void textFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray out = F(textArgument(argv[0])).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because out is destroyed when the function
    // returns.
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The functions the past-years index and its triggers call, on every connection.
void addIndexFunctions(sqlite3* db) {
    // SQLite allows a function in index expressions only when it is declared deterministic.
    // Registrations belong to one connection, so connect repeats them for every new connection.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // For the text "Abc", corvel_pieces gives "ab bc", corvel_pack turns that into "abc", and
    // corvel_unpack gives "ab bc" back.
    sqlite3_create_function(db, "corvel_pieces", 1, flags, nullptr, textFunction<textPieces>, nullptr,
                            nullptr);
    sqlite3_create_function(db, "corvel_pack", 1, flags, nullptr, textFunction<packPieces>, nullptr, nullptr);
    sqlite3_create_function(db, "corvel_unpack", 1, flags, nullptr, textFunction<unpackPieces>, nullptr,
                            nullptr);
}

// Long enough that a lock held by another workstation's transaction, however many queue for it, is
// waited for rather than failing a save; the user may stop the wait sooner.
constexpr int kBusyBudgetMs = 120000;
// Waiting workstations poll in short steps of varying length, so that they take turns at a lock that
// the engine hands to whoever asks first after it is freed.
constexpr int kShortestStepUs = 300;
// bounded excludes its upper end, so each sleep lasts from 300 to 3999 microseconds.
constexpr int kLongestStepUs = 4000;

DbError errorKind(int extendedCode) {
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DbError::Duplicate;
    default:
        break;
    }
    // Any other code is reduced to the primary code in its low eight bits:
    // SQLITE_CONSTRAINT_NOTNULL becomes Constraint and SQLITE_BUSY_SNAPSHOT becomes Busy. The
    // unique and primary-key codes must be tested before this mask, or they would become
    // Constraint too.
    switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
        return DbError::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Busy;
    case SQLITE_CONSTRAINT:
        return DbError::Constraint;
    case SQLITE_CANTOPEN:
        return DbError::NotOpen;
    default:
        return DbError::Other;
    }
}

// Finalizes its statement on destruction. It keeps the connection because SQLite reports statement
// failures there; check and step copy that code into error_.
class SqlCipherStatement : public DbStatement {
public:
    SqlCipherStatement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~SqlCipherStatement() override { sqlite3_finalize(stmt_); }

    // Accepts only an invalid QVariant (bound as NULL), qint64, double, QString and QByteArray. An
    // int or bool fails with Other and leaves the statement untouched.
    bool bind(int position, const QVariant& value) override {
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt_, position);
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt_, position, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, position, value.toDouble());
            break;
        case QMetaType::QString: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt_, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            error_ = DbError::Other;
            return false;
        }
        return check(rc);
    }

    StepResult step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return StepResult::Row;
        if (rc == SQLITE_DONE)
            return StepResult::Done;
        // The extended code lets errorKind tell unique-key violations (Duplicate) from other
        // constraints. An interrupted step maps to Other.
        error_ = errorKind(sqlite3_extended_errcode(db_));
        return StepResult::Failed;
    }

    DbError error() const override { return error_; }
    int columnCount() const override { return sqlite3_column_count(stmt_); }
    QString columnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(stmt_, column));
    }

    // Every value read comes back in a type that bind accepts: integers as qint64, and NULL as an
    // invalid QVariant.
    QVariant value(int column) const override {
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                  sqlite3_column_bytes(stmt_, column)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                       sqlite3_column_bytes(stmt_, column)));
        default:
            return QVariant();
        }
    }

private:
    bool check(int rc) {
        if (rc == SQLITE_OK)
            return true;
        error_ = errorKind(sqlite3_extended_errcode(db_));
        return false;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_;
    DbError error_ = DbError::None;
};

} // namespace

SqlCipherEngine::~SqlCipherEngine() {
    close();
}

void SqlCipherEngine::interrupt() {
    if (db_)
        sqlite3_interrupt(db_);
}

QString SqlCipherEngine::lastMessage() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : closedMessage_;
}

// The message is read before close destroys it. Returning the error lets callers write return
// fail(error).
DbError SqlCipherEngine::fail(DbError error) {
    closedMessage_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    close();
    lastError_ = error;
    return error;
}

// The busy handler receives this, so the engine, which can be neither copied nor moved, stays at
// one address while connected.
DbError SqlCipherEngine::connect(const QString& path, const QString& password) {
    close();
    // Without SQLITE_OPEN_CREATE a missing file stays missing.
    const int rc = common::openSqlCipher(path, password, SQLITE_OPEN_READWRITE, 0, &db_, &closedMessage_);
    if (rc != SQLITE_OK) {
        lastError_ = errorKind(rc);
        return lastError_;
    }
    sqlite3_busy_handler(db_, &SqlCipherEngine::busyHandler, this);
    addIndexFunctions(db_);
    lastError_ = DbError::None;
    return DbError::None;
}

DbError SqlCipherEngine::open(const QString& path, const QString& password) {
    if (const DbError error = connect(path, password); error != DbError::None)
        return error;
    // The key is only tried by the first read: a wrong password or a foreign file fails here. An empty
    // file would silently become a new database, so a file without tables is refused too.
    sqlite3_stmt* stmt = nullptr;
    // The first read decrypts page one, so a wrong password or a foreign file fails here.
    // SQLCipher reports that as SQLITE_NOTADB, which becomes NotADatabase.
    int rc = sqlite3_prepare_v2(db_, "select count(*) from sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    const DbError error = rc == SQLITE_ROW ? DbError::None : errorKind(sqlite3_extended_errcode(db_));
    // Read before sqlite3_finalize, after which the row is gone.
    const bool hasTables = rc == SQLITE_ROW && sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (error != DbError::None)
        return fail(error);
    if (!hasTables)
        return fail(DbError::NotADatabase);
    if (!run("PRAGMA journal_mode=DELETE"))
        return fail(lastError_);
    return DbError::None;
}

// NewOnly fails on an existing path, so nothing is overwritten. The new file has no tables, so
// open refuses it until a schema is applied.
DbError SqlCipherEngine::create(const QString& path, const QString& password) {
    close();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        lastError_ = DbError::NotOpen;
        return lastError_;
    }
    file.close();
    if (const DbError error = connect(path, password); error != DbError::None) {
        QFile::remove(path);
        return error;
    }
    return DbError::None;
}

// sqlite3_close_v2 defers the real close while statements remain unfinalized. db_ is cleared at
// once, so isOpen turns false.
void SqlCipherEngine::close() {
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<DbStatement> SqlCipherEngine::prepare(const QString& sql) {
    if (!db_) {
        lastError_ = DbError::NotOpen;
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail);
    // Text without any statement, such as an empty or comment-only string, prepares with OK but no
    // handle and is reported as Other.
    if (rc != SQLITE_OK || !stmt) {
        lastError_ = rc != SQLITE_OK ? errorKind(sqlite3_extended_errcode(db_)) : DbError::Other;
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // A second statement after the first is refused rather than silently dropped.
    for (; *tail; ++tail) {
        // Only semicolons and whitespace may follow: "select 1; " passes, while "select 1; select
        // 2" and a trailing "-- note" are both refused.
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') {
            sqlite3_finalize(stmt);
            lastError_ = DbError::Other;
            return nullptr;
        }
    }
    lastError_ = DbError::None;
    return std::make_unique<SqlCipherStatement>(db_, stmt);
}

// sqlite3_exec runs every statement in turn and stops at the first failure, whose code the
// connection keeps.
bool SqlCipherEngine::run(const char* sql) {
    if (!db_) {
        lastError_ = DbError::NotOpen;
        return false;
    }
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = errorKind(sqlite3_extended_errcode(db_));
        return false;
    }
    lastError_ = DbError::None;
    return true;
}

bool SqlCipherEngine::executeScript(const QString& sql) {
    // The temporary UTF-8 array lives to the end of the full expression, so the pointer stays
    // valid throughout run.
    return run(sql.toUtf8().constData());
}

// SQLite calls this while another connection holds the lock, and count numbers the calls of one
// wait, so 0 restarts the clock. Returning 1 retries and 0 makes the statement fail as Busy. The
// wait ends after 120000 ms, or once busyWait_ returns false for the milliseconds waited.
int SqlCipherEngine::busyHandler(void* engine, int count) {
    auto* self = static_cast<SqlCipherEngine*>(engine);
    if (count == 0)
        self->busyClock_.start();
    const int waited = int(self->busyClock_.elapsed());
    if (waited >= kBusyBudgetMs || (self->busyWait_ && !self->busyWait_(waited)))
        return 0;
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(kShortestStepUs, kLongestStepUs)));
    return 1;
}

bool SqlCipherEngine::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

bool SqlCipherEngine::begin() {
    // IMMEDIATE takes the write lock at once, so any wait for another writer happens here rather
    // than at a write inside the transaction.
    return run("BEGIN IMMEDIATE");
}
bool SqlCipherEngine::commit() {
    return run("COMMIT");
}
bool SqlCipherEngine::rollback() {
    return run("ROLLBACK");
}

bool SqlCipherEngine::rekey(const QString& password) {
    if (!db_ || password.isEmpty()) {
        lastError_ = db_ ? DbError::Other : DbError::NotOpen;
        return false;
    }
    const QByteArray key = password.toUtf8();
    if (sqlite3_rekey(db_, key.constData(), int(key.size())) != SQLITE_OK) {
        lastError_ = errorKind(sqlite3_extended_errcode(db_));
        return false;
    }
    lastError_ = DbError::None;
    return true;
}

} // namespace corvel
