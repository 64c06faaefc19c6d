#pragma once

#include <QString>
#include <optional>

namespace telmiro {

inline const QString kProductName = QStringLiteral("Telmiro增强版(信封打印系统) V 3.30");

QString untitledTitle();
QString fileTitle(const QString& path);

// The modified marker: a "*" at the end of the window title and the last pane of the second status bar.
struct MarkerChange {
    QString title;
    QString paneText;
};
// What RefreshModifiedMarker writes; nothing when the title already agrees with the flag.
std::optional<MarkerChange> markerChange(const QString& title, bool modified);

} // namespace telmiro
