#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace common {
class Prompter;
}

namespace corvel {

class RegistryDb;

// An item of the lookup-list editor and the table and field it edits.
struct LookupCategory {
    QString item;
    QString table;
    QString field;
};

// The categories in the editor's order.
const std::vector<LookupCategory>& lookupCategories();

// The category's entries in stored order; nullopt when the read failed.
std::optional<QStringList> fillLookupList(RegistryDb& db, const LookupCategory& category);

// Each reports its outcome to the user and returns true when the list changed.
bool addLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                    const QString& typed);
bool modifyLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                       const std::optional<QString>& selected, const QString& typed);
bool deleteLookupEntry(RegistryDb& db, common::Prompter& prompter, const LookupCategory& category,
                       const std::optional<QString>& selected);

} // namespace corvel
