#pragma once

namespace common {

// Pictures named by the freedesktop icon naming come from the desktop's theme, and from Breeze (shipped
// with the programs) where that theme lacks a name, so buttons look the same on every desktop.
void useShippedIconTheme();

} // namespace common
