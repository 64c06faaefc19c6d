#pragma once

#include "common/table/table_document.h"
#include "telmiro/functions/function_list.h"
#include "telmiro/sums/recorded_selection.h"
#include "telmiro/sums/sums.h"

namespace telmiro {

// Whether a pass first needs a row (column and separator passes) or a column (row pass) appended, because
// the selection ends on the table's last one.
bool passGrows(Pass pass, const common::TableDocument& document, const RecordedSelection& selection);

// The column pass: per-cell calculations rewrite the selected cells; 累计值, 平均值, 最大值 and 最小值 write
// each column's result into the row below the selection. Sums count only summable columns.
void columnPass(common::TableDocument& document, const RecordedSelection& selection, Calculation calculation,
                double parameter, const ColumnFieldType& fieldType);
// The row pass of the four aggregates: each row's result goes into the column right of the selection.
void rowPass(common::TableDocument& document, const RecordedSelection& selection, Calculation calculation,
             const ColumnFieldType& fieldType);
// 加入千分位分隔符 / 去除千分位分隔符 over the selected columns, in the selected rows or all of them;
// empty cells are skipped.
void separatorPass(common::TableDocument& document, const RecordedSelection& selection,
                   Calculation calculation, Scope scope);

} // namespace telmiro
