#pragma once

#include "common/table/print_settings.h"

#include <QPageSize>
#include <QSize>

namespace common {

// The page size of a paper code; code 0 (and any unknown code) is the default paper.
QPageSize paperSize(int code);
// The default paper: A4 until the printing library names the default printer's paper as its source.
using PaperSource = QPageSize (*)();
void setDefaultPaperSource(PaperSource source);
// The code of a page size, 0 when it is none of the table's papers.
int paperCode(const QPageSize& size);

// Paper size turned by the orientation, less the margins, in 0.1 mm (at least 1 × 1).
QSize printablePageSize(const PrintSettings& settings);

} // namespace common
