#include "telmiro/editor/undo_history.h"

#include <gtest/gtest.h>

using telmiro::UndoHistory;

namespace {
QByteArray image(int n) {
    return QByteArray("image-") + QByteArray::number(n);
}
} // namespace

TEST(UndoHistory, ResetHoldsTheCurrentImageTwiceWithBothCommandsOff) {
    UndoHistory h;
    h.snapshot(image(9));
    h.reset(image(0));
    EXPECT_EQ(h.position(), 2);
    EXPECT_EQ(h.top(), 2);
    EXPECT_EQ(h.slot(1), image(0));
    EXPECT_EQ(h.slot(2), image(0));
    for (int n = 3; n <= UndoHistory::kSlots; ++n)
        EXPECT_EQ(h.slot(n).size(), 1) << n;
    EXPECT_FALSE(h.undoEnabled());
    EXPECT_FALSE(h.redoEnabled());
}

TEST(UndoHistory, AnImageEqualToTheCurrentSlotIsNotStored) {
    UndoHistory h;
    h.reset(image(0));
    EXPECT_FALSE(h.snapshot(image(0)));
    EXPECT_EQ(h.position(), 2);
    EXPECT_TRUE(h.snapshot(image(1)));
    // Equal bytes in another buffer count as equal.
    EXPECT_FALSE(h.snapshot(QByteArray(image(1).constData())));
    EXPECT_EQ(h.position(), 3);
    EXPECT_TRUE(h.undoEnabled());
    EXPECT_FALSE(h.redoEnabled());
}

// Commands snapshot before they change: the first finds the image of the reset, the second stores the
// state after the first change.
TEST(UndoHistory, OneUndoReturnsToTheStateBeforeTheLastTwoCommands) {
    UndoHistory h;
    h.reset(image(0));
    h.snapshot(image(0)); // alignment command, then the document becomes image 1
    h.snapshot(image(1)); // input-format command, then image 2
    EXPECT_EQ(h.undo(), image(0));
    EXPECT_FALSE(h.undoEnabled());
    EXPECT_TRUE(h.redoEnabled());
    EXPECT_EQ(h.redo(), image(1));
    EXPECT_TRUE(h.undoEnabled());
    EXPECT_FALSE(h.redoEnabled());
    EXPECT_EQ(h.redo(), std::nullopt);
}

TEST(UndoHistory, ASnapshotAfterUndoDropsTheImagesAhead) {
    UndoHistory h;
    h.reset(image(0));
    for (int n = 1; n <= 4; ++n)
        h.snapshot(image(n));
    EXPECT_EQ(h.position(), 6);
    h.undo();
    h.undo();
    EXPECT_EQ(h.position(), 4);
    EXPECT_EQ(h.top(), 6);
    h.snapshot(image(7));
    EXPECT_EQ(h.position(), 5);
    EXPECT_EQ(h.top(), 5);
    EXPECT_EQ(h.slot(5), image(7));
    EXPECT_EQ(h.slot(6).size(), 1);
    EXPECT_FALSE(h.redoEnabled());
}

TEST(UndoHistory, AtPositionThirtySlotOneIsDroppedAndTwentyNineStepsRemain) {
    UndoHistory h;
    h.reset(image(0));
    for (int n = 1; n <= 28; ++n)
        h.snapshot(image(n));
    ASSERT_EQ(h.position(), 30);
    ASSERT_EQ(h.slot(1), image(0));
    ASSERT_EQ(h.slot(30), image(28));

    h.snapshot(image(29));
    EXPECT_EQ(h.position(), 30);
    EXPECT_EQ(h.top(), 30);
    EXPECT_EQ(h.slot(1), image(0)); // the old slot 2 moved down
    EXPECT_EQ(h.slot(2), image(1));
    EXPECT_EQ(h.slot(29), image(28));
    EXPECT_EQ(h.slot(30), image(29));

    h.snapshot(image(30));
    EXPECT_EQ(h.slot(1), image(1));
    EXPECT_EQ(h.slot(30), image(30));

    int steps = 0;
    while (h.undo())
        ++steps;
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(h.position(), 1);
    EXPECT_EQ(h.slot(h.position()), image(1));
}

TEST(UndoHistory, UndoAfterAWrapAtThirtyKeepsRedoPossible) {
    UndoHistory h;
    h.reset(image(0));
    for (int n = 1; n <= 40; ++n)
        h.snapshot(image(n));
    EXPECT_EQ(h.undo(), image(39));
    EXPECT_EQ(h.position(), 29);
    EXPECT_EQ(h.redo(), image(40));
    // A new image at 30 after an undo replaces the images ahead, then the full history shifts again.
    h.undo();
    h.snapshot(image(50));
    EXPECT_EQ(h.position(), 30);
    EXPECT_EQ(h.slot(30), image(50));
    EXPECT_EQ(h.slot(29), image(39));
}

TEST(UndoHistory, HeldBytesCountEachImageOnce) {
    UndoHistory h;
    const QByteArray big(100000, 'x');
    h.reset(big);
    // Slots 1 and 2 share one buffer; the empty slots share one byte.
    EXPECT_LT(h.heldBytes(), 100000 + 1000);
    QByteArray other = big;
    other[0] = 'y';
    h.snapshot(other);
    EXPECT_GE(h.heldBytes(), 200000);
    EXPECT_LT(h.heldBytes(), 200000 + 1000);
}
