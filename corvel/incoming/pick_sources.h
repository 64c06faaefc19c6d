#pragma once

#include "corvel/incoming/numbering.h"

#include <QStringList>

namespace corvel {

class RegistryDb;

// What the pick lists under the form's edit boxes offer, in the order the database returns it.
QStringList senderUnits(RegistryDb& db);
QStringList departments(RegistryDb& db);
QStringList handlingDocNumbers(RegistryDb& db);
// The document numbers the class holds from senders whose text contains the given one.
QStringList docNumbersFromSender(RegistryDb& db, IncomingClassId id, const QString& sender);
QStringList docNumbersFromSender(RegistryDb& db, const QString& table, const QString& sender);

} // namespace corvel
