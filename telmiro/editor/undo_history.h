#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace telmiro {

// Thirty whole-document images with a position p and a top t (1 <= p <= t <= 30), numbered from 1.
// Images are compared byte for byte, so a command that changed nothing stores nothing. Copies of an
// image share its bytes: the history holds each distinct image once.
class UndoHistory {
public:
    static constexpr int kSlots = 30;

    UndoHistory();

    // Every slot empty, the current image in slots 1 and 2, p = t = 2.
    void reset(const QByteArray& current);
    // Stores image after slot p unless it equals slot p; a full history drops slot 1. False when nothing
    // was stored.
    bool snapshot(QByteArray image);
    // The buffer of an image the history let go of (or refused as unchanged), for the next image to be
    // written into; empty when there is none.
    QByteArray takeSpare() { return std::move(spare_); }
    // One step back (forward): the image to load, nothing at the end of the history.
    std::optional<QByteArray> undo();
    std::optional<QByteArray> redo();

    // The menu's undo stops at slot 2; the toolbar's reaches slot 1 as well when it holds an image of its
    // own (once the history has rolled over).
    bool undoEnabled() const { return position_ > 2; }
    bool deepUndoEnabled() const;
    bool redoEnabled() const { return top_ > position_; }

    int position() const { return position_; }
    int top() const { return top_; }
    // n from 1 to 30.
    const QByteArray& slot(int n) const { return slots_[size_t(n - 1)]; }
    // The memory the images occupy, each distinct buffer counted once.
    qsizetype heldBytes() const;

private:
    void letGo(QByteArray&& image);

    std::array<QByteArray, kSlots> slots_;
    QByteArray spare_;
    int position_ = 2;
    int top_ = 2;
};

} // namespace telmiro
