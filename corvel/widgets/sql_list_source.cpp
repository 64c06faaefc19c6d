/*
 * Serves list rows from SQL. SqlListSource counts its statement's rows once, at construction. It
 * then reads blocks by appending limit and offset to the same statement and values, and turns each
 * result row into cells with the row maker. ChainedListSource stacks several sources and maps a
 * window of whole-list rows onto each part in turn. Every read keeps the registry's shared result
 * aside while it runs, so a fetch leaves alone a result that a caller is walking.
 */
#include "corvel/widgets/sql_list_source.h"

#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"

#include <algorithm>

namespace corvel {

// With no count statement, sql is wrapped as a subquery and counted; a failed count leaves ok_
// false and count_ 0, so every later read returns nothing.
SqlListSource::SqlListSource(RegistryDb& db, QString sql, QString count, QVariantList values, RowMaker make)
    : db_(db), sql_(std::move(sql)), values_(std::move(values)), make_(std::move(make)) {
    if (count.isEmpty())
        count = QStringLiteral("select count(*) from (") + sql_ + QLatin1Char(')');
    const std::optional<qint64> records = db_.scalarInteger(count, values_);
    ok_ = records.has_value();
    count_ = int(records.value_or(0));
    if (!ok_)
        qCWarning(corvelDb) << "the rows of a list in" << db_.path()
                            << "could not be counted:" << db_.lastMessage();
}

std::vector<QStringList> SqlListSource::rows(int first, int count) {
    std::vector<QStringList> read;
    if (!ok_ || count <= 0)
        return read;
    const RegistryDb::ResultAside aside(db_);
    // The two extra values follow the statement's own in placeholder order, limit then offset:
    // first 100 and count 50 read with limit 50 offset 100.
    if (!db_.query(sql_ + QStringLiteral(" limit ? offset ?"),
                   values_ + QVariantList{qint64(count), qint64(first)}))
        return read;
    read.reserve(std::size_t(db_.recordCount()));
    for (db_.moveFirst(); !db_.atEnd(); db_.moveNext())
        read.push_back(make_(db_, first + int(read.size())));
    return read;
}

bool SqlListSource::forEachRow(int first, int count, const RowVisitor& visit) {
    if (!ok_)
        return false;
    const RegistryDb::ResultAside aside(db_);
    int row = first;
    bool going = true;
    const bool read = db_.streamQuery(sql_ + QStringLiteral(" limit ? offset ?"),
                                      values_ + QVariantList{qint64(count), qint64(first)},
                                      [&] { return going = visit(make_(db_, row++)); });
    if (!read)
        qCWarning(corvelDb) << "the rows of a list could not be read:" << db_.lastMessage();
    return read && going;
}

// The total is summed once here; count_ is not recomputed later.
ChainedListSource::ChainedListSource(std::vector<std::shared_ptr<ListRowSource>> parts)
    : parts_(std::move(parts)) {
    for (const auto& part : parts_)
        count_ += part->rowCount();
}

// Example with parts of 10 and 20 rows, first 8, count 5: the first part gives rows 8–9, then
// count is 3 and first is 0, so the second part gives rows 0–2. With first 15 the first part is
// skipped and first becomes 5.
bool ChainedListSource::overParts(int first, int count,
                                  const std::function<bool(ListRowSource&, int, int)>& take) {
    for (const auto& part : parts_) {
        const int size = part->rowCount();
        if (count > 0 && first < size) {
            const int taken = std::min(count, size - first);
            if (!take(*part, first, taken))
                return false;
            count -= taken;
            first = 0;
        } else {
            first = std::max(0, first - size);
        }
    }
    return true;
}

std::vector<QStringList> ChainedListSource::rows(int first, int count) {
    std::vector<QStringList> read;
    overParts(first, count, [&read](ListRowSource& part, int from, int taken) {
        std::vector<QStringList> some = part.rows(from, taken);
        // A part that ended early leaves blank rows, so the places of the later parts hold.
        some.resize(std::size_t(taken));
        read.insert(read.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
        return true;
    });
    return read;
}

bool ChainedListSource::forEachRow(int first, int count, const RowVisitor& visit) {
    return overParts(first, count, [&visit](ListRowSource& part, int from, int taken) {
        return part.forEachRow(from, taken, visit);
    });
}

} // namespace corvel
