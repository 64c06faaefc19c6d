#pragma once

#include "common/table/table_document.h"

#include <QString>
#include <vector>

namespace corvel_templates {

// What a box of a processing form holds; each kind has its own font, alignment and lines.
enum class BoxKind {
    Title,         // the sheet's title line, no lines
    Label,         // a field name, centred
    VerticalLabel, // a field name down a narrow column beside a large box
    Value,         // a one-line value
    Area,          // a value of several lines, written from the top left
    Note,          // small text beside the ruled part, right-aligned, no lines
};

// One box: its cell range (merged when larger than one cell), kind and printed text.
struct FormBox {
    int row;
    int column;
    int rows;
    int columns;
    BoxKind kind;
    QString text = {};
};

// An A4 portrait processing form: column widths and row heights in 0.1 mm, the boxes, and the rows
// from firstRuledRow to the last one ruled as a grid (merged boxes show as one box).
common::TableDocument processingForm(const std::vector<int>& columnWidths, const std::vector<int>& rowHeights,
                                     const std::vector<FormBox>& boxes, int firstRuledRow);

// The captions that differ between the 呈阅件 and 活动件 sheets, which share their boxes.
struct ReadingFormCaptions {
    QString title;
    QString subject; // beside the title box
    QString person;  // first hand-written field
    QString when;    // second hand-written field
    QString reason;  // beside the abstract
    QString outcome; // last box
};

// The 呈阅件/活动件 form: 编号 at (2,7), department (3,3), title (3,7), abstract (5,2), proposal (9,2),
// leader's instructions (16,2).
common::TableDocument readingForm(const ReadingFormCaptions& captions);

} // namespace corvel_templates
