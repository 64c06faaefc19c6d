#pragma once

#include "common/platform/app_control.h"
#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"
#include "common/platform/shell.h"

#include <QDialog>
#include <functional>

namespace telmiro {

// How a modal window of our own runs: exec() in the program; tests drive the window instead.
using ModalRunner = std::function<int(QDialog&)>;

// The collaborators every telmiro window takes.
struct EditorContext {
    common::Prompter& prompter;
    common::Shell& shell;
    common::AppControl& control;
    common::ProgramDir dir;
    ModalRunner runModal = [](QDialog& dialog) { return dialog.exec(); };

    // The program itself, started again for further dropped files.
    QString programPath() const { return dir.file(QStringLiteral("telmiro")); }
};

} // namespace telmiro
