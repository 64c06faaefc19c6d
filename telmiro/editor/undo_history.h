#pragma once

#include "common/table/undo_step.h"

#include <deque>

namespace telmiro {

// The commands done since the document was put in place, one step each, and how far they are undone.
// Undo takes back the last command done; redo makes the last one undone again; a new command drops the
// ones undone. Thirty document states: at most 29 steps, the oldest dropped first. The clean state is
// the one last saved or opened: the document is modified whenever it is elsewhere.
class UndoHistory {
public:
    static constexpr int kStates = 30;

    // No steps; the current state is clean.
    void reset();
    void push(common::UndoStep step);
    // The step to take back (make again), or nullptr at the end of the history. The position moves.
    const common::UndoStep* undo();
    const common::UndoStep* redo();

    bool undoEnabled() const { return position_ > 0; }
    bool redoEnabled() const { return position_ < int(steps_.size()); }
    // Steps done (undoable) and steps in all.
    int position() const { return position_; }
    int size() const { return int(steps_.size()); }

    void markClean() { clean_ = position_; }
    // No state of the history is clean (a history dropped while the document was modified).
    void markUnreachable() { clean_ = -1; }
    bool isClean() const { return clean_ == position_; }

    // The memory the steps hold.
    qsizetype heldBytes() const;

private:
    std::deque<common::UndoStep> steps_;
    int position_ = 0;
    // The position of the clean state; -1 when it was dropped or undone away.
    int clean_ = 0;
};

} // namespace telmiro
