#pragma once

#include "corvel/outgoing/outgoing_record.h"

#include <optional>

namespace corvel {

class RegistryDb;

// Outgoing documents are told apart by the row id of 制发文件: several may share a number and title.

// Inserts a new document; its row id, or nullopt when the statement failed (a 印刷份数 that is not a
// whole number among others).
std::optional<qint64> insertOutgoing(RegistryDb& db, const OutgoingRecord& record);

// Rewrites the one document with this row id. False when it failed or the document is gone.
bool modifyOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& record);

// Removes the one document with this row id. False when it failed or the document is gone.
bool deleteOutgoing(RegistryDb& db, qint64 id);

} // namespace corvel
