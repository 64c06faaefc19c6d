#pragma once

namespace common {

// Points fontconfig at the alias file shipped beside the running program, so the Chinese office
// faces that templates name resolve to installed fonts. Call before the application object exists.
void useShippedFontAliases();

} // namespace common
