/*
 * Paging arithmetic for the query result: how many pages there are, which rows and offset a fill
 * shows, and which page a paging button moves to.
 */
#include "corvel/incoming/query_paging.h"

namespace corvel {

int pageCountOf(int records, int pageSize) {
    if (pageSize <= 0)
        return 0;
    // Example: 25 records in pages of 12 give 2 full pages plus 1 for the remainder, so 3.
    return records / pageSize + (records % pageSize != 0 ? 1 : 0);
}

PageWindow pageWindow(int records, int currentPage, int pageSize, bool showAll) {
    // Fewer records than a page are all shown from offset 0, whatever the current page.
    if (showAll || records < pageSize)
        return {records, 0};
    const int pages = pageCountOf(records, pageSize);
    const int remainder = records % pageSize;
    // Example: 25 records, page 3 of size 12: remainder 1, so 1 row from offset 24. Page 2 gives
    // 12 rows from offset 12.
    const int rows = remainder != 0 && currentPage == pages ? remainder : pageSize;
    return {rows, (currentPage - 1) * pageSize};
}

// First and Last give 0 when the grid is empty. Previous on page 1 or lower and Next on the last
// page give 0 with their message flag.
PagingStep pagingStep(PagingButton button, const QueryPaging& paging, bool gridHasRows) {
    switch (button) {
    case PagingButton::First:
        return {gridHasRows ? 1 : 0};
    case PagingButton::Previous:
        if (paging.currentPage < 2)
            return {0, true, false};
        return {paging.currentPage - 1};
    case PagingButton::Next:
        if (paging.currentPage < paging.pageCount)
            return {paging.currentPage + 1};
        return {0, false, true};
    case PagingButton::Last:
        return {gridHasRows ? paging.pageCount : 0};
    }
    return {};
}

} // namespace corvel
