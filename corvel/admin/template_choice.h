#pragma once

#include "corvel/core/app_state.h"

namespace corvel {

class RegistryDb;

// Stores the choice of processing-sheet templates and reloads the base information into the state.
// False, with the reason logged, when it could not be stored.
bool saveTemplateChoice(RegistryDb& db, AppState& state, TemplateChoice choice);

} // namespace corvel
