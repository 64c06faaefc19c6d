#pragma once

#include "corvel/outgoing/outgoing_query.h"

#include <vector>

namespace corvel {

class ListGrid;
class RegistryDb;

// The outgoing list 高级表格发文 with the key of each row's document kept in a cell beyond the shown
// columns, so that modifying and deleting reach the one document the clerk chose. A query's rows are
// read as they come into view.
class OutgoingList {
public:
    explicit OutgoingList(ListGrid& grid);

    ListGrid& grid() const { return grid_; }
    int rowCount() const;
    // The current data row (1-based), 0 when there is none.
    int currentRow() const;

    void clear();
    // False when the documents could not be counted.
    [[nodiscard]] bool show(RegistryDb& db, const OutgoingConditions& conditions);
    void append(qint64 id, const OutgoingRecord& record);
    // Rewrites the row of the document with this id, if the list shows it.
    void rewrite(qint64 id, const OutgoingRecord& record);

    qint64 idOf(int row) const;
    OutgoingRecord recordOf(int row) const;

private:
    ListGrid& grid_;
};

} // namespace corvel
