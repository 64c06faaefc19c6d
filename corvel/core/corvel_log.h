#pragma once

#include <QLoggingCategory>

namespace corvel {

// Where the reasons of failures reported to the user go (database failures: corvelDb, corvel/db).
Q_DECLARE_LOGGING_CATEGORY(corvelPrint)  // printing and print preview, sheet templates
Q_DECLARE_LOGGING_CATEGORY(corvelFiles)  // electronic documents: copies and opening
Q_DECLARE_LOGGING_CATEGORY(corvelExport) // list exports to workbooks and text files

} // namespace corvel
