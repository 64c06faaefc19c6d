/*
 * Sets up widgets the way this program's windows use them. The combo and date helpers let a stored
 * value go out to a control and come back unchanged. A combo gets a marked temporary item for a
 * value outside its list. A date box reserves one date as its empty state, and the show and read
 * functions map that date to and from a null QDate.
 */
#include "corvel/widgets/widget_helpers.h"

#include "common/platform/access_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    // Qt names a list or table by its accessible name only, not by its buddy label.
    if (qobject_cast<QAbstractItemView*>(buddy))
        buddy->setAccessibleName(QString(text).remove(u'&'));
    return label;
}

void setAccessKeys(QWidget* page, std::initializer_list<std::pair<const char16_t*, char>> keys) {
    for (const auto& [name, letter] : keys) {
        // findChild searches every descendant of page and returns the first button with that
        // object name.
        auto* button = page->findChild<QPushButton*>(QString::fromUtf16(name));
        Q_ASSERT(button);
        common::setAccessKey(button, letter);
    }
}

void setSelectionFieldHeight(QComboBox* combo) {
    // 20 pixels for the selection field plus 4 for the frame.
    combo->setFixedHeight(20 + 4);
}

namespace {

// Marks the item that shows a stored value missing from the list.
constexpr int kTemporaryRole = Qt::UserRole + 1;
// Set as the box's minimum, so the special value text shows it blank; optionalDate turns it back
// into a null QDate.
const QDate kNoDate(1752, 9, 14);

} // namespace

void showStoredChoice(QComboBox* combo, const QString& value) {
    // Walks backwards, so removing an item does not shift the indexes still to be visited.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i, kTemporaryRole).toBool())
            combo->removeItem(i);
    if (value.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    int at = combo->findText(value, Qt::MatchExactly);
    // A missing value is appended and marked in kTemporaryRole, which is how the next call finds
    // and removes it.
    if (at < 0) {
        at = combo->count();
        combo->addItem(value);
        combo->setItemData(at, true, kTemporaryRole);
    }
    combo->setCurrentIndex(at);
}

void allowNoDate(QDateEdit* box) {
    box->setMinimumDate(kNoDate);
    // A single space rather than an empty text, because an empty special value text switches the
    // special value display off.
    box->setSpecialValueText(QStringLiteral(" "));
}

void showOptionalDate(QDateEdit* box, const QDate& date) {
    box->setDate(date.isValid() ? date : kNoDate);
}

QDate optionalDate(const QDateEdit* box) {
    return box->date() == kNoDate ? QDate() : box->date();
}

void layOutListWindow(QWidget* window, QLayout* conditions, QWidget* list, QWidget* summary,
                      std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    // Stretch 1 lets the summary take the spare width and pushes the buttons to the right; the
    // list's stretch 1 below takes the spare height.
    row->addWidget(summary, 1);
    for (QWidget* b : buttons)
        row->addWidget(b);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(conditions);
    layout->addWidget(list, 1);
    layout->addLayout(row);
}

} // namespace corvel
