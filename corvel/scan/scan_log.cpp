/*
 * Defines the corvel.scan logging category used by qCWarning in scan code.
 */
#include "corvel/scan/scan_log.h"

Q_LOGGING_CATEGORY(corvelScan, "corvel.scan")
