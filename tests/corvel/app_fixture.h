#pragma once

#include "common/ini/ini_file.h"
#include "corvel/app/main_window.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "support/fakes.h"
#include "support/scripted_prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace corvel_testing {

inline const QString kDbPassword = QStringLiteral("test-口令");
inline const QString kAdmin = QStringLiteral("系统管理员");
inline const QString kAdminPassword = QStringLiteral("管理员口令");

// A temporary program folder with a fresh registry database and the fakes of every seam.
struct AppFixture {
    QTemporaryDir dir;
    corvel::RegistryDb db;
    testing_support::ScriptedPrompter prompter;
    testing_support::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 5, 3))};
    testing_support::RecordingShell shell;
    testing_support::RecordingAppControl control;
    corvel::CorvelContext context{db,         prompter, clock, shell, control, common::ProgramDir(dir.path()),
                                  kDbPassword};
    // Passwords typed into the login window, one per click of 登录.
    QStringList loginPasswords{kAdminPassword};

    AppFixture() {
        // Per-user settings (window size, column widths) start empty in each test and stay in its folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, file(QStringLiteral("settings")));
        makeDatabase(file(QStringLiteral("swdata.mdb")));
        context.runModal = [this](QDialog& dialog) { return driveModal(dialog); };
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    void makeDatabase(const QString& path, const QString& year = QStringLiteral("2026")) {
        QString error;
        ASSERT_TRUE(corvel::createRegistryDatabase(
            {path, kDbPassword, kAdmin, kAdminPassword, year, QStringLiteral("测试单位")}, error))
            << error.toStdString();
    }

    // Stand-alone mode, so start-up asks nothing before the login.
    void standAlone() { localSetting(QStringLiteral("单机模式"), QStringLiteral("是")); }
    void localSetting(const QString& key, const QString& value) {
        common::IniFile(file(QStringLiteral("peizi.ini"))).write(QStringLiteral("管理项目"), key, value);
    }
    void netSetting(const QString& key, const QString& value) {
        common::IniFile(file(QStringLiteral("NetPeizi.ini"))).write(QStringLiteral("Net"), key, value);
    }

    // Object names of the modal windows shown, in order.
    QStringList modals;
    // Runs on every modal window other than the login, instead of exec().
    std::function<int(QDialog&)> onModal = [](QDialog&) { return int(QDialog::Rejected); };

    int driveModal(QDialog& dialog) {
        modals << dialog.objectName();
        if (dialog.objectName() != QStringLiteral("登录窗口"))
            return onModal(dialog);
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("口令编辑框"));
        auto* login = dialog.findChild<QPushButton*>(QStringLiteral("登录按钮"));
        for (const QString& typed : loginPasswords) {
            password->setText(typed);
            QTest::mouseClick(login, Qt::LeftButton);
            if (dialog.result() == QDialog::Accepted || !control.exits.empty())
                break;
        }
        return dialog.result();
    }
};

// The main window after a stand-alone start, shown and active so that focus moves as for a user, on the
// given tab. before runs ahead of the start, seed once the database is open.
struct StartedWindow {
    AppFixture f;
    std::unique_ptr<corvel::MainWindow> w;

    explicit StartedWindow(int tab, const std::function<void(AppFixture&)>& before = {},
                           const std::function<void(AppFixture&)>& seed = {}) {
        f.standAlone();
        if (before)
            before(f);
        w = std::make_unique<corvel::MainWindow>(f.context);
        EXPECT_TRUE(w->start());
        if (seed)
            seed(f);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        find<QTabWidget>("高级选择夹1")->setCurrentIndex(tab);
        f.prompter.clear();
    }

    template <typename T> T* find(const char* name) const {
        T* widget = w->findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    QString caption(const char* name) const { return find<QPushButton>(name)->text(); }

    // Radio buttons and check boxes react only on their indicator and text, so they are clicked there.
    void click(const char* name) {
        auto* button = find<QAbstractButton>(name);
        const bool indicator = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator ? QPoint(6, button->height() / 2) : QPoint());
    }
    // Text set as a whole, as a paste over the box's text would: the box reports it as edited.
    void type(const char* name, const QString& text) {
        QLineEdit* box = edit(name);
        box->setFocus();
        box->selectAll();
        box->insert(text);
    }
};

} // namespace corvel_testing
