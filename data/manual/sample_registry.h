#pragma once

#include <QDate>
#include <QString>

namespace common {
class Prompter;
}

namespace corvel {
class RegistryDb;
}

namespace manual_pictures {

// Registers a few dozen incoming documents of every class and a dozen outgoing ones through the
// registry's own numbering and store, received on the days before today. False, with the reason in
// error, when the registry refused one.
bool fillSampleRegistry(corvel::RegistryDb& db, common::Prompter& prompter, const QDate& today,
                        QString& error);

} // namespace manual_pictures
