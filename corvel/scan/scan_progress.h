#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace corvel {

// "正在扫描": the lines read of the page being scanned, and "取消", which asks the scan to stop.
class ScanProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanProgressDialog(QWidget* parent = nullptr);

    // totalLines is -1 when the device cannot tell in advance.
    void showProgress(int page, int linesRead, int totalLines);
    void reject() override;

signals:
    void cancelRequested();

private:
    QLabel* label_;
    QProgressBar* bar_;
};

} // namespace corvel
