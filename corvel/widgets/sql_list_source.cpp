#include "corvel/widgets/sql_list_source.h"

#include "corvel/db/registry_db.h"

#include <algorithm>

namespace corvel {

SqlListSource::SqlListSource(RegistryDb& db, QString sql, QString count, QVariantList values, RowMaker make)
    : db_(db), sql_(std::move(sql)), values_(std::move(values)), make_(std::move(make)) {
    if (count.isEmpty())
        count = QStringLiteral("select count(*) from (") + sql_ + QLatin1Char(')');
    const std::optional<qint64> records = db_.scalarInteger(count, values_);
    ok_ = records.has_value();
    count_ = int(records.value_or(0));
}

std::vector<QStringList> SqlListSource::rows(int first, int count) {
    std::vector<QStringList> read;
    if (!ok_ || count <= 0)
        return read;
    const RegistryDb::ResultAside aside(db_);
    db_.query(sql_ + QStringLiteral(" limit ? offset ?"),
              values_ + QVariantList{qint64(count), qint64(first)});
    read.reserve(std::size_t(db_.recordCount()));
    for (db_.moveFirst(); !db_.atEnd(); db_.moveNext())
        read.push_back(make_(db_, first + int(read.size())));
    return read;
}

ChainedListSource::ChainedListSource(std::vector<std::shared_ptr<ListRowSource>> parts)
    : parts_(std::move(parts)) {
    for (const auto& part : parts_)
        count_ += part->rowCount();
}

std::vector<QStringList> ChainedListSource::rows(int first, int count) {
    std::vector<QStringList> read;
    for (const auto& part : parts_) {
        const int size = part->rowCount();
        if (count > 0 && first < size) {
            const int taken = std::min(count, size - first);
            std::vector<QStringList> some = part->rows(first, taken);
            // A part that ended early leaves blank rows, so the places of the later parts hold.
            some.resize(std::size_t(taken));
            read.insert(read.end(), std::make_move_iterator(some.begin()),
                        std::make_move_iterator(some.end()));
            count -= taken;
            first = 0;
        } else {
            first = std::max(0, first - size);
        }
    }
    return read;
}

} // namespace corvel
