#pragma once

#include "common/platform/prompter.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/incoming_classes.h"

#include <QString>

namespace corvel {

// Prefix, year and the class's row count plus its start number, padded to four digits. Counts the
// rows with count(*) and writes nothing. A sequence beyond four digits is kept and announced.
QString nextIncomingNumber(RegistryDb& db, IncomingClassId id, const QString& year,
                           const QString& startNumber, common::Prompter& prompter);

// Whether the number is still unused in the table of its class; says so when it is taken.
bool isNumberFree(RegistryDb& db, const QString& number, common::Prompter& prompter);

} // namespace corvel
