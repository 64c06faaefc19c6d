#include "corvel/db/database_password.h"

#include <QSettings>

namespace corvel {

QString databasePassword() {
    const QSettings settings(QStringLiteral("Corvel"), QStringLiteral("corvel"));
    return settings.value(QStringLiteral("database/password"), QStringLiteral("ce318ab口令-7062kqv"))
        .toString();
}

} // namespace corvel
