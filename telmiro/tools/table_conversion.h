#pragma once

#include "common/text/chinese_script.h"

#include <QString>
#include <optional>

namespace common {
class TableDocument;
}

namespace telmiro {

// Which of the three the main table's text is in: simplified in GB, traditional in GBK, or traditional in
// BIG5 (carried as the GBK display shows BIG5 bytes).
enum class TableEncoding { GB, GBK, BIG5 };

// The conversion a command runs from the table's encoding to its target; none when they are the same.
//   1 GB/GBK → BIG5   2 BIG5 → GBK   3 GBK → GB   4 GB → GBK   5 BIG5 → GB
std::optional<int> conversionCode(TableEncoding from, TableEncoding to);

// One of the conversions 1 … 5, ready to map whole texts.
class TextConversion {
public:
    explicit TextConversion(int code);
    // False when the character tables it needs could not be loaded.
    bool isReady() const { return script_.isReady(); }
    QString convert(const QString& text) const;

private:
    int code_;
    common::ScriptConverter script_;
};

// Every cell's text through the conversion (empty cells stay empty). Returns the number of cells whose
// converted text the table refused (too long); they keep their text.
int convertTable(common::TableDocument& table, const TextConversion& conversion);

} // namespace telmiro
