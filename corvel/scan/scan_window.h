#pragma once

#include "common/platform/program_dir.h"
#include "corvel/scan/scan_types.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace common {
class Prompter;
}

namespace corvel {

class ScanDevice;
class ScanProgressDialog;
class ScanRun;
class ThumbnailCanvas;
struct AcquireOutcome;

// Where "确定并返回" puts the scans: the incoming electronic-document folder, under the document's number.
struct ScanTarget {
    QString edocFolder;
    QString registrationNumber;
};

// The window "数码设备文件扫描": picks a source, sets pixel type, resolution and scan area, acquires
// pages into 图像文件 and finally moves them to the document's electronic documents.
class ScanWindow : public QDialog {
    Q_OBJECT
public:
    // runModal runs the window's own modal windows (source list, options, preview).
    ScanWindow(ScanDevice& device, common::Prompter& prompter, const common::ProgramDir& dir,
               std::function<int(QDialog&)> runModal, ScanTarget target, QWidget* parent = nullptr);
    ~ScanWindow() override;

    // The list entries of the scans attached by "确定并返回", in order.
    const QStringList& attachedEntries() const { return attached_; }
    const ScannedImage& lastImage() const { return last_; }

    void reject() override;

private:
    void chooseSourceWithDialog();
    void fetchDefaults();
    void acquireWithoutDialog();
    void acquireWithDialog();
    void showPreview();
    void attachScannedImages();

    bool makeSelectedSourceCurrent();
    void startAcquisition();
    void keepPage(const ScannedImage& page, const QString& savedAs);
    void finishAcquisition(const AcquireOutcome& outcome);
    void setBusy(bool busy);
    void warn(const QString& text);

    ScanDevice& device_;
    common::Prompter& prompter_;
    common::ProgramDir dir_;
    std::function<int(QDialog&)> runModal_;
    ScanTarget target_;

    QComboBox* sources_;
    QComboBox* pixelType_;
    QLineEdit* resolutionX_;
    QLineEdit* resolutionY_;
    QLineEdit* top_;
    QLineEdit* bottom_;
    QLineEdit* left_;
    QLineEdit* right_;
    ThumbnailCanvas* thumbnail_;
    QList<QPushButton*> buttons_;

    ScanRun* run_ = nullptr;
    ScanProgressDialog* progress_ = nullptr;
    bool saveFailed_ = false;
    ScannedImage last_;
    QStringList attached_;
};

} // namespace corvel
