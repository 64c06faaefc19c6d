/*
 * Tests the main window's floating panels. They stay on top only while the main window or a panel
 * is active, and file and colour dialogs lower them and raise them again afterwards. Destroyed
 * panels drop out of the list, and an edge reveal brings a tool panel out at the frame's left edge
 * and hides it once the mouse works in the grid. The fixture builds the window with a
 * PanelWatchingPrompter, whose dialog overrides note the panel's on-top flag before giving the
 * scripted answer.
 */
#include "editor_fixture.h"

#include <QTimer>

using namespace telmiro_testing;

namespace {
// Records whether the panel was on top while each file or colour dialog was open.
class PanelWatchingPrompter : public testing_support::ScriptedPrompter {
public:
    // Each dialog override records first and then delegates, so the recorded flag is the panel's
    // state while the dialog is open.
    QString saveFile(const QString& caption, const QString& dir, const QString& filter) override {
        record();
        return ScriptedPrompter::saveFile(caption, dir, filter);
    }
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override {
        record();
        return ScriptedPrompter::openFile(caption, dir, filter);
    }
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override {
        record();
        return ScriptedPrompter::chooseColor(initial, caption);
    }
    // Reads the window flag itself rather than asking the panels. A null panel records false,
    // which keeps this call harmless after a test deletes the panel.
    void record() {
        onTopDuringDialogs << (panel && panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    QWidget* panel = nullptr;
    const telmiro::FloatingPanels* panels = nullptr;
    QList<bool> onTopDuringDialogs;
};
} // namespace

class Panels : public ::testing::Test {
protected:
    void SetUp() override {
        // Data and settings go into the temporary directory, so one run's stored options cannot
        // leak into another.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
        window =
            std::make_unique<telmiro::MainWindow>(prompter, shell, control, common::ProgramDir(dir.path()));
        panel = new QWidget(window.get(), Qt::Tool);
        panel->resize(160, 300);
        prompter.panel = panel;
        prompter.panels = &window->panels();
        // Without this, showing the panel could take activation from the main window, which every
        // test starts from.
        panel->setAttribute(Qt::WA_ShowWithoutActivating);
        // The panel is registered before either window is shown, so the first activation already
        // covers it.
        window->panels().add(panel);
        window->show();
        panel->show();
        window->activateWindow();
        // The on-top checks depend on the main window being active, so the test stops here if
        // activation never arrives.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QTemporaryDir dir;
    PanelWatchingPrompter prompter;
    testing_support::RecordingShell shell;
    testing_support::RecordingAppControl control;
    std::unique_ptr<telmiro::MainWindow> window;
    QWidget* panel = nullptr;
};

TEST_F(Panels, PanelsAreOnTopOnlyWhileTheMainWindowOrAPanelIsActive) {
    EXPECT_TRUE(window->panels().isOnTop(panel));
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    EXPECT_TRUE(window->panels().isOnTop(panel));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Activating an unrelated window lowers the panels but leaves them visible.
    EXPECT_FALSE(window->panels().isOnTop(panel));
    EXPECT_TRUE(panel->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->panels().isOnTop(panel));
}

TEST_F(Panels, FileAndColourDialogsLowerThePanelsAndRaiseThemAgain) {
    // An empty file answer cancels each dialog. 另存为, 保存, 打开 and the colour choice give four
    // recordings, all expected false.
    prompter.answerFile(QString());
    window->actions().action(QStringLiteral("另存为"))->trigger();
    prompter.answerFile(QString());
    window->actions().action(QStringLiteral("保存"))->trigger();
    prompter.answerFile(QString());
    window->actions().action(QStringLiteral("打开"))->trigger();
    prompter.answerColor(std::nullopt);
    window->chooseColor(Qt::red);
    EXPECT_EQ(prompter.onTopDuringDialogs, (QList<bool>{false, false, false, false}));
    // Cancelled or not, the panels come back.
    EXPECT_TRUE(window->panels().isOnTop(panel));
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(Panels, DestroyedPanelsAreLeftOut) {
    // prompter.panel is cleared next so that record() never reads the deleted widget.
    delete panel;
    prompter.panel = nullptr;
    QWidget second(window.get(), Qt::Tool);
    window->panels().add(&second);
    window->panels().lower();
    EXPECT_FALSE(window->panels().isOnTop(&second));
    window->panels().raise();
    EXPECT_TRUE(window->panels().isOnTop(&second));
    // A deleted panel leaves no null entry behind in the list.
    EXPECT_FALSE(window->panels().contains(nullptr));
}

TEST_F(Panels, ToolPanelComesOutAtTheLeftEdgeAndGoesBackOverTheGrid) {
    // The 200 ms timer drives the reveal, but the test calls tick() directly with a cursor
    // position and a frame, so it needs no waiting.
    auto* timer = window->findChild<QTimer*>(QStringLiteral("时钟1"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_TRUE(timer->isActive());

    auto& reveal = window->edgeReveal();
    panel->hide();
    // The frame's left edge is at x 200. A cursor at x 300 is 100 pixels inside and changes
    // nothing, while x 203 is 3 pixels inside and brings the panel out at x 0.
    const QRect frame(200, 100, 800, 600);
    reveal.tick({300, 300}, frame); // no panel registered yet
    reveal.setPanel(panel);
    reveal.tick({300, 300}, frame);
    EXPECT_FALSE(panel->isVisible());
    reveal.tick({203, 300}, frame);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->x(), 0);
    reveal.tick({203, 310}, frame);
    // The ticks at x 203 in both calls count, so two reveals although the panel was already out
    // for the second.
    EXPECT_EQ(reveal.reveals(), 2);

    QTest::mouseMove(window->grid().viewport(), QPoint(60, 60));
    // Two moves over the grid hide a revealed panel.
    QTest::mouseMove(window->grid().viewport(), QPoint(70, 70));
    EXPECT_FALSE(panel->isVisible());
    reveal.tick({203, 300}, frame);
    ASSERT_TRUE(panel->isVisible());
    // A press in the grid also sends the panel back; the release that follows completes the press.
    QTest::mousePress(window->grid().viewport(), Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseRelease(window->grid().viewport(), Qt::LeftButton, {}, QPoint(80, 60));
}
