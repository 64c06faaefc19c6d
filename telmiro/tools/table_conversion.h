#pragma once

#include "common/text/chinese_script.h"

#include <QString>
#include <optional>
#include <vector>

namespace common {
class TableDocument;
}

namespace telmiro {

// Which of the three the main table's text is in: simplified in GB, traditional in GBK, or traditional in
// the forms BIG5 holds (Taiwan's). The cells keep the characters themselves, so a table saved in any of
// the three reads correctly when opened again and converts back from what it shows.
enum class TableEncoding { GB, GBK, BIG5 };

// The conversion a command runs from the table's encoding to its target; none when they are the same.
//   1 GB/GBK → BIG5   2 BIG5 → GBK   3 GBK → GB   4 GB → GBK   5 BIG5 → GB
std::optional<int> conversionCode(TableEncoding from, TableEncoding to);

// One of the conversions 1 … 5, ready to map whole texts.
class TextConversion {
public:
    explicit TextConversion(int code);
    // False when the character tables it needs could not be loaded.
    bool isReady() const { return !script_ || script_->isReady(); }
    QString convert(const QString& text) const;

private:
    std::optional<common::ScriptConverter> script_; // conversion 2 keeps the characters as they are
};

// Every non-empty cell's text through the conversion, worked out before the table changes: a text that
// would grow past what a cell holds stops it, naming the cell, so that no table is left half converted.
struct ConvertedCells {
    struct Cell {
        int row;
        int column;
        QString text;
    };
    std::vector<Cell> cells;
    std::optional<Cell> tooLong; // with the converted text's row and column
};
ConvertedCells convertCells(const common::TableDocument& table, const TextConversion& conversion);
void writeCells(common::TableDocument& table, const ConvertedCells& converted);

} // namespace telmiro
