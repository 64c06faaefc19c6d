#pragma once

#include <QString>
#include <functional>

namespace telmiro {

// Writes a text into the main table's cursor cell.
using CellWriter = std::function<void(const QString& text)>;

} // namespace telmiro
