#pragma once

#include <optional>
#include <utility>

namespace common {
class Prompter;
}

namespace corvel {

class RegistryDb;

// Tells the user that the last read of the registry failed, with the engine's reason and the database,
// so that what the window shows is never taken for the registry's whole content.
void showReadFailure(common::Prompter& prompter, const RegistryDb& db);

// The rows of a read; after a failed one the user is told, and gets none.
template <class Rows>
Rows rowsOrTell(std::optional<Rows> read, common::Prompter& prompter, const RegistryDb& db) {
    if (read)
        return std::move(*read);
    showReadFailure(prompter, db);
    return Rows();
}

} // namespace corvel
