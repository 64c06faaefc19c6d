/*
 * Runs ScanDevice::acquire on a QThread and turns its progress and page callbacks into signals
 * queued to this object's thread. The thread exists only from start until the finished handler
 * frees it, so start may then run again.
 */
#include "corvel/scan/scan_run.h"

#include <QThread>

namespace corvel {

ScanRun::ScanRun(ScanDevice& device, std::function<QString(const ScannedImage&)> save, QObject* parent)
    : QObject(parent), device_(device) {
    control_.progress = [this, lastPage = 0, lastLines = -1](int page, int lines, int total) mutable {
        if (page == lastPage && lines == lastLines)
            return;
        lastPage = page;
        lastLines = lines;
        QMetaObject::invokeMethod(
            this, [this, page, lines, total] { emit progressed(page, lines, total); }, Qt::QueuedConnection);
    };
    // The save runs here, on the acquiring thread, before the page and its file name are queued.
    control_.deliver = [this, save = std::move(save)](const ScannedImage& page) {
        const QString savedAs = save(page);
        QMetaObject::invokeMethod(
            this, [this, page, savedAs] { emit delivered(page, savedAs); }, Qt::QueuedConnection);
    };
}

ScanRun::~ScanRun() {
    if (!thread_)
        return;
    control_.cancelRequested = true;
    thread_->wait();
    delete thread_;
}

void ScanRun::start() {
    // Only one acquisition at a time: a second start while one runs does nothing.
    if (thread_)
        return;
    control_.cancelRequested = false;
    thread_ = QThread::create([this] { outcome_ = device_.acquire(control_); });
    connect(thread_, &QThread::finished, this, [this] {
        // QThread::finished fires while the thread is still ending; waiting makes the delete and
        // the read of outcome_ follow its end.
        thread_->wait();
        delete thread_;
        // Cleared before the signal, so running() is already false in any finished slot.
        thread_ = nullptr;
        emit finished(outcome_);
    });
    thread_->start();
}

void ScanRun::cancel() {
    // Only sets the flag in the control the acquiring thread was given; the run ends when acquire
    // returns.
    control_.cancelRequested = true;
}

} // namespace corvel
