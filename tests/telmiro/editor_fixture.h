#pragma once

#include "common/table/grid_view.h"
#include "support/fakes.h"
#include "support/scripted_prompter.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/status_panes.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace telmiro_testing {

// A temporary program folder, user data and settings folders, the fakes of every seam and the real main
// window, shown offscreen.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("config")));
        window =
            std::make_unique<telmiro::MainWindow>(prompter, shell, control, common::ProgramDir(dir.path()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        // The window asks before it goes only when a test left changes behind on purpose.
        window.reset();
        EXPECT_TRUE(prompter.scriptUsedUp());
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    QAction* action(const QString& name) const {
        QAction* a = window->findChild<QAction*>(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    void trigger(const QString& name) const { action(name)->trigger(); }
    // Clicks toolbar button index (numbered with the separators, from 1).
    void clickButton(int toolbar, int index) const {
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("工具条%1").arg(toolbar));
        QWidget* button = bar->widgetForAction(telmiro::toolbarButton(*bar, index));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    QString pane(int bar, int index) const { return window->statusPanes(bar).text(index); }
    common::TableDocument& doc() const { return window->document(); }
    common::GridView& grid() const { return window->grid(); }
    QString title() const { return window->windowTitle(); }

    // A table file holding text at (1, 1).
    QString writeTable(const QString& name, const QString& text, int rows = 3, int columns = 2) const {
        common::TableDocument table(rows, columns);
        table.setText(1, 1, text);
        EXPECT_TRUE(table.saveFile(file(name)));
        return file(name);
    }
    // A change the way most commands make one: snapshot first.
    void edit(int row, int column, const QString& text) const {
        window->session().edit(telmiro::Snapshot::Before, [&] { doc().setText(row, column, text); });
    }

    QTemporaryDir dir;
    testing_support::ScriptedPrompter prompter;
    testing_support::RecordingShell shell;
    testing_support::RecordingAppControl control;
    std::unique_ptr<telmiro::MainWindow> window;
};

inline const QString kUntitled = QStringLiteral("Telmiro增强版(信封打印系统) V 3.30 - [未标题]");
inline QString titled(const QString& path) {
    return QStringLiteral("Telmiro增强版(信封打印系统) V 3.30 - [") + path + QLatin1Char(']');
}

} // namespace telmiro_testing
