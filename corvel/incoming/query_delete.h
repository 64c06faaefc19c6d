#pragma once

#include "corvel/core/app_state.h"
#include "corvel/widgets/recycle_bin.h"

#include <QString>

namespace corvel {

class RegistryDb;

// Deletes the current-year document stored under number from the table of its class and raises that
// class's start number by one, so the next number stays what it was. One transaction: both happen or
// neither, and the row goes to the recycle bin with the reason; its electronic documents follow it into
// the bin folder once the transaction stands. False when the document is no longer stored or the
// database refused; state's start number follows the stored one on success.
bool deleteIncomingDocument(RegistryDb& db, AppState& state, const QString& number, const Deletion& deletion);

} // namespace corvel
