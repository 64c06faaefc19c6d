#pragma once

#include <QString>

namespace telmiro {

// One per running program, shared by the designer and the batch window.
struct EnvelopeState {
    int currentRow = 1;
    bool fixedSender = false;
    int fixedSenderRow = 1;
    QString templatePath; // the template last saved or loaded
};

} // namespace telmiro
