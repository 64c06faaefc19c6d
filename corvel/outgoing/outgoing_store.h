#pragma once

#include "common/platform/prompter.h"
#include "corvel/outgoing/outgoing_record.h"
#include "corvel/widgets/recycle_bin.h"

#include <optional>

namespace corvel {

class RegistryDb;

// Outgoing documents are told apart by 记录号, the key of 制发文件 that is never reused: several may share
// a number and title. A change also names the number and title the list showed, so a list that is out
// of date (the document modified or deleted elsewhere) matches nothing and changes nothing.

enum class OutgoingChange { Done, Stale, Failed };

// Inserts a new document; its key, or nullopt when the statement failed (a 印刷份数 that is not a
// whole number among others).
std::optional<qint64> insertOutgoing(RegistryDb& db, const OutgoingRecord& record);

// Rewrites the one document with this key as the list showed it.
OutgoingChange modifyOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& shown,
                              const OutgoingRecord& record);

// Removes the one document with this key as the list showed it. The row goes to the recycle bin with the
// reason; its electronic documents follow into the bin folder.
OutgoingChange deleteOutgoing(RegistryDb& db, qint64 id, const OutgoingRecord& shown,
                              const Deletion& deletion);

// True when done; otherwise tells the user why not (failureText when the statement failed).
bool toldOutgoingChange(common::Prompter& prompter, OutgoingChange outcome, const QString& failureText);

} // namespace corvel
