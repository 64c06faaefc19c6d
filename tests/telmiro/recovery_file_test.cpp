/*
 * Tests the recovery copy the editor keeps of an unsaved table. Edits reach a file under the test
 * directory by a timer rather than on each keystroke, and a clean save removes that file. A copy
 * found in the recovery folder at start is offered through the prompter, loaded as a modified
 * untitled table, and then deleted. The fixture helpers find the window's RecoveryFile child, read
 * its file back, and call update() so a test need not wait for the timer.
 */
#include "editor_fixture.h"

#include "telmiro/editor/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace telmiro_testing;

class RecoveryFile : public EditorFixture {
protected:
    // Looked up on each call, so it follows whatever window the fixture currently holds.
    telmiro::RecoveryFile* recovery() const { return window->findChild<telmiro::RecoveryFile*>(); }
    // An unreadable file yields an empty array, so a comparison with doc().toBytes() fails instead
    // of throwing.
    QByteArray copy() const {
        QFile f(recovery()->path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void tick() const { recovery()->update(); }
};

TEST_F(RecoveryFile, ChangesAreCopiedAndACleanSaveRemovesTheCopy) {
    ASSERT_TRUE(recovery()->path().startsWith(QDir(dir.path()).absolutePath()));
    // Before any edit an update writes nothing, because an unmodified table gets no copy.
    tick();
    EXPECT_FALSE(QFile::exists(recovery()->path()));
    edit(1, 1, QStringLiteral("未存"));
    // The timer writes within about a second, not on the keystroke.
    EXPECT_FALSE(QFile::exists(recovery()->path()));
    // Gives the timer up to three seconds to write the first copy.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(recovery()->path()); }, 3000));
    EXPECT_EQ(copy(), doc().toBytes());
    edit(1, 2, QStringLiteral("又改"));
    tick();
    EXPECT_EQ(copy(), doc().toBytes());
    // Saving to a named file leaves the table clean, so the next update deletes the copy.
    ASSERT_TRUE(window->session().saveDocumentAs(file(QStringLiteral("t.grd"))));
    tick();
    EXPECT_FALSE(QFile::exists(recovery()->path()));
}

TEST_F(RecoveryFile, ACopyLeftByAnUncleanEndIsOfferedAtStart) {
    common::TableDocument left(4, 3);
    left.setText(2, 2, QStringLiteral("找回"));
    ASSERT_TRUE(QDir().mkpath(telmiro::RecoveryFile::folder()));
    const QString leftPath = QDir(telmiro::RecoveryFile::folder()).filePath(QStringLiteral("999999.grd"));
    QFile f(leftPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(left.toBytes());
    f.close();

    prompter.answerYes();
    // With no file arguments, start reads the recovery folder; the prompter's prepared Yes answers
    // its one question.
    window->start({});
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("发现未保存的表格，是否恢复？"));
    EXPECT_EQ(doc().text(2, 2), QStringLiteral("找回"));
    EXPECT_TRUE(window->state().modified);
    EXPECT_EQ(title(), kUntitled + QStringLiteral("*"));
    // Once loaded, the offered copy is removed, so a later start cannot offer it twice.
    EXPECT_FALSE(QFile::exists(leftPath));
    // Its own copy is never offered: the next start finds nothing.
    tick();
    window->start({});
    EXPECT_EQ(prompter.calls().size(), 1u);
    window->state().modified = false;
}
