/*
 * Gives each push button that has no mnemonic or shortcut an Alt+letter key drawn from its text,
 * avoiding letters the window already answers. takenLetters collects the letters of buttons,
 * labels, group boxes, tabs, the menu bar, actions and shortcuts, each with the stack pages it
 * sits on. giveAccessKeys then takes, for each remaining button, the first character whose initial
 * is free. A Latin letter is its own initial, and a Han character gets one by ICU pinyin collation
 * against fixed boundary characters. installAccessKeys installs one application-wide filter that
 * runs this whenever a window is shown.
 */
#include "common/platform/access_keys.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <vector>

namespace common {

namespace {

// The first character of each initial in pinyin order: a Han character sorts at or after the boundary of
// its initial (there are no syllables starting with I, U or V).
constexpr char16_t kBoundaries[] = u"阿八嚓哒妸发旮哈讥咔垃妈拏噢妑七呥仨他穵夕丫帀";
constexpr char kInitials[] = "ABCDEFGHJKLMNOPQRSTWXYZ";
// Both arrays include their terminating null. initialOf's loop stops one short of the end so that
// terminator is never compared.
static_assert(std::size(kBoundaries) == std::size(kInitials));

// Built on first use only. If ICU cannot create the pinyin collator, this returns null and Han
// characters get no initial.
const icu::Collator* pinyinOrder() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale("zh", nullptr, nullptr, "collation=pinyin"), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return collator.get();
}

// Returns 0 for ASCII non-letters, for characters outside the Han script, and for Han characters
// sorting before the first boundary. The loop keeps the last boundary the character does not sort
// below. Since the boundaries ascend, a character sorting between the second and third boundaries
// gets 'B'.
char initialOf(QChar c) {
    if (c.unicode() < 0x80 && c.isLetter())
        return char(c.toUpper().toLatin1());
    const icu::Collator* order = pinyinOrder();
    if (!order || c.script() != QChar::Script_Han)
        return 0;
    const icu::UnicodeString han(char16_t(c.unicode()));
    char initial = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (size_t i = 0; i + 1 < std::size(kBoundaries); ++i)
        if (order->compare(han, icu::UnicodeString(kBoundaries[i]), status) != UCOL_LESS)
            initial = kInitials[i];
    return initial;
}

// Only a single chord of exactly Alt plus A–Z counts. Alt+Shift+A or Ctrl+A give 0.
char altLetterOf(const QKeySequence& key) {
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::AltModifier)
        return 0;
    const Qt::Key k = key[0].key();
    return k >= Qt::Key_A && k <= Qt::Key_Z ? char('A' + (k - Qt::Key_A)) : 0;
}

char mnemonicOf(const QString& text) {
    return altLetterOf(QKeySequence::mnemonic(text));
}

// The pages of tab controls and other stacks a widget sits on: widgets on different pages of one stack
// are never shown together, so they may answer the same letter.
using Pages = std::vector<std::pair<const QStackedWidget*, int>>;

// Walks from the widget up to the window, recording each stack and the page index the walk passed
// through. The window must be an ancestor of the widget.
Pages pagesOf(const QWidget* widget, const QWidget* window) {
    Pages pages;
    for (const QWidget* w = widget; w != window; w = w->parentWidget())
        if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            pages.emplace_back(stack, stack->indexOf(w));
    return pages;
}

// Two places are never shown together only when they sit on different pages of the same stack.
// Empty page lists, as actions and shortcuts have, never exempt a letter.
bool neverTogether(const Pages& a, const Pages& b) {
    for (const auto& [stack, page] : a)
        for (const auto& [other, otherPage] : b)
            if (stack == other && page != otherPage)
                return true;
    return false;
}

// An Alt letter the window answers and where.
struct Taken {
    char letter;
    Pages pages;
};

// Mnemonics of buttons, labels, group boxes, tabs and the menu bar, and keys of buttons, actions and
// shortcuts (an action's or a shortcut's anywhere in the window).
std::vector<Taken> takenLetters(QWidget* window) {
    std::vector<Taken> taken;
    // Letters added with a null place get empty pages, so action and shortcut letters block them
    // for every button.
    const auto add = [&taken, window](char letter, const QWidget* where) {
        if (letter)
            taken.push_back({letter, where ? pagesOf(where, window) : Pages{}});
    };
    for (const QAction* action : window->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            add(altLetterOf(key), nullptr);
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        for (const QKeySequence& key : shortcut->keys())
            add(altLetterOf(key), nullptr);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Skips widgets that belong to child windows; those get their own pass when they are
        // shown.
        if (w->window() != window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(mnemonicOf(button->text()), w);
            add(altLetterOf(button->shortcut()), w);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            add(mnemonicOf(label->text()), w);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            add(mnemonicOf(box->title()), w);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(mnemonicOf(tabs->tabText(i)), w);
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (const QAction* action : bar->actions())
                add(mnemonicOf(action->text()), w);
        }
    }
    return taken;
}

class AccessKeysOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Returns false so the Show event still reaches its widget. Popups and tooltips are left
        // without keys.
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && widget->windowType() != Qt::Popup &&
                widget->windowType() != Qt::ToolTip)
                giveAccessKeys(widget);
        }
        return false;
    }
};

} // namespace

void setAccessKey(QPushButton* button, char letter) {
    // letter must be 'A'..'Z', because the key is computed by offset from Qt::Key_A.
    const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A')));
    button->setShortcut(key);
    // Sets the tooltip only when it is empty, showing the key in native text such as Alt+B.
    if (button->toolTip().isEmpty())
        button->setToolTip(key.toString(QKeySequence::NativeText));
}

void giveAccessKeys(QWidget* window) {
    std::vector<Taken> taken = takenLetters(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Buttons that already have a mnemonic or shortcut keep it; takenLetters has already
        // counted their letters.
        if (button->window() != window || mnemonicOf(button->text()) || !button->shortcut().isEmpty())
            continue;
        const Pages pages = pagesOf(button, window);
        const auto isFree = [&](char letter) {
            return std::none_of(taken.begin(), taken.end(), [&](const Taken& t) {
                return t.letter == letter && !neverTogether(t.pages, pages);
            });
        };
        // Characters are tried in text order, and the first free initial wins. A button with none
        // gets no key. Each letter given is added to taken so later buttons avoid it.
        for (const QChar c : button->text()) {
            const char letter = initialOf(c);
            if (letter && isFree(letter)) {
                setAccessKey(button, letter);
                taken.push_back({letter, pages});
                break;
            }
        }
    }
}

void installAccessKeys() {
    // The static initializer runs once, so repeated calls install only one filter, owned by qApp.
    static const bool installed = [] {
        qApp->installEventFilter(new AccessKeysOnShow(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace common
