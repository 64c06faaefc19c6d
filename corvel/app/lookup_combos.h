#pragma once

#include "corvel/core/app_state.h"

class QComboBox;
class QString;
class QWidget;

namespace corvel {

class RegistryDb;

// Adds the values of one lookup column as items, in the order the database returns them; false when
// the read failed.
[[nodiscard]] bool fillLookupCombo(QComboBox* combo, RegistryDb& db, const QString& sql,
                                   const QString& column);

// Fills the lookup combo boxes found below root by their names; false when a read failed.
[[nodiscard]] bool fillLookupCombos(QWidget* root, RegistryDb& db);

// Sets the selection-field height of those combo boxes.
void sizeLookupCombos(QWidget* root);

// Under "简单模板" only the 承办件 radio buttons stay usable and the query's 承办件 is checked.
void applyTemplateMode(QWidget* root, TemplateChoice templateChoice);

// A choice saved in the settings window, both ways: "简单模板" checks the 承办件 radio buttons of the form,
// the list and the query and disables the others; any other choice makes them all usable again.
void applyTemplateChoice(QWidget* root, TemplateChoice templateChoice);

} // namespace corvel
