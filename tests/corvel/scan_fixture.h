#pragma once

#include "corvel/scan/sane_device.h"
#include "corvel/scan/scan_window.h"
#include "support/scripted_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace corvel_testing {

// SANE's virtual scanner in a configuration of the tests' own: SANE_CONFIG_DIR names a folder whose
// dll.conf loads only the test backend, so the host's scanners and settings never take part. SANE keeps
// the folder it first read for the whole process, so every test rewrites the files of one folder; each
// device object starts SANE afresh and reads them again.
struct SaneConfig {
    // testConf: lines of test.conf after the defaults (two devices, grey at 8 bits, 50 dpi, 80 × 100 mm).
    explicit SaneConfig(const QByteArray& testConf = {}, bool withTestBackend = true) {
        static QTemporaryDir dir;
        folder = dir.path();
        write(QStringLiteral("dll.conf"), withTestBackend ? "test\n" : "");
        write(QStringLiteral("test.conf"), "number_of_devices 2\nmode Gray\ndepth 8\nresolution 50.0\n"
                                           "test-picture \"Color pattern\"\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\n"
                                           "br_y 100.0\n" +
                                               testConf);
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(folder));
    }
    void write(const QString& name, const QByteArray& text) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString folder;
};

// Waits with the event loop running, as the window does while a scan runs on its own thread.
inline bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

inline QStringList bmpNames(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
}

// A program folder with 图像文件 and 收文电子版, the virtual scanner and the window over them.
struct ScanSetup {
    explicit ScanSetup(const QByteArray& testConf = {}, bool withTestBackend = true)
        : sane(testConf, withTestBackend) {
        EXPECT_TRUE(QDir(program.path()).mkpath(QStringLiteral("图像文件")));
        EXPECT_TRUE(QDir(program.path()).mkpath(QStringLiteral("收文电子版")));
    }
    QString scans() const { return program.filePath(QStringLiteral("图像文件")); }
    QString edocs() const { return program.filePath(QStringLiteral("收文电子版")); }

    void openWindow(const QString& number = QStringLiteral("20260001")) {
        window = std::make_unique<corvel::ScanWindow>(
            device, prompter, common::ProgramDir(program.path()),
            [this](QDialog& dialog) { return modal ? modal(dialog) : int(QDialog::Rejected); },
            corvel::ScanTarget{edocs(), number});
    }
    template <typename W> W* find(const char* name) const {
        W* w = window->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    bool scanning() const { return !find<QPushButton>("获取图象按钮")->isEnabled(); }
    // Clicks a button that starts a scan and waits until the scan has ended.
    void scanWith(const char* button) {
        click(button);
        EXPECT_TRUE(waitUntil([this] { return !scanning(); }));
    }

    SaneConfig sane;
    QTemporaryDir program;
    testing_support::ScriptedPrompter prompter;
    std::function<int(QDialog&)> modal;
    corvel::SaneScanDevice device;
    std::unique_ptr<corvel::ScanWindow> window;
};

} // namespace corvel_testing
