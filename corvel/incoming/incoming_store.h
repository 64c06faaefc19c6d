#pragma once

#include "corvel/incoming/numbering.h"
#include "corvel/widgets/incoming_record.h"

namespace corvel {

class RegistryDb;

enum class StoreResult {
    Saved,
    Duplicate,    // the number is in use: another workstation was quicker
    CopyFailed,   // a move to another class could not copy the record
    DeleteFailed, // … or could not remove it from its old class
    Failed,
    OutcomeUnknown, // the connection was lost with the commit sent, and the server could not be asked since
};

// Inserts a new document into the table of its class. record.number is stored as given.
StoreResult insertIncoming(RegistryDb& db, IncomingClassId id, const IncomingRecord& record);

// Inserts a new document under the next free number of its class, decided inside the transaction that
// stores it, so that no other workstation can take that number in between; record.number becomes the
// number stored (it differs from the one proposed when another workstation was quicker).
StoreResult registerIncoming(RegistryDb& db, const NumberBasis& basis, IncomingRecord& record);

// Rewrites the document stored under loadedNumber with record, moving it from the class of that number
// to target first when they differ. One transaction: on any failure nothing has changed. A document
// that is no longer stored fails instead of changing nothing.
StoreResult modifyIncoming(RegistryDb& db, const QString& loadedNumber, IncomingClassId target,
                           const IncomingRecord& record);

} // namespace corvel
