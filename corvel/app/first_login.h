#pragma once

#include <QString>

namespace corvel {

struct AppState;
struct CorvelContext;

// The delivered administrator account still holds its delivered password, known to every copy: before
// work starts the operator sets a new password (the delivered one cannot be kept), then is offered to
// set the office's own database password when the delivered one is still in use. False when no new
// password was set: the login does not go on.
bool secureShippedAccount(CorvelContext& context, const AppState& state, const QString& typedPassword);

} // namespace corvel
