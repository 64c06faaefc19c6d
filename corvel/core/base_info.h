#pragma once

#include "corvel/core/app_state.h"

namespace corvel {

class RegistryDb;

// Unit name, year, the three start numbers, template choice and year flag from 基础信息. With no row
// the fields keep their values.
void loadBaseInfo(RegistryDb& db, AppState& state);

// Title, body and number settings from 设置; an item without a row inherits the values read before it.
void loadSheetFonts(RegistryDb& db, AppState& state);

} // namespace corvel
