/*
 * Defines the three logging categories declared in the header under their corvel.* names.
 */
#include "corvel/core/corvel_log.h"

namespace corvel {

Q_LOGGING_CATEGORY(corvelPrint, "corvel.print")
Q_LOGGING_CATEGORY(corvelFiles, "corvel.files")
Q_LOGGING_CATEGORY(corvelExport, "corvel.export")

} // namespace corvel
