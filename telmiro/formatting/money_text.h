#pragma once

#include "common/table/table_document.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace telmiro::formatting {

// The items of 设置货币符号, in menu order.
enum class MoneyStyle { Yuan, Dollar, Euro, Capital, Plain };
const std::vector<std::pair<QString, MoneyStyle>>& moneyItems();

// The amount a text shows: a plain number, or one written with a currency sign and thousands separators
// (¥1,234.50); nullopt for any other text.
std::optional<double> amountOf(const QString& text);
// An amount text in a style: ¥1,234.50, $1,234.50, €1,234.50, 壹仟贰佰叁拾肆元伍角整, 1234.5. Nullopt for a
// text that shows no amount (it stays as it is).
std::optional<QString> moneyText(const QString& text, MoneyStyle style);
// Writes every amount in range in the style; other texts stay.
void applyMoneyStyle(common::TableDocument& document, const common::CellRange& range, MoneyStyle style);

} // namespace telmiro::formatting
