#pragma once

#include "common/platform/app_control.h"
#include "common/platform/clock.h"
#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"
#include "common/platform/shell.h"

#include <QDialog>
#include <functional>

namespace corvel {

class RegistryDb;

// How a modal child window is run: exec() in the program; tests drive the window instead.
using ModalRunner = std::function<int(QDialog&)>;

// The collaborators every corvel window takes.
struct CorvelContext {
    RegistryDb& db;
    common::Prompter& prompter;
    common::Clock& clock;
    common::Shell& shell;
    common::AppControl& control;
    common::ProgramDir dir;
    QString databasePassword;
    ModalRunner runModal = [](QDialog& dialog) { return dialog.exec(); };
};

} // namespace corvel
