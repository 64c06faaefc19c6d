#pragma once

#include "common/table/table_document.h"

#include <QString>

namespace corvel {

struct GridTable;

// A list as a table to print: its title across the columns shown (黑体, 22 points, centred), the header
// row and the data rows, ruled; title and header repeat on every page, hidden columns are left out, and
// the table is shrunk to the width of a landscape A4 page when wider.
common::TableDocument listPrintDocument(const GridTable& table, const QString& title);

} // namespace corvel
