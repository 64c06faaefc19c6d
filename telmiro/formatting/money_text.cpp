/*
 * Rewrites cells as money in one of five styles. amountOf reads a cell's text as a number,
 * accepting a leading minus, then one currency sign, and commas anywhere. moneyText renders the
 * amount with a sign and grouping, in financial capitals, or as a plain number. applyMoneyStyle
 * does this for each cell of a range clipped to the document, and leaves cells whose text does not
 * parse untouched.
 */
#include "telmiro/formatting/money_text.h"

#include "common/text/chinese_numerals.h"
#include "common/text/number_text.h"

#include <QLocale>
#include <cmath>

namespace telmiro::formatting {

namespace {
const QString kSigns = QStringLiteral("¥￥$€");

QString withSign(QChar sign, double amount) {
    // Grouping uses the absolute value's two-decimal C-locale digits. For example, −1234567.891
    // becomes "1234567.89", then "1,234,567" plus ".89", then "-¥1,234,567.89".
    const QString digits = QLocale::c().toString(std::abs(amount), 'f', 2);
    QString grouped = digits.left(digits.size() - 3);
    for (qsizetype at = grouped.size() - 3; at > 0; at -= 3)
        grouped.insert(at, QLatin1Char(','));
    return (amount < 0 ? QStringLiteral("-") : QString()) + sign + grouped + digits.right(3);
}
} // namespace

const std::vector<std::pair<QString, MoneyStyle>>& moneyItems() {
    static const std::vector<std::pair<QString, MoneyStyle>> items{
        {QStringLiteral("人民币符号"), MoneyStyle::Yuan},
        {QStringLiteral("美圆符号"), MoneyStyle::Dollar},
        {QStringLiteral("欧元符号"), MoneyStyle::Euro},
        {QStringLiteral("财务大写"), MoneyStyle::Capital},
        {QStringLiteral("普通数字"), MoneyStyle::Plain}};
    return items;
}

std::optional<double> amountOf(const QString& text) {
    QString bare = text.trimmed();
    // The minus is looked for before the currency sign, so "-¥12" reads as −12.
    const bool negative = bare.startsWith(QLatin1Char('-'));
    if (negative)
        bare.remove(0, 1);
    if (!bare.isEmpty() && kSigns.contains(bare.front()))
        bare.remove(0, 1);
    bare.remove(QLatin1Char(','));
    bool ok = false;
    const double amount = QLocale::c().toDouble(bare, &ok);
    // Empty text, non-numbers, infinities and NaN give nullopt, and applyMoneyStyle then keeps the
    // cell's text.
    if (!ok || !std::isfinite(amount))
        return std::nullopt;
    return negative ? -amount : amount;
}

std::optional<QString> moneyText(const QString& text, MoneyStyle style) {
    const std::optional<double> amount = amountOf(text);
    if (!amount)
        return std::nullopt;
    switch (style) {
    case MoneyStyle::Yuan:
        // Either yen form is accepted on input, but output always uses U+00A5.
        return withSign(QChar(0x00A5), *amount);
    case MoneyStyle::Dollar:
        return withSign(QLatin1Char('$'), *amount);
    case MoneyStyle::Euro:
        return withSign(QChar(0x20AC), *amount);
    case MoneyStyle::Capital:
        return common::moneyAmount(*amount, common::NumeralStyle::Capital);
    case MoneyStyle::Plain:
        break;
    }
    return common::doubleText(*amount);
}

void applyMoneyStyle(common::TableDocument& document, const common::CellRange& range, MoneyStyle style) {
    // Clipping keeps the loops inside the document's rows and columns.
    const common::CellRange cells = document.clipped(range);
    for (int row = cells.row; row <= cells.lastRow(); ++row)
        for (int column = cells.column; column <= cells.lastColumn(); ++column)
            if (const std::optional<QString> text = moneyText(document.text(row, column), style))
                document.setText(row, column, *text);
}

} // namespace telmiro::formatting
