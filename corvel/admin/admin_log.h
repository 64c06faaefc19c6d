#pragma once

#include <QLoggingCategory>

namespace corvel {

// Reasons of failed administration steps: lookup lists, print settings, backups.
Q_DECLARE_LOGGING_CATEGORY(corvelAdmin)

} // namespace corvel
