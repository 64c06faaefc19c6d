#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLayout;
class QWidget;

namespace corvel {

// A label that names its control for screen readers and mnemonics.
QLabel* labelFor(const QString& text, QWidget* buddy);

// Combo boxes get a 20-pixel selection field (plus the frame).
void setSelectionFieldHeight(QComboBox* combo);

// Selects the item equal to a stored value. A value that is not among the items is shown as a temporary
// item (removed at the next call), so a record is shown as stored and saved back unchanged unless the
// user picks another item. An empty value selects nothing.
void showStoredChoice(QComboBox* combo, const QString& value);

// A date box that may be empty ("no date"): the empty state is its minimum date, shown as blank.
void allowNoDate(QDateEdit* box);
// Shows the date, or an empty box for a null date.
void showOptionalDate(QDateEdit* box, const QDate& date);
// The date shown; null when the box is empty.
QDate optionalDate(const QDateEdit* box);

// Alt+letter for the named buttons under page (common::setAccessKey). Pages of one tab control may reuse a
// letter: only the shown page's keys act.
void setAccessKeys(QWidget* page, std::initializer_list<std::pair<const char16_t*, char>> keys);

// A list window: the conditions above, the list taking the room, and a row below of the summary (stretched)
// followed by the buttons.
void layOutListWindow(QWidget* window, QLayout* conditions, QWidget* list, QWidget* summary,
                      std::initializer_list<QWidget*> buttons);

// A widget with its object name, so tests and accessibility clients find it by the name users know.
template <typename W, typename... Args> W* named(const QString& objectName, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(objectName);
    return w;
}

} // namespace corvel
