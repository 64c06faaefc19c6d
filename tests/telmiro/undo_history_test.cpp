#include "telmiro/editor/undo_history.h"

#include <gtest/gtest.h>

using common::ChangeReach;
using common::TableDocument;
using telmiro::UndoHistory;

namespace {
// A document whose cell (1, 1) counts the commands done to it.
class Counting : public ::testing::Test {
protected:
    void command(int n) {
        common::UndoStep step(doc, ChangeReach::cells(common::cellAt(1, 1)));
        doc.setText(1, 1, QString::number(n));
        ASSERT_TRUE(step.finish(doc));
        history.push(std::move(step));
    }
    bool undo() {
        const common::UndoStep* step = history.undo();
        if (step)
            step->undo(doc);
        return step;
    }
    bool redo() {
        const common::UndoStep* step = history.redo();
        if (step)
            step->redo(doc);
        return step;
    }
    QString shown() const { return doc.text(1, 1); }

    TableDocument doc{2, 2};
    UndoHistory history;
};
} // namespace

TEST_F(Counting, EachCommandIsOneStepBackAndForth) {
    EXPECT_FALSE(history.undoEnabled());
    command(1); // the first command after a reset can be undone
    EXPECT_TRUE(history.undoEnabled());
    command(2);
    command(3);
    EXPECT_TRUE(undo());
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_TRUE(undo());
    EXPECT_EQ(shown(), QStringLiteral("1"));
    EXPECT_TRUE(redo());
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_TRUE(redo());
    EXPECT_EQ(shown(), QStringLiteral("3"));
    EXPECT_FALSE(redo());
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_EQ(shown(), QString());
    EXPECT_FALSE(undo());
}

TEST_F(Counting, ACommandAfterUndoDropsTheStepsAhead) {
    command(1);
    command(2);
    undo();
    command(7);
    EXPECT_FALSE(history.redoEnabled());
    EXPECT_EQ(history.size(), 2);
    undo();
    EXPECT_EQ(shown(), QStringLiteral("1"));
}

TEST_F(Counting, ThirtyStatesHoldTwentyNineStepsTheOldestDroppedFirst) {
    for (int n = 1; n <= 40; ++n)
        command(n);
    EXPECT_EQ(history.size(), UndoHistory::kStates - 1);
    int steps = 0;
    while (undo())
        ++steps;
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(shown(), QStringLiteral("11"));
}

// The clean state is the one saved: modified is any other state, and a clean state undone away and
// replaced is gone for good.
TEST_F(Counting, CleanFollowsThePositionOfTheSavedState) {
    EXPECT_TRUE(history.isClean());
    command(1);
    EXPECT_FALSE(history.isClean());
    undo();
    EXPECT_TRUE(history.isClean());
    redo();
    history.markClean();
    command(2);
    EXPECT_FALSE(history.isClean());
    undo();
    EXPECT_TRUE(history.isClean());
    undo();
    command(3); // the saved state was ahead: no way back to it
    EXPECT_FALSE(history.isClean());
    undo();
    EXPECT_FALSE(history.isClean());

    history.reset();
    command(1);
    history.markClean();
    for (int n = 2; n <= 40; ++n)
        command(n); // the clean state falls off the start
    while (undo())
        EXPECT_FALSE(history.isClean());
}
