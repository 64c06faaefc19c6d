/*
 * Wraps one database engine, an SQLCipher file or a server chosen by the address at open, behind a
 * single connection interface. Values are bound in an engine-neutral form. They are read back
 * either through one-shot helpers (scalarInteger, firstRow, columnTexts, forEachRow) or through a
 * current result that query fills and that moveFirst, moveNext and the read functions walk. For
 * files it owns a PastIndex: open attaches it after the address and password are stored, close
 * detaches it before clearing them, and connector lets its rebuild open a second connection.
 * Transaction state is tracked next to the engine's, so a commit whose answer was lost can be
 * resolved.
 */
#include "corvel/db/registry_db.h"

#include "common/text/date_text.h"
#include "common/text/number_text.h"
#include "common/text/sql_identifier.h"
#include "corvel/db/db_log.h"
#include "corvel/db/past_index.h"
#include "corvel/db/server_address.h"
#include "corvel/db/server_engine.h"
#include "corvel/db/sqlcipher_engine.h"

#include <QSysInfo>

namespace corvel {

// The current result of query or streamQuery, held in memory; position equal to rows.size() means
// past the last row.
struct RegistryDb::Result {
    // Field names fold case as the registry's SQL does; the first of two equal names wins.
    QHash<QString, int> fields;
    std::vector<QVariantList> rows;
    std::size_t position = 0;
};

namespace {

// The engine-neutral form of a bound value; dates become their storage text.
QVariant storageValue(const QVariant& value) {
    // Booleans become 0 or 1 and every integer type a qint64, so each engine binds one integer
    // kind. A date becomes the ISO text of its midnight, and an invalid date or date-time binds
    // null. Byte arrays stay blobs; any other value is bound as its string form.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return QVariant();
    case QMetaType::Bool:
        return QVariant(qint64(value.toBool() ? 1 : 0));
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QVariant(value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return QVariant(value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(common::isoDateTime(QDateTime(date, QTime(0, 0)))) : QVariant();
    }
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return at.isValid() ? QVariant(common::isoDateTime(at)) : QVariant();
    }
    case QMetaType::QByteArray:
        return value;
    default:
        return QVariant(value.toString());
    }
}

// Used both when fields are filled and when a name is looked up, so "Title" and "title" find the
// same column.
QString fieldKey(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

// The default connection uses a file engine and keeps the past-years index.
RegistryDb::RegistryDb() : RegistryDb(std::make_unique<SqlCipherEngine>()) {}

RegistryDb::RegistryDb(std::unique_ptr<DbEngine> engine) : RegistryDb(std::move(engine), true) {}

// keepsPastIndex false is for helper connections, such as the rebuild's own connection and a copy
// source; these install no triggers and start no rebuilds.
RegistryDb::RegistryDb(std::unique_ptr<DbEngine> engine, bool keepsPastIndex)
    : engine_(std::move(engine)),
      result_(std::make_unique<Result>()), actor_{QString(), QSysInfo::machineHostName(),
                                                  [] { return QDateTime::currentDateTime(); }} {
    // The lambda calls connector() when the rebuild runs, so it uses the address and password of
    // the current open, not those at construction.
    if (keepsPastIndex)
        pastIndex_ = std::make_unique<PastIndex>(*this, [this] { return connector()(); });
}

// Captures an unconnected engine of the same kind plus copies of the address and password, so the
// returned function can run on another thread. Each call opens a new helper without a past index
// and returns nullptr when that open fails.
RegistryDb::Connector RegistryDb::connector() const {
    // The other thread makes its engines from an unconnected one and never touches this connection.
    std::shared_ptr<const DbEngine> kind = engine_->fresh();
    return [kind, path = address_, password = password_]() -> std::unique_ptr<RegistryDb> {
        auto helper = std::make_unique<RegistryDb>(kind->fresh(), false);
        return helper->open(path, password) ? std::move(helper) : nullptr;
    };
}

void RegistryDb::interrupt() {
    engine_->interrupt();
}

RegistryDb::~RegistryDb() {
    // The rebuild reads address_ and password_ until it stops.
    pastIndex_.reset();
}

bool RegistryDb::open(const QString& path, const QString& password) {
    // close detaches the index first, joining any rebuild, and clears the previous result and
    // addresses.
    close();
    // The address chooses the engine: a server's connection URI, or a file.
    const bool server = isServerAddress(path);
    // The engine is replaced only when its kind differs. The busy wait is applied again because a
    // replacement engine has not had it yet.
    if (server != engine_->isServer())
        engine_ = server ? std::unique_ptr<DbEngine>(std::make_unique<ServerEngine>())
                         : std::unique_ptr<DbEngine>(std::make_unique<SqlCipherEngine>());
    engine_->setBusyWait(busyWait_);
    lastError_ = engine_->open(path, password);
    if (lastError_ != DbError::None)
        return false;
    // A password written into a server's address stays out of everything that shows or logs the path.
    path_ = server ? shownServerAddress(path) : path;
    // address_ keeps the full address, password included, for the connector; path_ is the form
    // that is shown and logged.
    address_ = path;
    password_ = password;
    // Attached only after address_ and password_ are set, because a rebuild that attach starts
    // opens its connection from them.
    if (keepsPastIndex())
        pastIndex_->attach();
    // attach runs statements of its own and only logs their failure; the open still succeeds, so
    // the error is reset.
    lastError_ = DbError::None;
    return true;
}

// A server answers the plain tests from trigram indexes of its own.
bool RegistryDb::keepsPastIndex() const {
    return pastIndex_ && !engine_->isServer();
}

bool RegistryDb::isServer() const {
    return engine_->isServer();
}

// With an index, tests on indexed columns become index lookups plus rechecks; without one they
// stay plain like conditions.
QString RegistryDb::pastContains(const std::vector<ContainsTest>& tests, QVariantList& values) {
    if (keepsPastIndex())
        return pastIndex_->contains(tests, values);
    return plainContains(tests, values);
}

bool RegistryDb::pastIndexReady() {
    // A server always counts as ready; a file connection without a PastIndex never does.
    return engine_->isServer() || (pastIndex_ && pastIndex_->usable());
}

void RegistryDb::waitForPastIndex() {
    if (keepsPastIndex())
        pastIndex_->waitForRebuild();
}

void RegistryDb::close() {
    // Detaching first stops the rebuild thread, which reads address_ and password_, before they
    // are cleared.
    if (pastIndex_)
        pastIndex_->detach();
    closeQuery();
    engine_->close();
    inTransaction_ = false;
    path_.clear();
    address_.clear();
    password_.clear();
}

QString RegistryDb::lastMessage() const {
    return engine_->lastMessage();
}

bool RegistryDb::isOpen() const {
    return engine_->isOpen();
}

// Placeholders are numbered from 1, and binding stops at the first failure. A statement is
// returned only when every value is bound, with lastError_ reset.
std::unique_ptr<DbStatement> RegistryDb::prepared(const QString& sql, const QVariantList& values) {
    std::unique_ptr<DbStatement> statement = engine_->prepare(sql);
    if (!statement) {
        lastError_ = engine_->lastError();
        return nullptr;
    }
    for (int i = 0; i < values.size(); ++i) {
        if (!statement->bind(i + 1, storageValue(values[i]))) {
            lastError_ = statement->error();
            return nullptr;
        }
    }
    lastError_ = DbError::None;
    return statement;
}

bool RegistryDb::execute(const QString& sql, const QVariantList& values) {
    std::unique_ptr<DbStatement> statement = prepared(sql, values);
    if (!statement)
        return false;
    // Result rows are stepped past and dropped, so a select run for its effect, such as setval,
    // runs to the end.
    for (;;) {
        switch (statement->step()) {
        case StepResult::Row:
            continue;
        case StepResult::Done:
            return true;
        case StepResult::Failed:
            lastError_ = statement->error();
            return false;
        }
    }
}

// fields is filled before any row is stepped, keeping the first column of each name. If visit
// returns false, stepping stops early and still counts as success.
bool RegistryDb::stepRows(const QString& sql, const QVariantList& values, QHash<QString, int>* fields,
                          const std::function<bool(QVariantList&&)>& visit) {
    std::unique_ptr<DbStatement> statement = prepared(sql, values);
    if (!statement)
        return false;
    const int columns = statement->columnCount();
    for (int c = 0; fields && c < columns; ++c) {
        const QString key = fieldKey(statement->columnName(c));
        if (!fields->contains(key))
            fields->insert(key, c);
    }
    for (;;) {
        switch (statement->step()) {
        case StepResult::Row: {
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.append(statement->value(c));
            if (!visit(std::move(row)))
                return true;
            continue;
        }
        case StepResult::Done:
            return true;
        case StepResult::Failed:
            lastError_ = statement->error();
            return false;
        }
    }
}

// Rows are loaded into a local result first. The current result is replaced either way: by the
// rows on success, by an empty result on failure. So an earlier cursor never survives a query.
QueryOutcome RegistryDb::query(const QString& sql, const QVariantList& values) {
    Result loaded;
    const bool read = stepRows(sql, values, &loaded.fields, [&loaded](QVariantList&& row) {
        loaded.rows.push_back(std::move(row));
        return true;
    });
    result_ = std::make_unique<Result>();
    if (read) {
        *result_ = std::move(loaded);
        return {};
    }
    // A failure that left no error code is reported as Other, so the caller still sees a failed
    // outcome. The log shows the statement but not its values.
    const QueryOutcome failed{lastError_ == DbError::None ? DbError::Other : lastError_, lastMessage()};
    qCWarning(corvelDb) << "read from" << path_ << "failed:" << failed.reason << "statement:" << sql;
    return failed;
}

// Swaps in an empty result for its lifetime and puts the caller's back on destruction, so a helper
// read in between leaves the caller's cursor where it was.
RegistryDb::ResultAside::ResultAside(RegistryDb& db) : db_(db), kept_(std::make_unique<Result>()) {
    std::swap(kept_, db_.result_);
}

RegistryDb::ResultAside::~ResultAside() {
    std::swap(kept_, db_.result_);
}

int RegistryDb::recordCount() const {
    return int(result_->rows.size());
}
bool RegistryDb::atEnd() const {
    return result_->position >= result_->rows.size();
}
void RegistryDb::moveFirst() {
    result_->position = 0;
}

// Stops at the end, so position never goes past rows.size().
void RegistryDb::moveNext() {
    if (!atEnd())
        ++result_->position;
}

void RegistryDb::closeQuery() {
    result_ = std::make_unique<Result>();
}

// nullptr past the last row or for a name the result lacks. The pointer points into result_ and
// stays valid until the next query, close or streamed row.
const QVariant* RegistryDb::field(const QString& name) const {
    if (atEnd())
        return nullptr;
    const auto it = result_->fields.constFind(fieldKey(name));
    if (it == result_->fields.constEnd())
        return nullptr;
    return &result_->rows[result_->position][*it];
}

QString RegistryDb::readText(const QString& name) const {
    const QVariant* value = field(name);
    if (!value)
        return {};
    // Integers print in decimal, doubles through doubleText, and blobs decode as UTF-8; null gives
    // an empty string.
    switch (value->typeId()) {
    case QMetaType::LongLong:
        return QString::number(value->toLongLong());
    case QMetaType::Double:
        return common::doubleText(value->toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value->toByteArray());
    default:
        return value->toString();
    }
}

std::optional<qint64> RegistryDb::readInteger(const QString& name) const {
    const QVariant* value = field(name);
    // Only integer storage counts: a text "12" or a double gives nullopt.
    if (!value || value->typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value->toLongLong();
}

bool RegistryDb::readBoolean(const QString& name) const {
    const QVariant* value = field(name);
    return value && value->typeId() == QMetaType::LongLong && value->toLongLong() != 0;
}

QDateTime RegistryDb::readDate(const QString& name) const {
    const QVariant* value = field(name);
    // Only text is parsed; null, numbers and text that does not parse all give zeroDate.
    if (!value || value->typeId() != QMetaType::QString)
        return zeroDate();
    return common::parseDateText(value->toString()).value_or(zeroDate());
}

QDateTime RegistryDb::zeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Returns the statement standing on its first row. With no row it returns nullptr and leaves
// lastError_ as prepared set it, so an empty result and a failure differ only by lastError_.
std::unique_ptr<DbStatement> RegistryDb::onFirstRow(const QString& sql, const QVariantList& values) {
    std::unique_ptr<DbStatement> statement = prepared(sql, values);
    if (!statement)
        return nullptr;
    const StepResult step = statement->step();
    if (step == StepResult::Failed)
        lastError_ = statement->error();
    return step == StepResult::Row ? std::move(statement) : nullptr;
}

std::optional<QStringList> RegistryDb::columnTexts(const QString& sql, const QString& column,
                                                   const QVariantList& values) {
    // Set aside so the caller's current result survives this query.
    const ResultAside aside(*this);
    if (!query(sql, values))
        return std::nullopt;
    QStringList texts;
    texts.reserve(recordCount());
    for (moveFirst(); !atEnd(); moveNext())
        texts << readText(column);
    return texts;
}

std::optional<qint64> RegistryDb::scalarInteger(const QString& sql, const QVariantList& values) {
    const std::unique_ptr<DbStatement> statement = onFirstRow(sql, values);
    if (!statement)
        return std::nullopt;
    const QVariant value = statement->value(0);
    // A null first column, such as max() over no rows gives, is nullopt like a missing row; the
    // past-years rebuild ends its chunk loop on exactly that.
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

std::optional<QVariantMap> RegistryDb::firstRow(const QString& sql, const QVariantList& values) {
    const std::unique_ptr<DbStatement> statement = onFirstRow(sql, values);
    if (!statement)
        return std::nullopt;
    QVariantMap row;
    // Keyed by the column's own name. A later column with the same name overwrites an earlier one,
    // unlike query's fields.
    for (int c = 0; c < statement->columnCount(); ++c)
        row.insert(statement->columnName(c), statement->value(c));
    return row;
}

bool RegistryDb::forEachRow(const QString& sql, const QVariantList& values,
                            const std::function<void(const QVariantList&)>& visit) {
    return stepRows(sql, values, nullptr, [&visit](QVariantList&& row) {
        visit(row);
        return true;
    });
}

bool RegistryDb::streamQuery(const QString& sql, const QVariantList& values,
                             const std::function<bool()>& visit) {
    // Only the row being visited is held, at position 0, so field and the read functions work
    // inside visit; the result is emptied once stepping ends.
    result_ = std::make_unique<Result>();
    const bool read = stepRows(sql, values, &result_->fields, [this, &visit](QVariantList&& row) {
        result_->rows.assign(1, std::move(row));
        result_->position = 0;
        return visit();
    });
    closeQuery();
    return read;
}

bool RegistryDb::beginTransaction() {
    const bool ok = engine_->begin();
    lastError_ = engine_->lastError();
    // A failed begin leaves an already open transaction marked; a successful one marks it.
    inTransaction_ = inTransaction_ || ok;
    return ok;
}

bool RegistryDb::commitTransaction() {
    bool ok = engine_->commit();
    lastError_ = engine_->lastError();
    // Checked only when a lost connection left the engine outside a transaction, meaning the
    // commit was sent and its answer lost. committedAfterAll true counts as success, false keeps
    // Unreachable, and no answer becomes OutcomeUnknown.
    if (!ok && lastError_ == DbError::Unreachable && !engine_->inTransaction()) {
        // The commit was sent and its answer lost: what the server made of it decides what is reported.
        const std::optional<bool> committed = engine_->committedAfterAll();
        qCWarning(corvelDb) << "the connection to" << path_
                            << "was lost at a commit:" << engine_->lastMessage()
                            << (committed ? (*committed ? "it took effect" : "it did not take effect")
                                          : "whether it took effect cannot be found out now");
        ok = committed.value_or(false);
        if (!committed)
            lastError_ = DbError::OutcomeUnknown;
        else if (ok)
            lastError_ = DbError::None;
    }
    // Stays marked only when the commit failed and the engine still holds the transaction, so the
    // caller must roll back.
    inTransaction_ = !ok && engine_->inTransaction();
    return ok;
}

// Keeps the error of the failure that led here, unless the rollback fails too; a transaction that the
// failure already ended has nothing to roll back.
void RegistryDb::rollbackTransaction() {
    if (engine_->inTransaction() && !engine_->rollback())
        lastError_ = engine_->lastError();
    inTransaction_ = false;
}

void RegistryDb::setBusyWait(const BusyWait& wait) {
    // Stored so that open applies it again to an engine swapped in for another kind.
    busyWait_ = wait;
    engine_->setBusyWait(wait);
}

bool RegistryDb::rekey(const QString& password) {
    // Refused with Busy inside a transaction; the current result is dropped either way.
    closeQuery();
    const bool ok = !inTransaction_ && engine_->rekey(password);
    lastError_ = ok ? DbError::None : (inTransaction_ ? DbError::Busy : engine_->lastError());
    return ok;
}

QString quotedIdentifier(const QString& name) {
    return common::quotedIdentifier(name);
}

QVariant integerOrText(const QString& text) {
    // " 42 " gives the integer 42, while "4.2" or "abc" stay text; the text kept is the input as
    // given, untrimmed.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(value) : QVariant(text);
}

} // namespace corvel
