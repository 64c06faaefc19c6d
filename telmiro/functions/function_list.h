#pragma once

#include <QList>
#include <QString>

namespace telmiro {

// The entries of the function list, by their number in it (0 does nothing).
enum class Calculation {
    None = 0,
    Sum = 1,
    Average = 2,
    AddSeparators = 3,
    RemoveSeparators = 4,
    FullWidth = 5,
    HalfWidth = 6,
    Round = 7,
    Maximum = 8,
    Minimum = 9,
    SquareRoot = 10,
    Absolute = 11,
    Floor = 12,
    Truncate = 13,
    Power = 14,
    Sine = 15,
    Multiply = 16,
    Divide = 17,
    IntegerDivide = 18,
    Remainder = 19,
    Add = 20,
    Subtract = 21,
    Cosine = 22,
    Tangent = 23,
    Arctangent = 24,
    NaturalLog = 25,
    Exponential = 26,
    CapitalNumerals = 27,
    MoneyAmount = 28,
};
inline constexpr int kLastCalculation = 28;

// 纵向 (columns, the default), 横向 (rows), 双向 (both); 选区 (the selection, the default) or 整列.
enum class Direction { Vertical, Horizontal, Both };
enum class Scope { Selection, WholeColumns };

struct FunctionEntry {
    Calculation calculation;
    QString name;
    QString prompt;        // asked for the parameter; empty when there is none
    QString defaultAnswer; // shown in the input box
};

// Every entry, in list order.
const QList<FunctionEntry>& functionEntries();
const FunctionEntry& functionEntry(Calculation calculation);

// The passes a calculation runs, in order, for a direction.
enum class Pass { Column, Row, Separator };
QList<Pass> passesOf(Calculation calculation, Direction direction);

// Why a parameter cannot be used (a divisor of 0 for 整除某数 and 求余数); empty when it can.
QString refusalOf(Calculation calculation, double parameter);

} // namespace telmiro
