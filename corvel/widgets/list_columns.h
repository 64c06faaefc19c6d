#pragma once

#include "corvel/widgets/list_grid.h"

namespace corvel {

// Column set-ups of the three lists of the main window. The incoming list's column 10 takes the
// caption of the class shown.
std::vector<ListColumn> incomingListColumns(const QString& abstractCaption);
std::vector<ListColumn> queryGridColumns();
std::vector<ListColumn> outgoingGridColumns();

} // namespace corvel
