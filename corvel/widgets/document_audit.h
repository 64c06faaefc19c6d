#pragma once

#include <QString>
#include <QVariantMap>

namespace corvel {

class RegistryDb;

// Audit entries of a change to a stored document, inside the change's transaction: one under action for
// the fields that changed (none for a plain modification that changed only the electronic documents),
// and the electronic documents of attachmentColumn added and removed as entries of their own.
bool appendDocumentChange(RegistryDb& db, const QString& action, const QString& table, const QString& key,
                          QVariantMap before, QVariantMap after, const QString& attachmentColumn);

} // namespace corvel
