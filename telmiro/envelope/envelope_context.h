#pragma once

#include "common/platform/program_dir.h"
#include "common/platform/prompter.h"

#include <QDialog>
#include <functional>

namespace telmiro {

// The collaborators of the envelope windows.
struct EnvelopeContext {
    common::Prompter& prompter;
    common::ProgramDir dir;
    // exec() in the program; tests drive the window instead.
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };
};

// What the envelope windows read from the main window's grid.
struct TableCursor {
    int row = 1;
    int selectedRows = 1;
};

} // namespace telmiro
