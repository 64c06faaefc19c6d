// The envelope windows opened from the main window's menu and toolbar, on the table it shows.
#include "editor_fixture.h"

#include "support/pdf_words.h"
#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_designer.h"
#include "telmiro/envelope/envelope_template.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace telmiro_testing {
namespace {

// Text of a cell in columns 2 to 8; column 1 holds the postcode "10008" followed by the row.
QString envelopeCell(int row, int column) {
    return QStringLiteral("信%1列%2").arg(row).arg(column);
}

class EnvelopeMenu : public EditorFixture {
protected:
    // Six rows of eight columns are committed and the selection starts at row 3, the row the
    // designer opens on.
    void SetUp() override {
        EditorFixture::SetUp();
        doc().create(6, 8);
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 8; ++c)
                doc().setText(r, c, c == 1 ? QStringLiteral("10008%1").arg(r) : envelopeCell(r, c));
        doc().commit();
        grid().setSelection({3, 1, 2, 1});
    }

    // Chooses an item of the 信封打印 menu as a user does: open the menu, activate the item.
    void chooseEnvelopeItem(const QString& item) const {
        QMenu* menu = nullptr;
        for (QAction* a : window->menuBar()->actions())
            if (a->text() == QStringLiteral("&X.信封打印"))
                menu = a->menu();
        ASSERT_TRUE(menu);
        // The menu must be exposed before the Return key, or the key would not reach the active
        // item.
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(action(item));
        QTest::keyClick(menu, Qt::Key_Return);
    }
};

// runModal is replaced so each dialog is inspected instead of shown: title, Name label, Post6
// label (the last postcode digit, equal to the row), then Name after next envelope.
TEST_F(EnvelopeMenu, DesignerOpensFromTheMenuAndTheToolbarOnTheCursorRow) {
    QStringList shown;
    window->context().runModal = [&](QDialog& dialog) {
        auto* designer = qobject_cast<telmiro::EnvelopeDesigner*>(&dialog);
        EXPECT_TRUE(designer);
        if (designer) {
            shown << designer->windowTitle() << designer->fieldLabel(telmiro::Field::Name).text()
                  << designer->fieldLabel(telmiro::Field::Post6).text();
            designer->findChild<QAction*>(QStringLiteral("下一封信"))->trigger();
            shown << designer->fieldLabel(telmiro::Field::Name).text();
        }
        return 0;
    };
    chooseEnvelopeItem(QStringLiteral("信封打印模板管理"));
    EXPECT_EQ(shown, QStringList({"信封打印", envelopeCell(3, 4), "3", envelopeCell(4, 4)}));
    shown.clear();
    // The toolbar path must behave like the menu: row 5 opens the designer, and next moves to row
    // 6.
    grid().setSelection({5, 2, 1, 1});
    clickButton(1, 32);
    EXPECT_EQ(shown, QStringList({"信封打印", envelopeCell(5, 4), "5", envelopeCell(6, 4)}));
}

// The designer saves its template to the answered path, and the batch window opened afterwards
// shows that same path in 编辑框2.
TEST_F(EnvelopeMenu, TheTemplatePathStaysForTheBatchWindowOpenedLater) {
    const QString path = file(QStringLiteral("信封.ini"));
    QString shownPath;
    window->context().runModal = [&](QDialog& dialog) {
        if (qobject_cast<telmiro::EnvelopeDesigner*>(&dialog)) {
            prompter.answerFile(path);
            dialog.findChild<QAction*>(QStringLiteral("保存信封模板"))->trigger();
        } else {
            shownPath = dialog.findChild<QLineEdit*>(QStringLiteral("编辑框2"))->text();
        }
        return 0;
    };
    chooseEnvelopeItem(QStringLiteral("信封打印模板管理"));
    chooseEnvelopeItem(QStringLiteral("批量打印信封"));
    EXPECT_EQ(shownPath, path);
    // Saving the template shows exactly one message.
    EXPECT_EQ(prompter.messages().size(), 1u);
}

// The name typed in the cell being edited reaches the designer, which means the edit is committed
// into the document and marks it modified before the dialog opens.
TEST_F(EnvelopeMenu, TheCellBeingTypedInCountsBeforeTheDesignerOpens) {
    grid().setSelection({2, 4, 1, 1});
    grid().editCursorCell(QStringLiteral("王五"), true);
    ASSERT_TRUE(grid().isEditing());
    QString name;
    window->context().runModal = [&](QDialog& dialog) {
        name = static_cast<telmiro::EnvelopeDesigner&>(dialog).fieldLabel(telmiro::Field::Name).text();
        return 0;
    };
    trigger(QStringLiteral("信封打印模板管理"));
    EXPECT_EQ(name, QStringLiteral("王五"));
    EXPECT_FALSE(grid().isEditing());
    EXPECT_EQ(doc().text(2, 4), QStringLiteral("王五"));
    EXPECT_TRUE(window->state().modified);
}

// A template with Name at (100, 60) is saved to the setup file; pressing 按钮1 in the batch window
// and answering yes prints rows 3 and 4 as two PDFs.
TEST_F(EnvelopeMenu, BatchFromTheMainMenuPrintsWithTheLayoutSavedLast) {
    telmiro::EnvelopeLayout saved = telmiro::initialLayout();
    saved[telmiro::Field::Name].left = 100;
    saved[telmiro::Field::Name].top = 60;
    ASSERT_TRUE(telmiro::saveEnvelopeTemplate(saved, telmiro::setupIniPath(common::ProgramDir(dir.path()))));
    window->context().runModal = [](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<telmiro::BatchEnvelopeWindow*>(&dialog));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->text(), QStringLiteral("3"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("编辑框7"))->text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("编辑框5"))->text(), QStringLiteral("6"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
        return 0;
    };
    prompter.answerYes();
    chooseEnvelopeItem(QStringLiteral("批量打印信封"));
    ASSERT_EQ(prompter.pdfs().size(), 2);
    for (int i = 0; i < 2; ++i) {
        bool found = false;
        for (const testing_support::PdfWord& w : testing_support::pdfWords(prompter.pdfs()[i]))
            if (w.text == envelopeCell(3 + i, 4)) {
                found = true;
                // The same points to 0.1 mm conversion as units(): Name lands at 265, 159, where a
                // single envelope puts it.
                EXPECT_NEAR(w.box.left() * 254 / 72, 265, 1); // where a single envelope puts it
                EXPECT_NEAR(w.box.top() * 254 / 72, 159, 1);
            }
        EXPECT_TRUE(found) << i;
    }
}

} // namespace
} // namespace telmiro_testing
