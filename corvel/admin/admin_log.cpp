/*
 * Defines the logging category that administration steps write their failure reasons to.
 */
#include "admin_log.h"

namespace corvel {

Q_LOGGING_CATEGORY(corvelAdmin, "corvel.admin")

} // namespace corvel
