/*
 * Quotes a name as an SQL identifier and doubles inner quotes, so a"b gives "a""b".
 */
#include "common/text/sql_identifier.h"

namespace common {

QString quotedIdentifier(const QString& name) {
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace common
