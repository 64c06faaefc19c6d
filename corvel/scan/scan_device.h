#pragma once

#include "corvel/scan/scan_types.h"

#include <QList>
#include <atomic>
#include <functional>

namespace corvel {

// What an acquisition reports back while it runs on its own thread.
struct AcquireControl {
    // Set by the window's thread; the acquiring thread stops at its next read.
    std::atomic<bool> cancelRequested{false};
    // page counts from 1; totalLines is -1 when the device cannot tell in advance.
    std::function<void(int page, int linesRead, int totalLines)> progress;
    std::function<void(const ScannedImage&)> deliver;
};

struct AcquireOutcome {
    enum class End { Done, Cancelled, Failed };
    End end = End::Done;
    int pages = 0;
    QString error; // the device's own text when Failed
};

// An image-acquisition device: its sources, their settings and options, and acquisition.
// Everything but acquire runs on the window's thread; acquire runs alone on another thread.
class ScanDevice {
public:
    virtual ~ScanDevice() = default;

    // Finds the installed sources. False with lastError() when none can be used.
    virtual bool open() = 0;
    virtual QString lastError() const = 0;

    virtual QStringList sourceNames() const = 0;
    // -1 while no source is open.
    virtual int currentSource() const = 0;
    virtual bool selectSource(int index) = 0;

    virtual std::optional<ScanSettings> readSettings() = 0;
    // Writes the values that are set; false with lastError() at the first the device refuses.
    virtual bool writeSettings(const ScanSettings& settings) = 0;

    virtual QList<ScanOption> options() = 0;
    virtual bool setOption(const QString& name, const QVariant& value) = 0;

    // Scans one page, or every page of a document feeder, handing each to control.deliver.
    virtual AcquireOutcome acquire(AcquireControl& control) = 0;
};

} // namespace corvel
