#pragma once

#include "common/platform/prompter.h"
#include "corvel/core/app_state.h"

#include <optional>

namespace corvel {

class RegistryDb;

// Checks passwords against 用户表 and counts the wrong ones; the third wrong password ends the program.
class LoginGate {
public:
    enum class Outcome { LoggedIn, TryAgain, GiveUp };

    // On success fills the operator's name, rights and department into the state.
    Outcome attempt(RegistryDb& db, AppState& state, const QString& name, const QString& password,
                    common::Prompter& prompter);
    int wrongAttempts() const { return wrong_; }

private:
    int wrong_ = 0;
};

// The names the login offers, in the order the database returns them; nullopt when the read failed.
std::optional<QStringList> operatorNames(RegistryDb& db);

} // namespace corvel
