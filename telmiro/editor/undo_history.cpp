#include "undo_history.h"

#include <QSet>

namespace telmiro {

namespace {
// An empty slot holds one byte; all of them share this buffer.
const QByteArray& emptyImage() {
    static const QByteArray empty(1, '\0');
    return empty;
}
} // namespace

UndoHistory::UndoHistory() {
    reset(emptyImage());
}

void UndoHistory::reset(const QByteArray& current) {
    slots_.fill(emptyImage());
    slots_[0] = current;
    slots_[1] = current;
    position_ = top_ = 2;
}

// Keeps an image's buffer for the next image when no slot shares it.
void UndoHistory::letGo(QByteArray&& image) {
    if (image.isDetached() && image.capacity() > spare_.capacity())
        spare_ = std::move(image);
    image = emptyImage();
}

bool UndoHistory::snapshot(QByteArray image) {
    if (image == slot(position_)) {
        letGo(std::move(image));
        return false;
    }
    if (position_ < top_) {
        for (int n = position_ + 1; n <= kSlots; ++n)
            letGo(std::move(slots_[size_t(n - 1)]));
        top_ = position_;
    }
    if (top_ < kSlots)
        ++top_;
    if (position_ == kSlots) {
        letGo(std::move(slots_[0]));
        for (int n = 2; n <= kSlots; ++n)
            slots_[size_t(n - 2)] = std::move(slots_[size_t(n - 1)]);
        position_ = top_ = kSlots;
    } else {
        ++position_;
    }
    slots_[size_t(position_ - 1)] = std::move(image);
    return true;
}

std::optional<QByteArray> UndoHistory::undo() {
    if (position_ <= 1)
        return std::nullopt;
    --position_;
    return slot(position_);
}

std::optional<QByteArray> UndoHistory::redo() {
    if (position_ >= top_)
        return std::nullopt;
    ++position_;
    return slot(position_);
}

bool UndoHistory::deepUndoEnabled() const {
    if (position_ != 2)
        return position_ > 2;
    const QByteArray& first = slots_[0];
    const QByteArray& second = slots_[1];
    return first.constData() != second.constData() && first != second;
}

qsizetype UndoHistory::heldBytes() const {
    QSet<const char*> seen;
    qsizetype total = 0;
    for (const QByteArray& image : slots_) {
        if (seen.contains(image.constData()))
            continue;
        seen.insert(image.constData());
        total += image.capacity();
    }
    return total;
}

} // namespace telmiro
