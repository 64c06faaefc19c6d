/*
 * A window-modal box showing scan progress through showProgress. Its Cancel button, Esc and
 * closing it all emit cancelRequested instead of closing the box.
 */
#include "corvel/scan/scan_progress.h"

#include "corvel/widgets/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

ScanProgressDialog::ScanProgressDialog(QWidget* parent)
    : QDialog(parent), label_(named<QLabel>(QStringLiteral("进度说明"), QStringLiteral("正在启动扫描…"))),
      bar_(named<QProgressBar>(QStringLiteral("进度条"))) {
    setObjectName(QStringLiteral("扫描进度"));
    setWindowTitle(QStringLiteral("正在扫描"));
    setWindowModality(Qt::WindowModal);
    // An equal minimum and maximum turns the bar into a busy indicator until a total line count is
    // known.
    bar_->setRange(0, 0);
    bar_->setAccessibleName(QStringLiteral("扫描进度"));
    auto* cancel = named<QPushButton>(QStringLiteral("取消按钮"), QStringLiteral("取消"));
    connect(cancel, &QPushButton::clicked, this, &ScanProgressDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);
    resize(320, 110);
}

void ScanProgressDialog::showProgress(int page, int linesRead, int totalLines) {
    if (totalLines > 0) {
        bar_->setRange(0, totalLines);
        // The value is clamped so that a device reading past its announced count never exceeds the
        // bar's maximum.
        bar_->setValue(qMin(linesRead, totalLines));
        label_->setText(
            QStringLiteral("正在扫描第 %1 页：已读 %2 / %3 行").arg(page).arg(linesRead).arg(totalLines));
    } else {
        // An unknown total, such as -1, turns the bar back into a busy indicator.
        bar_->setRange(0, 0);
        label_->setText(QStringLiteral("正在扫描第 %1 页：已读 %2 行").arg(page).arg(linesRead));
    }
}

// Closing the box or pressing Esc cancels like the button; the box stays until the scan has stopped.
void ScanProgressDialog::reject() {
    label_->setText(QStringLiteral("正在取消扫描…"));
    emit cancelRequested();
}

} // namespace corvel
