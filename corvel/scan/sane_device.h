#pragma once

#include "corvel/scan/scan_device.h"

#include <QByteArrayList>

namespace corvel {

// The scanners and cameras that SANE reaches. SANE is started on open() and ended with the object,
// so that a later object reads the configuration afresh; only one object exists at a time.
class SaneScanDevice : public ScanDevice {
public:
    SaneScanDevice() = default;
    ~SaneScanDevice() override;
    SaneScanDevice(const SaneScanDevice&) = delete;
    SaneScanDevice& operator=(const SaneScanDevice&) = delete;

    bool open() override;
    QString lastError() const override { return lastError_; }
    QStringList sourceNames() const override { return names_; }
    int currentSource() const override { return current_; }
    bool selectSource(int index) override;
    std::optional<ScanSettings> readSettings() override;
    bool writeSettings(const ScanSettings& settings) override;
    QList<ScanOption> options() override;
    bool setOption(const QString& name, const QVariant& value) override;
    AcquireOutcome acquire(AcquireControl& control) override;

private:
    void closeSource();
    int optionIndex(const char* name) const;
    std::optional<QVariant> optionValue(int index) const;
    bool setOptionAt(int index, const QVariant& value);
    // Sets a named option when the source has it; true when it has none.
    bool setIfPresent(const char* name, const QVariant& value);
    bool batchSource() const;
    bool fail(const QString& text);

    bool started_ = false;
    void* handle_ = nullptr;
    QByteArrayList deviceNames_;
    QStringList names_;
    int current_ = -1;
    QString lastError_;
};

} // namespace corvel
