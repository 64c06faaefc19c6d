// The batch window opened from the designer: its boxes, the range choices, the one question before a run,
// the printed rows read back from PDF, the fixed sender and the progress window's 取消.
#include "envelope_fixture.h"

#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_designer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace telmiro;
using namespace envelope_testing;

namespace {

// Fixture for the batch window. Each test reaches the window through the designer's 批量打印 action,
// as a user would, and the prompter plays back scripted answers.
class Batch : public EnvelopeFixture {
protected:
    // Opens the designer on cursor, then the batch window, where run acts as the user would.
    void openBatch(const std::function<void(BatchEnvelopeWindow&)>& run, TableCursor cursor = {3, 1}) {
        openBatchIn(context, run, cursor);
    }
    // The runModal hook stands in for running the dialog modally. It is called while trigger()
    // runs, which is why the user steps in run can act on the window before the call returns.
    void openBatchIn(EnvelopeContext& context, const std::function<void(BatchEnvelopeWindow&)>& run,
                     TableCursor cursor = {3, 1}) {
        // The window is shown before run so that clicks and key presses reach visible widgets. The
        // hook returns 0 whatever the user steps did.
        context.runModal = [&](QDialog& dialog) {
            auto* batch = qobject_cast<BatchEnvelopeWindow*>(&dialog);
            // A dialog of another type fails the test here instead of being dereferenced as a
            // batch window.
            EXPECT_TRUE(batch);
            if (batch) {
                batch->show();
                run(*batch);
            }
            return 0;
        };
        // The designer is built on cursor, and the batch window takes its starting boxes from that
        // cursor.
        designer = std::make_unique<EnvelopeDesigner>(context, state, table, cursor);
        designer->findChild<QAction*>(QStringLiteral("批量打印"))->trigger();
    }
    // Every scripted answer must be consumed. A test that scripts a yes when no question is asked
    // fails here.
    void TearDown() override { EXPECT_TRUE(prompter.scriptUsedUp()); }

    static QLineEdit* box(QDialog& w, const QString& name) { return w.findChild<QLineEdit*>(name); }
    // 编辑框1 takes the first row and 编辑框7 the last, and 按钮1 starts the run. Called twice on one
    // window, it starts two runs.
    static void printRows(QDialog& w, const QString& first, const QString& last) {
        box(w, QStringLiteral("编辑框1"))->setText(first);
        box(w, QStringLiteral("编辑框7"))->setText(last);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
    }
    // The name (column 4) printed in each PDF, in order.
    QStringList printedNames() const {
        QStringList names;
        for (const QString& pdf : prompter.pdfs()) {
            QString name;
            for (const auto& w : testing_support::pdfWords(pdf))
                if (w.text.endsWith(QStringLiteral("列4")))
                    name = w.text;
            names << name;
        }
        return names;
    }
    // Collects the text of each message the prompter recorded, in order.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : prompter.messages())
            texts << m.text;
        return texts;
    }

    // Shared with the designer, so a test can read back the row the batch run left current and the
    // fixed sender it set.
    EnvelopeState state;
    std::unique_ptr<EnvelopeDesigner> designer;
};

// The cursor {2, 3} fills the boxes with rows 2 and 4. These are the same rows 2 to 4 that 单选框2
// prints in RangeChoicesPickTheirRows. 编辑框5 shows the table's row count, 编辑框6 the sender row, and
// 单选框5 is the default choice.
TEST_F(Batch, OpensWithTheSelectionTheRowCountAndTheTemplatePath) {
    state.templatePath = QStringLiteral("/模板/信封.ini");
    openBatch(
        [](BatchEnvelopeWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("批量信封打印设置"));
            EXPECT_EQ(w.size(), QSize(380, 345));
            EXPECT_EQ(box(w, QStringLiteral("编辑框1"))->text(), QStringLiteral("2"));
            EXPECT_EQ(box(w, QStringLiteral("编辑框7"))->text(), QStringLiteral("4"));
            EXPECT_EQ(box(w, QStringLiteral("编辑框5"))->text(), QStringLiteral("8"));
            EXPECT_EQ(box(w, QStringLiteral("编辑框2"))->text(), QStringLiteral("/模板/信封.ini"));
            EXPECT_EQ(box(w, QStringLiteral("编辑框6"))->text(), QStringLiteral("1"));
            EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("单选框5"))->isChecked());
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("标签1"))->text(),
                      QStringLiteral("从第:      封到第      封"));
        },
        {2, 3});
}

// Three rows ask one yes/no question and open one progress window, then make one direct print per
// row. The order of the recorded calls proves the question comes first.
TEST_F(Batch, ThreeToFiveAsksOnceThenPrintsEachRowWhereTheDesignerPrints) {
    prompter.answerYes();
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("3"), QStringLiteral("5")); });
    QStringList order;
    for (const auto& call : prompter.calls())
        order << call.kind;
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QStringLiteral("yesno,progress,directPrint,directPrint,directPrint"));
    EXPECT_EQ(prompter.calls()[0].text,
              QStringLiteral("将打印 3 封信封（第 3 行到第 5 行）。\n开始打印吗？"));
    EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("批量打印"));
    EXPECT_EQ(prompter.calls()[1].title, QStringLiteral("批量打印"));
    // One PDF per row, in row order from 3 to 5.
    EXPECT_EQ(printedNames(), QStringList({cellText(3, 4), cellText(4, 4), cellText(5, 4)}));
    // The third PDF is row 5. Its name must sit at the designer's 304 and 200 scaled by
    // kPrintFactor, so a batch envelope is laid out like a single one.
    const auto words = testing_support::pdfWords(prompter.pdfs()[2]);
    const auto name = wordOf(words, cellText(5, 4));
    ASSERT_TRUE(name);
    EXPECT_NEAR(units(name->box.left()), int(304 * double(kPrintFactor)), 1);
    EXPECT_NEAR(units(name->box.top()), int(200 * double(kPrintFactor)), 1);
    // The designer's paper and orientation: A4 upright.
    const QSizeF page = testing_support::pdfPageSize(prompter.pdfs()[0]);
    EXPECT_LT(page.width(), page.height());
    // The designer shows the last envelope printed.
    EXPECT_EQ(state.currentRow, 5);
    EXPECT_EQ(designer->fieldLabel(Field::Name).text(), cellText(5, 4));
}

// The scripted "no" must be consumed, which TearDown checks, so the question is asked. Nothing
// prints and no message follows.
TEST_F(Batch, AnsweringNoPrintsNothing) {
    prompter.answerNo();
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("1"), QStringLiteral("8")); });
    EXPECT_TRUE(prompter.pdfs().isEmpty());
    EXPECT_TRUE(prompter.messages().empty());
}

// All cases use the cursor {2, 3}. Only the cases printing more than one row script a "yes",
// because a single row prints without asking. The prefix cases match postcodes that begin with
// 编辑框3's text: 100086 matches row 6 only, while 10008 matches every row.
TEST_F(Batch, RangeChoicesPickTheirRows) {
    const struct {
        const char16_t* radio;
        const char16_t* prefix;
        QList<int> rows;
    } cases[] = {
        {u"单选框1", u"", {1, 2, 3, 4, 5, 6, 7, 8}}, // 所有信封, whatever the boxes say
        {u"单选框3", u"", {2}},                      // 当前信封: the first of the selection
        {u"单选框4", u"100086", {6}},                // 条件选择 by the postcode's beginning
        {u"单选框4", u"10008", {1, 2, 3, 4, 5, 6, 7, 8}},
        {u"单选框2", u"", {2, 3, 4}}, // 选定信封: 编辑框1 to 编辑框7
    };
    for (const auto& c : cases) {
        // Drops the previous case's PDFs and calls, so printedNames sees this case only.
        prompter.clear();
        if (c.rows.size() > 1)
            prompter.answerYes();
        openBatch(
            [&](BatchEnvelopeWindow& w) {
                w.findChild<QRadioButton*>(QString::fromUtf16(c.radio))->click();
                box(w, QStringLiteral("编辑框3"))->setText(QString::fromUtf16(c.prefix));
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
            },
            {2, 3});
        QStringList expected;
        for (int row : c.rows)
            expected << cellText(row, 4);
        // Names the radio button in the failure output, so a failing case can be told apart.
        EXPECT_EQ(printedNames(), expected) << QString::fromUtf16(c.radio).toStdString();
    }
}

// Typing into 编辑框3 checks 单选框4 on its own. Only row 7 matches, so no answer is scripted and none
// may be asked.
TEST_F(Batch, TypingAPostcodeBeginningChoosesByIt) {
    openBatch([](BatchEnvelopeWindow& w) {
        QTest::keyClicks(box(w, QStringLiteral("编辑框3")), QStringLiteral("100087"));
        EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("单选框4"))->isChecked());
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
    });
    EXPECT_EQ(printedNames(), QStringList{cellText(7, 4)});
}

// Three runs in one window. Rows 7 to 12 are cut to 7 and 8, and the question counts the 12 - 8 =
// 4 rows dropped. Rows 10 to 12 all lie past the table and give a warning without a question.
// Prefix 9 matches no row and gives the plain message. One "yes" is scripted, for the first run
// only.
TEST_F(Batch, RowsPastTheTablesEndAreLeftOutAndSaid) {
    prompter.answerYes();
    openBatch([](BatchEnvelopeWindow& w) {
        printRows(w, QStringLiteral("7"), QStringLiteral("12"));
        printRows(w, QStringLiteral("10"), QStringLiteral("12"));
        box(w, QStringLiteral("编辑框3"))->setText(QStringLiteral("9"));
        w.findChild<QRadioButton*>(QStringLiteral("单选框4"))->click();
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
    });
    EXPECT_EQ(prompter.calls()[0].text,
              QStringLiteral(
                  "将打印 2 封信封（第 7 行到第 8 行）。\n表格只有 8 行，其后的 4 封不打印。\n开始打印吗？"));
    EXPECT_EQ(printedNames(), QStringList({cellText(7, 4), cellText(8, 4)}));
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("没有可打印的信封：所选的行都在表格之外（表格只有 8 行）。"));
    EXPECT_EQ(messages[0].icon, common::MessageIcon::Warning);
    EXPECT_EQ(messages[1].text, QStringLiteral("没有可打印的信封。"));
}

// Equal boxes print the one row with neither a question nor a message. A first row above the last
// prints nothing and stays silent.
TEST_F(Batch, SameTextPrintsOneEnvelopeWithoutAMessageAndAReversedRangeNothing) {
    openBatch([](BatchEnvelopeWindow& w) {
        printRows(w, QStringLiteral("6"), QStringLiteral("6"));
        printRows(w, QStringLiteral("5"), QStringLiteral("3"));
    });
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(printedNames(), QStringList({cellText(6, 4)}));
}

// 编辑框6 names row 2 as the sender, and clicking 单选框6 fixes it. Both envelopes, rows 4 and 5, then
// carry row 2's columns 6 and 8.
TEST_F(Batch, FixedSenderRowComesFromTheBatchWindowAndStaysAfterwards) {
    prompter.answerYes();
    openBatch([](BatchEnvelopeWindow& w) {
        box(w, QStringLiteral("编辑框6"))->setText(QStringLiteral("2"));
        QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("单选框6")), Qt::LeftButton, {},
                          QPoint(4, 4));
        printRows(w, QStringLiteral("4"), QStringLiteral("5"));
    });
    for (const QString& pdf : prompter.pdfs()) {
        const auto words = testing_support::pdfWords(pdf);
        EXPECT_TRUE(wordOf(words, cellText(2, 6))) << pdf.toStdString();
        EXPECT_TRUE(wordOf(words, cellText(2, 8))) << pdf.toStdString();
    }
    EXPECT_EQ(prompter.pdfs().size(), 2);
    // The fixed sender outlives the batch window: the designer's state, check box and box keep it.
    // Stepping back to row 4 still shows row 2's sender postcode.
    EXPECT_TRUE(state.fixedSender);
    EXPECT_EQ(state.fixedSenderRow, 2);
    EXPECT_TRUE(designer->findChild<QCheckBox*>(QStringLiteral("选择框"))->isChecked());
    EXPECT_EQ(designer->findChild<QLineEdit*>(QStringLiteral("发件人编辑框"))->text(), QStringLiteral("2"));
    designer->findChild<QAction*>(QStringLiteral("上一封信"))->trigger();
    EXPECT_EQ(designer->fieldLabel(Field::SenderPostcode).text(), cellText(2, 8));
    EXPECT_EQ(designer->fieldLabel(Field::Name).text(), cellText(4, 4));
}

// With the cancel scripted at 2, rows 1 and 2 print and the run stops before row 3. Cancelling
// shows no message.
TEST_F(Batch, CancellingTheProgressStopsBeforeTheNextEnvelope) {
    prompter.answerYes();
    prompter.cancelProgressAt(2);
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("1"), QStringLiteral("8")); });
    EXPECT_EQ(printedNames(), QStringList({cellText(1, 4), cellText(2, 4)}));
    EXPECT_TRUE(prompter.messages().empty());
}

// With the printer broken, both envelopes of rows 2 and 3 fail. The failures are reported once
// after the run, in a single critical message giving the count, not once per envelope.
TEST_F(Batch, EnvelopesThePrinterRefusedAreCountedAfterTheRun) {
    prompter.breakPrinter();
    prompter.answerYes();
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("2"), QStringLiteral("3")); });
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("有 2 封信封未能打印，请检查打印机。"));
    EXPECT_EQ(messages[0].title, QStringLiteral("错误"));
    EXPECT_EQ(messages[0].icon, common::MessageIcon::Critical);
}

} // namespace
