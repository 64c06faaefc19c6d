#pragma once

#include <QList>
#include <QString>

namespace telmiro {

inline const QString kNoteTitle = QStringLiteral("注意");

// The help menu's feature notes: menu item and text, in menu order.
struct FeatureNote {
    QString item;
    QString text;
};
const QList<FeatureNote>& featureNotes();

} // namespace telmiro
