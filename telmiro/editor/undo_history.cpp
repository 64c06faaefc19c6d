/*
 * Keeps the steps in a deque, with position_ counting how many are done and clean_ marking the
 * saved position. push trims the redo tail, links the new step to the previous one, and drops the
 * oldest step at the limit, shifting both positions down.
 */
#include "undo_history.h"

namespace telmiro {

void UndoHistory::reset() {
    steps_.clear();
    position_ = clean_ = 0;
}

void UndoHistory::push(common::UndoStep step) {
    steps_.erase(steps_.begin() + position_, steps_.end());
    // A clean state among the trimmed redo steps can never be reached again.
    if (clean_ > position_)
        clean_ = -1;
    if (!steps_.empty())
        step.shareWith(steps_.back());
    steps_.push_back(std::move(step));
    ++position_;
    if (int(steps_.size()) >= kStates) {
        steps_.pop_front();
        --position_;
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

const common::UndoStep* UndoHistory::undo() {
    if (!undoEnabled())
        return nullptr;
    return &steps_[size_t(--position_)];
}

const common::UndoStep* UndoHistory::redo() {
    if (!redoEnabled())
        return nullptr;
    return &steps_[size_t(position_++)];
}

qsizetype UndoHistory::heldBytes() const {
    qsizetype total = 0;
    for (const common::UndoStep& step : steps_)
        total += step.bytes();
    return total;
}

} // namespace telmiro
