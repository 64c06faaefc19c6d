/*
 * Test doubles for the clock, shell and application-control interfaces. Each answers from fields
 * the test sets and records what it was asked, so a test can drive code without a real clock,
 * desktop or process exit and then inspect the calls.
 */
#pragma once

#include "common/platform/app_control.h"
#include "common/platform/clock.h"
#include "common/platform/shell.h"
#include "support/qt_printers.h"

#include <QStringList>
#include <vector>

namespace testing_support {

class FixedClock : public common::Clock {
public:
    // now answers at_ until set changes it, so times seen in a test stay fixed.
    explicit FixedClock(QDateTime at = QDateTime(QDate(2012, 5, 3), QTime(9, 5, 3))) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(const QDateTime& at) { at_ = at; }

private:
    QDateTime at_;
};

// Records what would be opened or started; every call succeeds unless told otherwise.
class RecordingShell : public common::Shell {
public:
    bool openFile(const QString& path) override { return record(QStringLiteral("openFile"), {path}); }
    bool openUrl(const QString& url) override { return record(QStringLiteral("openUrl"), {url}); }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        // The program comes first in args, followed by its arguments.
        return record(QStringLiteral("startProgram"), QStringList{program} + arguments);
    }
    bool createDesktopLauncher(const QString& name, const QString& program, const QString& comment) override {
        // The kinds are recorded as createLauncher and removeLauncher, not by the method names.
        return record(QStringLiteral("createLauncher"), {name, program, comment});
    }
    bool removeDesktopLauncher(const QString& name) override {
        return record(QStringLiteral("removeLauncher"), {name});
    }

    struct Call {
        QString kind;
        QStringList args;
    };
    std::vector<Call> calls;
    // Calls are recorded even when succeed is false, and the flag applies to every later call.
    bool succeed = true;

private:
    bool record(const QString& kind, const QStringList& args) {
        calls.push_back({kind, args});
        return succeed;
    }
};

// Tests observe exits and restarts; the caller must stop by itself after asking for one.
class RecordingAppControl : public common::AppControl {
public:
    // Nothing exits or restarts: exit codes are kept in order and restarts are counted.
    void exit(int code) override { exits.push_back(code); }
    void restart() override { ++restarts; }
    std::vector<int> exits;
    int restarts = 0;
};

} // namespace testing_support
