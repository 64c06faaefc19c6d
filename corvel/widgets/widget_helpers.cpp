#include "widget_helpers.h"

#include <QComboBox>
#include <QLabel>

namespace corvel {

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

void setSelectionFieldHeight(QComboBox* combo) {
    combo->setFixedHeight(20 + 4);
}

} // namespace corvel
