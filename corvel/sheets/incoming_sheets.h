#pragma once

#include "corvel/widgets/incoming_classes.h"
#include "corvel/widgets/incoming_record.h"
#include "corvel/widgets/sheet_fill.h"

#include <optional>

namespace corvel {

// The processing sheets of incoming documents and the cells each one fills.
enum class IncomingSheet { Simple, Handling, Reading, Activity };

struct IncomingSheetTemplate {
    QString fileName; // in the mb folder
    QString title;    // written after the unit name into cell (1,1)
};

const IncomingSheetTemplate& incomingSheetTemplate(IncomingSheet sheet);

// The sheet of a class: 简单模板 has one sheet for every class, 增强模板 one per class; nullopt for any
// other choice.
std::optional<IncomingSheet> incomingSheetFor(TemplateChoice templateChoice, IncomingClassId id);

// The cells of a printed sheet, its title cell (1,1) first.
SheetFill printedSheetFill(IncomingSheet sheet, const IncomingRecord& record, const SheetFonts& fonts,
                           const QString& unitName);
// The cells of a sheet redrawn in the lookup window: the simple sheet shows the leader's instructions,
// departments and outcome instead of the abstract, the 呈阅件 and 活动件 sheets add the instructions.
SheetFill foundSheetFill(IncomingSheet sheet, const IncomingRecord& record, const SheetFonts& fonts,
                         const QString& unitName);

} // namespace corvel
