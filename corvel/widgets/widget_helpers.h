#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace corvel {

// A label that names its control for screen readers and mnemonics.
QLabel* labelFor(const QString& text, QWidget* buddy);

// Combo boxes get a 20-pixel selection field (plus the frame).
void setSelectionFieldHeight(QComboBox* combo);

// A widget with its object name, so tests and accessibility clients find it by the name users know.
template <typename W, typename... Args> W* named(const QString& objectName, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(objectName);
    return w;
}

} // namespace corvel
