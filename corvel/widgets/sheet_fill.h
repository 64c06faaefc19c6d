#pragma once

#include "corvel/core/app_state.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace common {
class Prompter;
class ProgramDir;
class TableDocument;
} // namespace common

namespace corvel {

// Filling a processing sheet: a template of the mb folder, read afresh, gets a record's values in fixed
// cells and is printed or previewed. The incoming sheets and the outgoing note share this.

// A font set on one sheet cell; size in 0.1 mm.
struct SheetFont {
    QString name;
    int size = 0;
    bool operator==(const SheetFont&) const = default;
};

// The fonts of table 设置 as sheets use them: 字号 + 40 tenths of a millimetre.
SheetFont sheetTitleFont(const SheetFonts& fonts);
SheetFont sheetBodyFont(const SheetFonts& fonts);

// One cell written: its font first when one is given (else the template's stays), then the text.
struct CellWrite {
    int row;
    int column;
    QString text;
    std::optional<SheetFont> font = std::nullopt;
    bool operator==(const CellWrite&) const = default;
};
using SheetFill = std::vector<CellWrite>;

// Writes the cells in order and commits them.
void applySheetFill(common::TableDocument& sheet, const SheetFill& fill);

// Values in the large boxes of a sheet start with four spaces.
QString indented(const QString& text);

// A template of the program's mb folder; nullopt when it is missing or damaged.
std::optional<common::TableDocument> readSheetTemplate(const common::ProgramDir& dir,
                                                       const QString& fileName);

enum class SheetPrintMode { Preview, Direct };

// Shows the sheet's print preview, or prints it with the document's settings without asking. The job
// carries jobName; the cells' lines are drawn in lineColor. False when a direct print failed.
bool outputSheet(common::Prompter& prompter, const common::TableDocument& sheet, SheetPrintMode mode,
                 const QString& jobName, const QColor& lineColor);
// Prints the sheet after the print dialog; false when cancelled or failed.
bool printSheetAsking(common::Prompter& prompter, const common::TableDocument& sheet, const QString& jobName,
                      const QColor& lineColor);

} // namespace corvel
