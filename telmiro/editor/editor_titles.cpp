/*
 * Builds the main window's titles, the product name followed by the file in brackets, and works
 * out how the "*" modified marker must change so the title agrees with the modified flag.
 */
#include "editor_titles.h"

namespace telmiro {

QString untitledTitle() {
    return kProductName + QStringLiteral(" - [未标题]");
}

QString fileTitle(const QString& path) {
    return kProductName + QStringLiteral(" - [") + path + QLatin1Char(']');
}

std::optional<MarkerChange> markerChange(const QString& title, bool modified) {
    const bool marked = title.endsWith(QLatin1Char('*'));
    if (modified && !marked)
        return MarkerChange{title + QLatin1Char('*'), QStringLiteral("已修改")};
    if (!modified && marked)
        return MarkerChange{title.chopped(1), QStringLiteral("未修改")};
    return std::nullopt;
}

} // namespace telmiro
