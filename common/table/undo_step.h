#pragma once

#include "common/table/table_document.h"

#include <QByteArray>
#include <vector>

namespace common {

// Where a change can reach. Cells: the cells of range (clipped to the table before and after; a table
// that grows at its end, as a paste may make it, is shrunk back). The row kinds use range.row and
// range.rows, the column kinds range.column and range.columns. Whole: anything.
struct ChangeReach {
    enum class Kind { Whole, Cells, InsertRows, DeleteRows, InsertColumns, DeleteColumns };
    Kind kind = Kind::Whole;
    CellRange range;

    static ChangeReach whole() { return {}; }
    // No cells: the header counts and the merges.
    static ChangeReach headers() { return {Kind::Cells, {}}; }
    static ChangeReach cells(const CellRange& range) { return {Kind::Cells, range}; }
    static ChangeReach insertRows(int before, int count) { return {Kind::InsertRows, {before, 1, count, 1}}; }
    static ChangeReach deleteRows(int first, int count) { return {Kind::DeleteRows, {first, 1, count, 1}}; }
    static ChangeReach insertColumns(int before, int count) {
        return {Kind::InsertColumns, {1, before, 1, count}};
    }
    static ChangeReach deleteColumns(int first, int count) {
        return {Kind::DeleteColumns, {1, first, 1, count}};
    }
};

// One change of a document kept so that it can be taken back and made again, exactly (the same bytes).
// It holds what the change reached, not the whole document: typing into one cell of a large table keeps
// two cells, deleting rows keeps those rows, inserting rows keeps nothing but their place.
//     UndoStep step(doc, reach);   // before the change
//     ...change...
//     if (step.finish(doc)) history.push(std::move(step));
// A change that went beyond its reach is caught by finish() only for the counts of rows and columns; the
// callers declare a reach that holds what they touch.
class UndoStep {
public:
    UndoStep(const TableDocument& before, const ChangeReach& reach);
    // Takes the state after the change; false when the change changed nothing.
    bool finish(const TableDocument& after);
    void undo(TableDocument& document) const;
    void redo(TableDocument& document) const;
    // Memory held.
    qsizetype bytes() const;
    // Shares the whole image this step starts from with the one the step before ended in, when they are
    // the same (two whole-document commands in a row keep three images, not four).
    void shareWith(const UndoStep& previous);

private:
    // The parts of a document outside the cells a step keeps: counts, header counts and merges.
    struct Frame {
        int rows = 0;
        int columns = 0;
        int headerRows = 0;
        int headerColumns = 0;
        std::vector<CellRange> merges;
        bool operator==(const Frame&) const = default;
    };
    struct State {
        Frame frame;
        CellRange at;        // where block lies
        TableDocument block; // the reached cells, their rows' heights and columns' widths
        QByteArray image;    // Whole only
    };
    static State take(const TableDocument& document, const ChangeReach& reach);
    static bool sameCells(const TableDocument& a, const TableDocument& b);
    static void put(TableDocument& document, const State& state);
    // The structural change itself, forward or back.
    void restructure(TableDocument& document, bool forward) const;

    ChangeReach reach_;
    State before_;
    State after_;
};

} // namespace common
