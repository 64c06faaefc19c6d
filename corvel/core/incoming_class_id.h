#pragma once

namespace corvel {

// The three incoming classes, in the order the forms list them.
enum class IncomingClassId { Handling, Reading, Activity };

} // namespace corvel
