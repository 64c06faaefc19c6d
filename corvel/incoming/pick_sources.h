#pragma once

#include "corvel/incoming/numbering.h"

#include <QStringList>
#include <optional>

namespace corvel {

class RegistryDb;

// What the pick lists under the form's edit boxes offer, in the order the database returns it; nullopt
// when the read failed.
std::optional<QStringList> senderUnits(RegistryDb& db);
std::optional<QStringList> departments(RegistryDb& db);
std::optional<QStringList> handlingDocNumbers(RegistryDb& db);
// The document numbers the class holds from senders whose text contains the given one.
std::optional<QStringList> docNumbersFromSender(RegistryDb& db, IncomingClassId id, const QString& sender);
std::optional<QStringList> docNumbersFromSender(RegistryDb& db, const QString& table, const QString& sender);

} // namespace corvel
