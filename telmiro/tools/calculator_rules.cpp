/*
 * A key-by-key state machine for an adding-machine calculator: press() routes each key to number
 * entry, applying the pending operator, equals, clear, editing or memory, and changes the
 * CalculatorState in place. Numbers are kept as text and converted with numberOf and doubleText at
 * each operation. calculatorKeyFor maps keyboard keys onto the same calculator keys.
 */
#include "calculator_rules.h"

#include "common/text/chinese_numerals.h"
#include "common/text/number_text.h"

#include <cmath>

namespace telmiro {

namespace {

// A divisor this close to zero is refused.
constexpr double kZeroDivisor = 0.0000001;

// Digits, "00" and "." start a new number after an operator and grow it up to the display limit.
void enter(CalculatorState& s, const QString& piece) {
    // The first piece after an operator or equals replaces the shown number with "0" before it is
    // added.
    if (!s.entering) {
        s.display = QStringLiteral("0");
        s.entering = true;
    }
    if (s.display.size() >= kDisplayLimit)
        return;
    // A number has one point; a second would make the display a text that reads as 0.
    if (piece == QLatin1String(".") && s.display.contains(QLatin1Char('.')))
        return;
    const bool zero = s.display == QLatin1String("0");
    // "00" on a lone "0" adds nothing, so the display never reads "000".
    if (piece == QLatin1String("00")) {
        if (!zero)
            s.display = s.display.trimmed() + piece;
        return;
    }
    if (zero)
        s.display.clear();
    s.display = s.display.trimmed() + piece;
}

// Runs only once a new number has been entered, so pressing operators one after another just
// changes the pending one. Example: result "5", Subtract pending, display "3" gives "2" as both
// result and display.
CalculatorOutcome applyPending(CalculatorState& s) {
    if (!s.entering)
        return CalculatorOutcome::Done;
    const double r = common::numberOf(s.result);
    const double x = common::numberOf(s.display);
    double value = 0;
    switch (s.pending) {
    case Operator::Add:
        value = r + x;
        break;
    case Operator::Subtract:
        value = r - x;
        break;
    case Operator::Multiply:
        value = r * x;
        break;
    case Operator::Divide:
        // Refusal clears the display, amount and result like Clear, but keeps memory; the caller
        // still sets the next pending operator.
        if (std::abs(x) <= kZeroDivisor) {
            s.display = QStringLiteral("0");
            s.amountText.clear();
            s.result.clear();
            s.entering = false;
            return CalculatorOutcome::DivisionByZero;
        }
        value = r / x;
        break;
    }
    s.result = common::doubleText(value);
    s.entering = false;
    s.display = s.result;
    return CalculatorOutcome::Done;
}

CalculatorOutcome operate(CalculatorState& s, Operator op) {
    // The new operator becomes pending even after a refused division.
    const CalculatorOutcome outcome = applyPending(s);
    s.pending = op;
    return outcome;
}

// Pending goes back to Add, so the next number is added to this result. amountText is the result
// written as a simplified-style money amount.
CalculatorOutcome equals(CalculatorState& s) {
    const CalculatorOutcome outcome = applyPending(s);
    s.pending = Operator::Add;
    s.entering = false;
    s.display = s.result;
    s.amountText = common::moneyAmount(common::numberOf(s.display), common::NumeralStyle::Simplified);
    return outcome;
}

// Memory and its stored flag survive Clear.
void clear(CalculatorState& s) {
    s.display = QStringLiteral("0");
    s.amountText.clear();
    s.result.clear();
    s.entering = false;
    s.pending = Operator::Add;
}

} // namespace

CalculatorOutcome press(CalculatorState& s, CalculatorKey key) {
    switch (key) {
    case CalculatorKey::DoubleZero:
        enter(s, QStringLiteral("00"));
        break;
    case CalculatorKey::Point:
        enter(s, QStringLiteral("."));
        break;
    case CalculatorKey::Add:
        return operate(s, Operator::Add);
    case CalculatorKey::Subtract:
        return operate(s, Operator::Subtract);
    case CalculatorKey::Multiply:
        return operate(s, Operator::Multiply);
    case CalculatorKey::Divide:
        return operate(s, Operator::Divide);
    case CalculatorKey::Equals:
        return equals(s);
    case CalculatorKey::SquareRoot:
        // Replaces only the display; the result and the entering flag are left as they are.
        s.display = common::doubleText(std::sqrt(common::numberOf(s.display)));
        break;
    case CalculatorKey::Clear:
        clear(s);
        break;
    case CalculatorKey::Backspace:
        // Can leave the display empty.
        s.display = s.display.trimmed();
        s.display.chop(1);
        break;
    case CalculatorKey::MemoryStore:
        s.memory = s.display;
        s.memoryStored = true;
        break;
    case CalculatorKey::MemoryRecall:
        s.display = s.memory;
        // Marks entry as started, so the recalled value is the operand of the next operator
        // instead of being replaced.
        s.entering = true;
        break;
    case CalculatorKey::MemoryClear:
        s.memory.clear();
        s.memoryStored = false;
        break;
    default:
        // The remaining keys are digits; the digit is the key's offset from Digit0.
        enter(s, QString::number(int(key) - int(CalculatorKey::Digit0)));
        break;
    }
    return CalculatorOutcome::Done;
}

void showInitialTexts(CalculatorState& state) {
    state.display = QStringLiteral("0");
    state.amountText.clear();
}

QString memoryLabel(const CalculatorState& state) {
    return state.memoryStored ? QStringLiteral("存入数据") : QString();
}

std::optional<CalculatorKey> calculatorKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    // Keypad keys are ignored, except keypad Enter.
    if (modifiers.testFlag(Qt::KeypadModifier) && key != Qt::Key_Enter)
        return std::nullopt;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return digitKey(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace:
        return CalculatorKey::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal:
    // Shift with "=" gives Key_Plus on common layouts, so "+" acts as equals rather than addition.
    case Qt::Key_Plus:
        return CalculatorKey::Equals;
    case Qt::Key_Escape:
        return CalculatorKey::Clear;
    case Qt::Key_Minus:
        return CalculatorKey::Subtract;
    case Qt::Key_Period:
        return CalculatorKey::Point;
    case Qt::Key_Slash:
        return CalculatorKey::Divide;
    default:
        return std::nullopt;
    }
}

} // namespace telmiro
