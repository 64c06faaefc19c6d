/*
 * Tests printing. Ctrl+P runs the page set-up first and then prints the table to a PDF the
 * scripted prompter keeps. A declined print adds no PDF, and set-up or preview leave the document
 * unmodified.
 */
#include "editor_fixture.h"

using namespace telmiro_testing;

TEST_F(EditorFixture, PrintRunsTheSetUpThenPrintsTheTable) {
    doc().setText(1, 1, QStringLiteral("打印内容"));
    doc().commit();
    // The undo history is cleared, so the modified flag afterwards reflects only the print.
    window->session().resetUndoHistory();
    prompter.answerPrint(true);
    QTest::keyClick(&grid(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(prompter.pdfs().size(), 1u);
    // The first recorded call being pageSetup shows that the set-up runs before printing.
    EXPECT_EQ(prompter.calls().front().kind, QStringLiteral("pageSetup"));
    EXPECT_TRUE(testing_support::pdfText(prompter.pdfs().front()).contains(QStringLiteral("打印内容")));
    // A set-up that changes nothing leaves the document as it was.
    EXPECT_FALSE(window->state().modified);

    prompter.answerPrint(false);
    trigger(QStringLiteral("打印"));
    // With the answer false, the PDF count stays at one.
    EXPECT_EQ(prompter.pdfs().size(), 1u);
}

TEST_F(EditorFixture, PrintSetUpThatChangesNothingTakesNoUndoStep) {
    prompter.answerPrint(false);
    trigger(QStringLiteral("打印设置"));
    EXPECT_FALSE(window->state().modified);
    prompter.answerPrint(true);
    // Even accepted, button 6 of toolbar 1 must produce no PDF and no change.
    clickButton(1, 6);
    EXPECT_FALSE(window->state().modified);
    EXPECT_TRUE(prompter.pdfs().isEmpty());
}

TEST_F(EditorFixture, PreviewShowsTheTable) {
    doc().setText(2, 3, QStringLiteral("预览文字"));
    doc().commit();
    clickButton(1, 7);
    ASSERT_EQ(prompter.pdfs().size(), 1u);
    // The last prompter call must be the preview.
    EXPECT_EQ(prompter.calls().back().kind, QStringLiteral("preview"));
    EXPECT_TRUE(testing_support::pdfText(prompter.pdfs().front()).contains(QStringLiteral("预览文字")));
    EXPECT_FALSE(window->state().modified);
}
