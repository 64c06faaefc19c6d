/*
 * Holds the function list as one static table in the order of the Calculation values, and decides
 * for each calculation which passes run and whether its parameter is refused. functionEntry
 * indexes the table by the enum's number, so the entries must stay in enum order with no gaps.
 * passesOf names the passes, in order, carried out by columnPass, rowPass and separatorPass.
 */
#include "telmiro/functions/function_list.h"

namespace telmiro {

namespace {
// An entry with an empty prompt and default answer: no parameter is asked for.
FunctionEntry plain(Calculation calculation, const char16_t* name) {
    return {calculation, QString::fromUtf16(name), {}, {}};
}
// An entry whose prompt and default answer are shown in the input box for its parameter.
FunctionEntry asking(Calculation calculation, const char16_t* name, const char16_t* prompt,
                     const char16_t* answer) {
    return {calculation, QString::fromUtf16(name), QString::fromUtf16(prompt), QString::fromUtf16(answer)};
}
} // namespace

const QList<FunctionEntry>& functionEntries() {
    using C = Calculation;
    // Built once on first call; position must equal the Calculation number, e.g. index 7 is 四舍五入
    // for Calculation::Round = 7.
    static const QList<FunctionEntry> entries{
        plain(C::None, u"不作任何函数计算"),
        plain(C::Sum, u"累计值"),
        plain(C::Average, u"平均值"),
        plain(C::AddSeparators, u"加入千分位分隔符"),
        plain(C::RemoveSeparators, u"去除千分位分隔符"),
        plain(C::FullWidth, u"到全角"),
        plain(C::HalfWidth, u"到半角"),
        asking(C::Round, u"四舍五入",
               u"请输入要四舍五入的位置:如果大于0，表示小数点右边应保留的位数；如果等于0，表示舍入到整数；"
               u"如果小于0，表示小数点左边舍入到的位置。",
               u"2"),
        plain(C::Maximum, u"最大值"),
        plain(C::Minimum, u"最小值"),
        plain(C::SquareRoot, u"求平方根"),
        plain(C::Absolute, u"取绝对值"),
        plain(C::Floor, u"取整"),
        plain(C::Truncate, u"取绝对整"),
        asking(C::Power, u"求次方", u"请输入要求次方数:参数值指定对欲求次方数值的运算指数。", u"2"),
        plain(C::Sine, u"求正弦"),
        asking(C::Multiply, u"乘某数", u"请输入要相乘的数值,将在选择区内的所有数字与此数值相乘。", u"10"),
        asking(C::Divide, u"除某数", u"请输入要除以的数值,将在选择区内的所有数字与此数值相除。", u"10"),
        asking(C::IntegerDivide, u"整除某数", u"请输入要整除的数值,将在选择区内的所有数字与此数值相除。",
               u"10"),
        asking(C::Remainder, u"求余数", u"请输入要除的数值,将在选择区内的所有数字与此数值相除,且求得余数。",
               u"10"),
        asking(C::Add, u"加某数", u"请输入要相加的数值,将在选择区内的所有数字与此数值相加。", u"10"),
        asking(C::Subtract, u"减某数", u"请输入要相减的数值,将在选择区内的所有数字与此数值相减。", u"10"),
        plain(C::Cosine, u"求余弦"),
        plain(C::Tangent, u"求正切"),
        plain(C::Arctangent, u"求反正切"),
        plain(C::NaturalLog, u"求自然对数"),
        plain(C::Exponential, u"求反对数"),
        plain(C::CapitalNumerals, u"数字到大写"),
        plain(C::MoneyAmount, u"数字到人民币"),
    };
    return entries;
}

const FunctionEntry& functionEntry(Calculation calculation) {
    // Precondition: the calculation is one of the listed values 0..kLastCalculation, since the
    // index is not checked.
    return functionEntries()[int(calculation)];
}

QList<Pass> passesOf(Calculation calculation, Direction direction) {
    switch (calculation) {
    case Calculation::None:
        return {};
    case Calculation::Sum:
    case Calculation::Average:
    case Calculation::Maximum:
    case Calculation::Minimum:
        // One direction gives one pass: columns write below the selection, rows write to its
        // right.
        if (direction == Direction::Vertical)
            return {Pass::Column};
        if (direction == Direction::Horizontal)
            return {Pass::Row};
        // Both ways: the average runs the rows first.
        if (calculation == Calculation::Average)
            return {Pass::Row, Pass::Column};
        // Sum, maximum and minimum run the column pass before the row pass when going both ways.
        return {Pass::Column, Pass::Row};
    case Calculation::AddSeparators:
    case Calculation::RemoveSeparators:
        return {Pass::Separator};
    // Every per-cell calculation runs as a single column pass, whatever the direction.
    default:
        return {Pass::Column};
    }
}

// Only 整除某数 and 求余数 with a divisor of exactly 0 are refused; 除某数 by 0 goes through and yields inf
// or nan. The message names the entry from the list.
QString refusalOf(Calculation calculation, double parameter) {
    if ((calculation == Calculation::IntegerDivide || calculation == Calculation::Remainder) &&
        parameter == 0)
        return QStringLiteral("除数不能为0，%1没有结果，表格未作改动。").arg(functionEntry(calculation).name);
    return {};
}

} // namespace telmiro
