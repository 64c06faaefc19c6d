/*
 * Defines corvelDb as the "corvel.db" category for logging rules.
 */
#include "corvel/db/db_log.h"

namespace corvel {

Q_LOGGING_CATEGORY(corvelDb, "corvel.db")

} // namespace corvel
