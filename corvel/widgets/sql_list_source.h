#pragma once

#include "corvel/widgets/list_grid.h"

#include <QVariantList>
#include <functional>

namespace corvel {

class RegistryDb;

// The rows of one statement for a list, read a block at a time with limit and offset after counting them.
// Reads keep the registry's shared result aside, so a list may fetch rows at any moment.
class SqlListSource : public ListRowSource {
public:
    // The cells of the current row of the result; row is the 0-based place in the whole list.
    using RowMaker = std::function<QStringList(const RegistryDb& db, int row)>;
    // count: the statement that counts the rows of sql with the same values (an index answers it where
    // counting the rows of sql itself would read them all); empty: count sql's rows.
    SqlListSource(RegistryDb& db, QString sql, QString count, QVariantList values, RowMaker make);

    // False when the statement failed: the list then shows no rows.
    bool ok() const { return ok_; }
    int rowCount() const override { return count_; }
    std::vector<QStringList> rows(int first, int count) override;
    bool forEachRow(int first, int count, const RowVisitor& visit) override;

private:
    RegistryDb& db_;
    QString sql_;
    QVariantList values_;
    RowMaker make_;
    int count_ = 0;
    bool ok_ = false;
};

} // namespace corvel

namespace corvel {

// Several sources shown one after the other.
class ChainedListSource : public ListRowSource {
public:
    explicit ChainedListSource(std::vector<std::shared_ptr<ListRowSource>> parts);
    int rowCount() const override { return count_; }
    std::vector<QStringList> rows(int first, int count) override;
    bool forEachRow(int first, int count, const RowVisitor& visit) override;

private:
    // Hands each part its share of the rows first … first + count - 1 until take returns false.
    bool overParts(int first, int count,
                   const std::function<bool(ListRowSource& part, int first, int count)>& take);
    std::vector<std::shared_ptr<ListRowSource>> parts_;
    int count_ = 0;
};

} // namespace corvel
