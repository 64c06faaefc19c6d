#pragma once

#include "common/table/table_document.h"

#include <QList>
#include <QString>

namespace telmiro_library {

// What a box of a pre-printed form is: printed on the form (a caption, the title, a note) or a box the
// office fills in, which carries the overlay mark colour.
enum class Box {
    Title,   // the form's name, large and bold, no lines
    Caption, // a printed field name in a ruled box
    Field,   // a ruled box filled in, text from the left
    Amount,  // a ruled box filled in with a number, text from the right
    Note,    // small printed text without lines
    Space,   // nothing
};

struct FormCell {
    double width; // millimetres
    Box kind;
    QString text = {};
};

struct FormRow {
    double height; // millimetres
    QList<FormCell> cells;
};

// A form laid out at its real size: each row's cells side by side from the left edge. Where rows split
// differently the table gets the union of their column edges and the cells are merged over them. Boxes
// filled in get the mark colour as their back colour. Paper A4, turned when the form is wider than A4,
// margins 0: the form's top-left corner is the sheet's.
common::TableDocument layoutForm(const QList<FormRow>& rows, QRgb mark);

} // namespace telmiro_library
