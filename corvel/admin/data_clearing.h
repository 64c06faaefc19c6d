#pragma once

namespace common {
class Prompter;
}

namespace corvel {

class RegistryDb;

// Each asks first, empties its tables all together or not at all, and reports the outcome.
bool clearCurrentYear(RegistryDb& db, common::Prompter& prompter);
bool clearOutgoing(RegistryDb& db, common::Prompter& prompter);

} // namespace corvel
