// The batch window opened from the designer: its boxes, the per-envelope messages, the printed rows read
// back from PDF, the fixed sender and the progress window's 取消.
#include "envelope_fixture.h"

#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_designer.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace telmiro;
using namespace envelope_testing;

namespace {

class Batch : public EnvelopeFixture {
protected:
    // Opens the designer on cursor, then the batch window, where run acts as the user would.
    void openBatch(const std::function<void(BatchEnvelopeWindow&)>& run, TableCursor cursor = {3, 1}) {
        openBatchIn(context, run, cursor);
    }
    void openBatchIn(EnvelopeContext& context, const std::function<void(BatchEnvelopeWindow&)>& run,
                     TableCursor cursor = {3, 1}) {
        context.runModal = [&](QDialog& dialog) {
            auto* batch = qobject_cast<BatchEnvelopeWindow*>(&dialog);
            EXPECT_TRUE(batch);
            if (batch) {
                batch->show();
                run(*batch);
            }
            return 0;
        };
        designer = std::make_unique<EnvelopeDesigner>(context, state, table, cursor);
        designer->findChild<QAction*>(QStringLiteral("批量打印"))->trigger();
    }
    void TearDown() override { EXPECT_TRUE(prompter.scriptUsedUp()); }

    static QLineEdit* box(QDialog& w, const QString& name) { return w.findChild<QLineEdit*>(name); }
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
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : prompter.messages())
            texts << m.text;
        return texts;
    }

    EnvelopeState state;
    std::unique_ptr<EnvelopeDesigner> designer;
};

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

TEST_F(Batch, ThreeToFiveAnnouncesAndPrintsEachRowLandscapeAtTwoPointSix) {
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("3"), QStringLiteral("5")); });
    EXPECT_EQ(messageTexts(), QStringList({"计数=1    起始数=3    记录数=3", "计数=2    起始数=3    记录数=4",
                                           "计数=3    起始数=3    记录数=5"}));
    EXPECT_EQ(prompter.messages()[0].title, QStringLiteral("信息："));
    // Each message comes before its envelope.
    QStringList order;
    for (const auto& call : prompter.calls())
        order << call.kind;
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QStringLiteral("message,directPrint,message,directPrint,message,directPrint"));
    EXPECT_EQ(printedNames(), QStringList({cellText(3, 4), cellText(4, 4), cellText(5, 4)}));
    const auto words = testing_support::pdfWords(prompter.pdfs()[2]);
    const auto name = wordOf(words, cellText(5, 4));
    ASSERT_TRUE(name);
    EXPECT_NEAR(units(name->box.left()), int(304 * double(2.6f)), 1);
    EXPECT_NEAR(units(name->box.top()), int(200 * double(2.6f)), 1);
    const QSizeF page = testing_support::pdfPageSize(prompter.pdfs()[0]);
    EXPECT_GT(page.width(), page.height());
    // The designer shows the last envelope printed.
    EXPECT_EQ(state.currentRow, 5);
    EXPECT_EQ(designer->fieldLabel(Field::Name).text(), cellText(5, 4));
}

TEST_F(Batch, SameTextPrintsOneEnvelopeWithoutAMessageAndAReversedRangeNothing) {
    openBatch([](BatchEnvelopeWindow& w) {
        printRows(w, QStringLiteral("6"), QStringLiteral("6"));
        printRows(w, QStringLiteral("5"), QStringLiteral("3"));
    });
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(printedNames(), QStringList({cellText(6, 4)}));
}

TEST_F(Batch, FixedSenderRowComesFromTheBatchWindowAndStaysAfterwards) {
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
    EXPECT_TRUE(state.fixedSender);
    EXPECT_EQ(state.fixedSenderRow, 2);
    EXPECT_TRUE(designer->findChild<QCheckBox*>(QStringLiteral("选择框"))->isChecked());
    EXPECT_EQ(designer->findChild<QLineEdit*>(QStringLiteral("发件人编辑框"))->text(), QStringLiteral("2"));
    designer->findChild<QAction*>(QStringLiteral("上一封信"))->trigger();
    EXPECT_EQ(designer->fieldLabel(Field::SenderPostcode).text(), cellText(2, 8));
    EXPECT_EQ(designer->fieldLabel(Field::Name).text(), cellText(4, 4));
}

TEST_F(Batch, CancellingTheProgressStopsBeforeTheNextEnvelope) {
    // Cancels the progress window while the second message is shown.
    struct CancellingPrompter : testing_support::ScriptedPrompter {
        void message(const QString& text, const QString& title, common::MessageIcon icon) override {
            ScriptedPrompter::message(text, title, icon);
            if (messages().size() == 2)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* progress = qobject_cast<QProgressDialog*>(w);
                        progress && progress->objectName() == QStringLiteral("批量打印进度"))
                        progress->cancel();
        }
    } cancelling;
    EnvelopeContext own{cancelling, context.dir};
    openBatchIn(own, [](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("1"), QStringLiteral("8")); });
    EXPECT_EQ(cancelling.messages().size(), 2u);
    EXPECT_EQ(cancelling.pdfs().size(), 1);
}

TEST_F(Batch, EnvelopesThePrinterRefusedAreCountedAfterTheRun) {
    prompter.breakPrinter();
    openBatch([](BatchEnvelopeWindow& w) { printRows(w, QStringLiteral("2"), QStringLiteral("3")); });
    const auto messages = prompter.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].text, QStringLiteral("有 2 封信封未能打印，请检查打印机。"));
    EXPECT_EQ(messages[2].title, QStringLiteral("错误"));
    EXPECT_EQ(messages[2].icon, common::MessageIcon::Critical);
}

} // namespace
