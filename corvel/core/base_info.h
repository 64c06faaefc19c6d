#pragma once

#include "corvel/core/app_state.h"

namespace corvel {

class RegistryDb;

// Unit name, year, the three start numbers, template choice and year flag from 基础信息. With no row
// the fields keep their values. False when the read failed (the fields keep their values too).
[[nodiscard]] bool loadBaseInfo(RegistryDb& db, AppState& state);

// Title, body and number settings from 设置; an item without a row inherits the values read before it.
// False when a read failed.
[[nodiscard]] bool loadSheetFonts(RegistryDb& db, AppState& state);

} // namespace corvel
