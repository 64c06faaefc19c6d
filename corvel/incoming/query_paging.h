#pragma once

namespace corvel {

// The paging of the query result, one for the process.
struct QueryPaging {
    int pageSize = 12;
    int currentPage = 0; // 1-based; 0 before the first query
    int pageCount = 0;
    int recordCount = 0;
    int rowsOnPage = 0;
    int offset = 0;
};

inline constexpr int kQueryPageSize = 12;

// Whole pages, plus one for a remainder.
int pageCountOf(int records, int pageSize);

// The records a fill shows: rows from offset. Showing all gives every record; otherwise the current
// page of the result, the last page holding the remainder.
struct PageWindow {
    int rows = 0;
    int offset = 0;
};
PageWindow pageWindow(int records, int currentPage, int pageSize, bool showAll);

// What a paging button does: move to a page and fill it, or tell why not.
enum class PagingButton { First, Previous, Next, Last };
struct PagingStep {
    int page = 0;         // the page to fill; 0: nothing to fill
    bool atFirst = false; // "已经是第一页了"
    bool atLast = false;  // "已经是最后一页了！"
};
PagingStep pagingStep(PagingButton button, const QueryPaging& paging, bool gridHasRows);

} // namespace corvel
