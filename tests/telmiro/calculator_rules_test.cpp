/*
 * Tests the calculator rules by feeding key sequences into a CalculatorState and checking the
 * display, the amount text, the memory label and the pending operator it ends with. Keys are
 * written as blank-separated tokens, and keyOf turns each one into a CalculatorKey, so one test
 * string covers a whole run of presses. pressAll also counts the presses whose outcome is
 * DivisionByZero, so the refusal tests can tell on which key the refusal is reported. A final test
 * checks how keyboard keys, with and without the keypad modifier, map to calculator keys.
 */
#include "telmiro/tools/calculator_rules.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

using namespace telmiro;

namespace {

// Turns one token of a test sequence into a key: symbols and the memory names come from the table,
// and every other token is taken as a digit.
CalculatorKey keyOf(const QString& token) {
    static const QHash<QString, CalculatorKey> named = {
        {QStringLiteral("00"), CalculatorKey::DoubleZero},
        {QStringLiteral("."), CalculatorKey::Point},
        {QStringLiteral("+"), CalculatorKey::Add},
        {QStringLiteral("-"), CalculatorKey::Subtract},
        {QStringLiteral("×"), CalculatorKey::Multiply},
        {QStringLiteral("÷"), CalculatorKey::Divide},
        {QStringLiteral("="), CalculatorKey::Equals},
        {QStringLiteral("√"), CalculatorKey::SquareRoot},
        {QStringLiteral("C"), CalculatorKey::Clear},
        {QStringLiteral("→"), CalculatorKey::Backspace},
        {QStringLiteral("MS"), CalculatorKey::MemoryStore},
        {QStringLiteral("MR"), CalculatorKey::MemoryRecall},
        {QStringLiteral("MC"), CalculatorKey::MemoryClear},
    };
    // "00" needs its own entry because toInt would read it as 0. Any token missing from the table,
    // including text that is no number, falls through to digitKey of toInt, which gives 0 when the
    // text does not parse.
    if (named.contains(token))
        return named.value(token);
    return digitKey(token.toInt());
}

// Presses the keys of a blank-separated sequence; counts the division messages.
int pressAll(CalculatorState& state, const QString& keys) {
    int messages = 0;
    for (const QString& token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        messages += press(state, keyOf(token)) == CalculatorOutcome::DivisionByZero;
    return messages;
}

// One case: the keys pressed, the display expected after them and the amount text expected. The
// amount is empty where no "=" was pressed.
struct Sequence {
    const char16_t* keys;
    const char16_t* display;
    const char16_t* amount;
};

} // namespace

TEST(CalculatorRules, SequencesGiveTheDisplayAndAmount) {
    // "1 2 + 5 = 3 =" gives 20 because the 3 typed after "=" is added to the 17 already there,
    // while a "C" in between starts again from nothing. "1 ÷ 3" shows thirteen decimals, but the
    // amount stops at 分 (三角三分). A result of 1e+13 is shown, yet its amount text is 溢出.
    const Sequence cases[] = {
        {u"1 2 + 5 =", u"17", u"一十七元整"},
        {u"1 2 + 5 = 3 =", u"20", u"二十元整"},
        {u"2 + × 3 =", u"6", u"六元整"},      // the second operator replaces the first
        {u"9 - 4 × 2 =", u"10", u"一十元整"}, // each operator applies the one before it
        {u"7 ÷ 4 =", u"1.75", u"一元七角五分"},
        {u"1 ÷ 3 =", u"0.3333333333333", u"零元三角三分"},
        {u"3 - 5 =", u"-2", u"负二元整"},
        {u"1 0 0 0 0 0 0 × 1 0 0 0 0 0 0 0 =", u"1e+13", u"溢出"},
        {u"0 0 0", u"0", u""},
        {u"00 5 00", u"500", u""},
        {u". 5", u".5", u""},
        {u". . 5", u".5", u""}, // a second "." is ignored
        {u"1 . . 5", u"1.5", u""},
        {u"1 . . 5 + 1 =", u"2.5", u"二元五角整"},
        {u"1 . 5 + 2 . . 5 =", u"4", u"四元整"}, // each number has its own point
        {u"1 6 √", u"4", u""},
        {u"1 2 3 → →", u"1", u""},
        {u"5 → →", u"", u""},
        {u"4 + 5 = C", u"0", u""},
        {u"4 + 5 = C 1 =", u"1", u"一元整"}, // 清零 forgets the result and adds again
    };
    for (const Sequence& c : cases) {
        // A fresh state for each case, so no memory, pending operator or result carries over from
        // the case before.
        CalculatorState state;
        pressAll(state, QString::fromUtf16(c.keys));
        // The key sequence is streamed into the message, so a failure names the case that broke.
        EXPECT_EQ(state.display, QString::fromUtf16(c.display)) << QString::fromUtf16(c.keys).toStdString();
        EXPECT_EQ(state.amountText, QString::fromUtf16(c.amount)) << QString::fromUtf16(c.keys).toStdString();
    }
}

TEST(CalculatorRules, DivisionByZeroIsRefusedAndTheSequenceGoesOnFromZero) {
    CalculatorState state;
    // No refusal is counted yet: the zero divisor is only refused when the division is applied,
    // here by "=".
    EXPECT_EQ(pressAll(state, QStringLiteral("8 ÷ 0")), 0);
    EXPECT_EQ(pressAll(state, QStringLiteral("=")), 1);
    EXPECT_EQ(state.display, QString());
    EXPECT_EQ(state.result, QString());
    // After the refusal the result is empty, the amount reads 零元整 and Add is pending, so "7 ="
    // adds 7 to zero and shows 7.
    EXPECT_EQ(state.amountText, QStringLiteral("零元整"));
    EXPECT_EQ(state.pending, Operator::Add);
    pressAll(state, QStringLiteral("7 ="));
    EXPECT_EQ(state.display, QStringLiteral("7"));

    // With an operator instead of "=", the display shows 0 and that operator is pending.
    CalculatorState other;
    // The divisor is 0.00000001 (1e-8), small enough to be refused as a zero. The "×" that applies
    // the division reports the refusal and then becomes the pending operator.
    EXPECT_EQ(pressAll(other, QStringLiteral("5 ÷ 0 . 0 0 0 0 0 0 0 1 ×")), 1);
    EXPECT_EQ(other.display, QStringLiteral("0"));
    EXPECT_EQ(other.pending, Operator::Multiply);
    EXPECT_FALSE(other.entering);
    // Just outside the limit divides.
    CalculatorState near;
    // 0.0000002 (2e-7) is accepted as a divisor: 1 ÷ 0.0000002 = 5000000.
    EXPECT_EQ(pressAll(near, QStringLiteral("1 ÷ 0 . 0 0 0 0 0 0 2 =")), 0);
    EXPECT_EQ(near.display, QStringLiteral("5000000"));
}

TEST(CalculatorRules, TheDisplayTakesTwentyCharacters) {
    CalculatorState state;
    pressAll(state, QStringLiteral("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0"));
    // Twenty digits fill the display to kDisplayLimit, so the "5", "." and "0" that follow are all
    // dropped.
    EXPECT_EQ(state.display.size(), kDisplayLimit);
    pressAll(state, QStringLiteral("5 . 0"));
    EXPECT_EQ(state.display, QStringLiteral("12345678901234567890"));
    // Backspace frees one place, yet "00" adds both of its digits, so the display ends with 21
    // characters.
    pressAll(state, QStringLiteral("→ 00"));
    EXPECT_EQ(state.display, QStringLiteral("123456789012345678900"));
}

TEST(CalculatorRules, MemorySurvivesClearAndRecallGoesOnEntering) {
    CalculatorState state;
    pressAll(state, QStringLiteral("1 2 . 5 MS"));
    // The label is non-empty exactly while a value is stored.
    EXPECT_EQ(memoryLabel(state), QStringLiteral("存入数据"));
    // Clear leaves the memory alone. Recall puts 12.5 in the display and keeps entering, so the 3
    // is appended: 12.53.
    pressAll(state, QStringLiteral("C MR 3"));
    EXPECT_EQ(state.display, QStringLiteral("12.53"));
    pressAll(state, QStringLiteral("MC"));
    EXPECT_EQ(memoryLabel(state), QString());
    pressAll(state, QStringLiteral("MR"));
    // Recalling an empty memory gives an empty display, still in entry mode.
    EXPECT_EQ(state.display, QString());
    EXPECT_TRUE(state.entering);
}

TEST(CalculatorRules, ReopeningShowsFirstTextsButKeepsResultOperatorAndMemory) {
    CalculatorState state;
    pressAll(state, QStringLiteral("9 MS C 6 ×"));
    // Only the display texts are reset. The result 6, the pending Multiply and the memory stay, so
    // "2 =" later gives 6 × 2 = 12.
    showInitialTexts(state);
    EXPECT_EQ(state.display, QStringLiteral("0"));
    EXPECT_EQ(state.result, QStringLiteral("6"));
    EXPECT_EQ(state.pending, Operator::Multiply);
    EXPECT_EQ(memoryLabel(state), QStringLiteral("存入数据"));
    pressAll(state, QStringLiteral("2 ="));
    EXPECT_EQ(state.display, QStringLiteral("12"));
}

TEST(CalculatorRules, SquareRootOfANegativeNumberIsNotANumber) {
    CalculatorState state;
    // "0 - 4 =" leaves -4, and its root prints as a text containing nan.
    pressAll(state, QStringLiteral("0 - 4 = √"));
    EXPECT_TRUE(state.display.contains(QStringLiteral("nan")));
}

TEST(CalculatorRules, KeysMapAsOnTheKeyboardButNotTheKeypad) {
    // Plus maps to Equals, not Add, and the asterisk maps to nothing.
    const std::pair<int, std::optional<CalculatorKey>> cases[] = {
        {Qt::Key_Backspace, CalculatorKey::Backspace},
        {Qt::Key_Return, CalculatorKey::Equals},
        {Qt::Key_Equal, CalculatorKey::Equals},
        {Qt::Key_Plus, CalculatorKey::Equals},
        {Qt::Key_Escape, CalculatorKey::Clear},
        {Qt::Key_0, CalculatorKey::Digit0},
        {Qt::Key_7, CalculatorKey::Digit7},
        {Qt::Key_Minus, CalculatorKey::Subtract},
        {Qt::Key_Period, CalculatorKey::Point},
        {Qt::Key_Slash, CalculatorKey::Divide},
        {Qt::Key_Asterisk, std::nullopt},
        {Qt::Key_A, std::nullopt},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(calculatorKeyFor(key, Qt::NoModifier), expected) << key;
    // With the keypad modifier, digits and Plus are ignored, and only Enter still maps to Equals.
    EXPECT_EQ(calculatorKeyFor(Qt::Key_5, Qt::KeypadModifier), std::nullopt);
    EXPECT_EQ(calculatorKeyFor(Qt::Key_Plus, Qt::KeypadModifier), std::nullopt);
    EXPECT_EQ(calculatorKeyFor(Qt::Key_Enter, Qt::KeypadModifier), CalculatorKey::Equals);
}
