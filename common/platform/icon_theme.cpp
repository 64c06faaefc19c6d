#include "icon_theme.h"

#include <QIcon>
#include <QStandardPaths>

namespace common {

void useShippedIconTheme() {
    const QString shipped = QStringLiteral("breeze");
    // Platforms without a desktop theme (offscreen, a bare X session) search no shared folder and name
    // no theme, and then the fallback is never asked.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths << folder;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(shipped);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(shipped);
}

} // namespace common
