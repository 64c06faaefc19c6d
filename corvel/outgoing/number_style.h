#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace corvel {

class RegistryDb;

// The number styles offered under 编辑框字号1, in the order the database returns them; nullopt when the
// read failed.
std::optional<QStringList> numberStyles(RegistryDb& db);

// The part of a style that every number of the series shares: the text without spaces up to and
// including its last "〕"; empty when it has none.
QString numberStylePrefix(const QString& style);

// The next number of a style: its prefix, then the count of stored numbers containing the prefix plus
// one, then "号". The count is not the highest serial: a gap in the series is not filled.
QString nextStyledNumber(RegistryDb& db, const QString& style);

} // namespace corvel
