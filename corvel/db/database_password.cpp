/*
 * Keeps the registry database password in the per-user settings of Corvel/corvel under one key. It
 * falls back to the delivered password while that key is unset.
 */
#include "corvel/db/database_password.h"

#include <QFile>
#include <QSettings>

namespace corvel {

namespace {
const QString kKey = QStringLiteral("database/password");
} // namespace

QString deliveredDatabasePassword() {
    return QStringLiteral("ce318ab口令-7062kqv");
}

QString databasePassword() {
    const QSettings settings(QStringLiteral("Corvel"), QStringLiteral("corvel"));
    return settings.value(kKey, deliveredDatabasePassword()).toString();
}

bool setDatabasePassword(const QString& password) {
    QSettings settings(QStringLiteral("Corvel"), QStringLiteral("corvel"));
    settings.setValue(kKey, password);
    settings.sync();
    // True only when the write succeeded and the settings file's permissions were narrowed to its
    // owner.
    return settings.status() == QSettings::NoError &&
           QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace corvel
