#pragma once

#include <QString>
#include <Qt>
#include <optional>

namespace telmiro {

// The calculator works like an adding machine: each operator applies the one pressed before it to the
// running result and the number just entered; "=" leaves addition pending.
enum class Operator { Add = 1, Subtract, Multiply, Divide };

// The calculator's state, kept for the whole run, also while its window is closed.
struct CalculatorState {
    QString display = QStringLiteral("0");
    QString result;
    Operator pending = Operator::Add;
    bool entering = false; // a digit, "." or 读出 has started a new number
    QString memory;
    bool memoryStored = false;
    QString amountText;
};

enum class CalculatorKey {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DoubleZero,
    Point,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    SquareRoot,
    Clear,
    Backspace,
    MemoryStore,
    MemoryRecall,
    MemoryClear,
};

inline constexpr int kDisplayLimit = 20;
inline CalculatorKey digitKey(int digit) {
    return CalculatorKey(int(CalculatorKey::Digit0) + digit);
}

// Division by a number within 0.0000001 of zero is refused with a message; the key goes on after it.
enum class CalculatorOutcome { Done, DivisionByZero };

CalculatorOutcome press(CalculatorState& state, CalculatorKey key);

// Reopening the window shows the form's first texts; result, pending operator and memory stay.
void showInitialTexts(CalculatorState& state);

// 内存显示 while the memory holds a stored value.
QString memoryLabel(const CalculatorState& state);

// The keyboard: Backspace, Enter, "=" (also with Shift, as "+"), Esc, the digits, "-", "." and "/".
// The numeric keypad is not mapped.
std::optional<CalculatorKey> calculatorKeyFor(int key, Qt::KeyboardModifiers modifiers);

} // namespace telmiro
