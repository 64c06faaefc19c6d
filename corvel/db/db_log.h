#pragma once

#include <QLoggingCategory>

namespace corvel {

// Reasons of database failures: engine errors, refused upgrades, the file concerned.
Q_DECLARE_LOGGING_CATEGORY(corvelDb)

} // namespace corvel
