#pragma once

#include "common/ini/ini_file.h"
#include "corvel/app/corvel_context.h"
#include "corvel/db/registry_creation.h"
#include "corvel/db/registry_db.h"
#include "support/fakes.h"
#include "support/scripted_prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace corvel_testing {

inline const QString kDbPassword = QStringLiteral("test-口令");
inline const QString kAdmin = QStringLiteral("系统管理员");
inline const QString kAdminPassword = QStringLiteral("123456");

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

} // namespace corvel_testing
