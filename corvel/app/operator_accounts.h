#pragma once

#include "common/platform/prompter.h"

#include <QString>
#include <optional>
#include <vector>

namespace corvel {

class RegistryDb;

struct OperatorRow {
    QString name;
    QString department;
    QString rights;
};

// All operators ordered by name; nullopt when the read failed.
std::optional<std::vector<OperatorRow>> listOperators(RegistryDb& db);

// Adds an operator after the checks for empty and duplicate names; true when saved.
bool addOperator(RegistryDb& db, common::Prompter& prompter, const QString& typedName,
                 const QString& password, const QString& department, const QString& rights);

// Deletes the selected operator after confirmation; never the only operator, nor the last administrator.
bool deleteOperator(RegistryDb& db, common::Prompter& prompter, const std::optional<QString>& selected);

} // namespace corvel
