#pragma once

#include "common/platform/prompter.h"

#include <QString>
#include <optional>

namespace corvel {

// A message of the sheet printing.
struct SheetNotice {
    QString text;
    QString title;
    common::MessageIcon icon;
    bool operator==(const SheetNotice&) const = default;
};

void showNotice(common::Prompter& prompter, const SheetNotice& notice);

// Nothing is printed while the form modifies a record or when the list shows nothing.
std::optional<SheetNotice> sheetPrintRefusal(bool formModifying, int listRows);
// The template choice names no kind of sheet.
SheetNotice noSuchTemplate();
// A template file that cannot be read.
SheetNotice unreadableTemplate();
// A sheet that could not be printed.
SheetNotice printFailed();

} // namespace corvel
