#pragma once

#include "corvel/scan/scan_device.h"

#include <QObject>
#include <functional>

class QThread;

namespace corvel {

// One acquisition on its own thread, so the window keeps painting and answering while pages arrive.
// Each page is saved on that thread too (large pages take a while to write). Its signals come on the
// window's thread, pages in the order scanned and finished last.
class ScanRun : public QObject {
    Q_OBJECT
public:
    // save writes a page and gives the file written, or an empty text when it could not.
    ScanRun(ScanDevice& device, std::function<QString(const ScannedImage&)> save, QObject* parent = nullptr);
    // Stops a running acquisition and waits for it: the device is never left mid-scan.
    ~ScanRun() override;

    void start();
    void cancel();
    bool running() const { return thread_ != nullptr; }

signals:
    void progressed(int page, int linesRead, int totalLines);
    void delivered(const corvel::ScannedImage& page, const QString& savedAs);
    void finished(const corvel::AcquireOutcome& outcome);

private:
    ScanDevice& device_;
    AcquireControl control_;
    AcquireOutcome outcome_;
    QThread* thread_ = nullptr;
};

} // namespace corvel
