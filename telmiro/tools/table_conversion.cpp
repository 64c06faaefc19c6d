/*
 * Picks a script conversion between two table encodings and applies it to every non-empty cell of
 * a TableDocument in two steps. convertCells converts the cells into a list without touching the
 * table, and writeCells then writes that list back. Keeping the steps apart lets a too-long result
 * stop the work before any cell changes.
 */
#include "table_conversion.h"

#include "common/table/table_document.h"

#include <QLoggingCategory>

namespace telmiro {

Q_LOGGING_CATEGORY(toolsConversion, "telmiro.conversion")

namespace {
// Codes without a case here give nullopt, and a TextConversion built from such a code returns text
// unchanged.
std::optional<common::ScriptMapping> mappingOf(int code) {
    switch (code) {
    case 1:
        return common::ScriptMapping::SimplifiedToTaiwan;
    case 3:
        return common::ScriptMapping::TraditionalToSimplified;
    case 4:
        return common::ScriptMapping::SimplifiedToTraditional;
    case 5:
        return common::ScriptMapping::TaiwanToSimplified;
    default:
        return std::nullopt;
    }
}
} // namespace

// Equal encodings give nullopt. For example, GBK to GB gives 3, which mappingOf turns into
// TraditionalToSimplified, and any encoding to BIG5 gives 1.
std::optional<int> conversionCode(TableEncoding from, TableEncoding to) {
    if (from == to)
        return std::nullopt;
    switch (to) {
    case TableEncoding::GB:
        return from == TableEncoding::GBK ? 3 : 5;
    case TableEncoding::GBK:
        return from == TableEncoding::GB ? 4 : 2;
    case TableEncoding::BIG5:
        return 1;
    }
    return std::nullopt;
}

TextConversion::TextConversion(int code) {
    if (const auto mapping = mappingOf(code))
        script_.emplace(*mapping);
}

QString TextConversion::convert(const QString& text) const {
    return script_ ? script_->convert(text) : text;
}

ConvertedCells convertCells(const common::TableDocument& table, const TextConversion& conversion) {
    ConvertedCells converted;
    // Rows and columns run from 1 up to and including the counts.
    for (int row = 1; row <= table.rowCount(); ++row)
        for (int column = 1; column <= table.columnCount(); ++column) {
            const QString text = table.text(row, column);
            if (text.isEmpty())
                continue;
            ConvertedCells::Cell cell{row, column, conversion.convert(text)};
            // The first converted text longer than kMaxTextLength discards every converted cell
            // and records that one cell in tooLong, so a following writeCells writes nothing.
            if (cell.text.size() > common::kMaxTextLength) {
                qCWarning(toolsConversion) << "converted text too long for cell" << row << column;
                converted.tooLong = std::move(cell);
                converted.cells.clear();
                return converted;
            }
            converted.cells.push_back(std::move(cell));
        }
    return converted;
}

void writeCells(common::TableDocument& table, const ConvertedCells& converted) {
    // Cells are written in the row-major order convertCells collected them.
    for (const ConvertedCells::Cell& cell : converted.cells)
        table.setText(cell.row, cell.column, cell.text);
}

} // namespace telmiro
