/*
 * Drives the scan window: the constructor opens the device and lists its sources, and each action
 * first makes the selected source current. It then reads the source's settings into the form, or
 * writes the form or the options dialog's changes and starts a ScanRun. The run's signals feed the
 * progress dialog, the thumbnail and last_, and its end frees the run and turns the buttons back
 * on. Attaching hands the scan folder to attachScans for the target folder, keeps the entries in
 * attached_ and closes the window.
 */
#include "corvel/scan/scan_window.h"

#include "common/platform/prompter.h"
#include "corvel/scan/options_dialog.h"
#include "corvel/scan/preview_window.h"
#include "corvel/scan/scan_attach.h"
#include "corvel/scan/scan_device.h"
#include "corvel/scan/scan_files.h"
#include "corvel/scan/scan_form.h"
#include "corvel/scan/scan_progress.h"
#include "corvel/scan/scan_run.h"
#include "corvel/scan/source_dialog.h"
#include "corvel/scan/thumbnail_canvas.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

QLineEdit* numberBox(const QString& name, bool whole) {
    auto* box = named<QLineEdit>(name);
    // Whole boxes take integers from 0 to 1000000; the others take decimals from -1000000 to
    // 1000000 with at most three places. The validator is parented to the box, so it goes with it.
    QValidator* validator = whole ? static_cast<QValidator*>(new QIntValidator(0, 1000000, box))
                                  : new QDoubleValidator(-1e6, 1e6, 3, box);
    // The C locale makes '.' the decimal mark whatever the system locale is.
    validator->setLocale(QLocale::c());
    box->setValidator(validator);
    return box;
}

} // namespace

ScanWindow::ScanWindow(ScanDevice& device, common::Prompter& prompter, const common::ProgramDir& dir,
                       std::function<int(QDialog&)> runModal, ScanTarget target, QWidget* parent)
    : QDialog(parent), device_(device), prompter_(prompter), dir_(dir), runModal_(std::move(runModal)),
      target_(std::move(target)), sources_(named<QComboBox>(QStringLiteral("来源列表"))),
      pixelType_(named<QComboBox>(QStringLiteral("像素类型组合框"))),
      resolutionX_(numberBox(QStringLiteral("分辨率编辑框"), true)),
      resolutionY_(numberBox(QStringLiteral("分辨率编辑框2"), true)),
      top_(numberBox(QStringLiteral("顶边编辑框"), false)),
      bottom_(numberBox(QStringLiteral("底边编辑框"), false)),
      left_(numberBox(QStringLiteral("左边编辑框"), false)),
      right_(numberBox(QStringLiteral("右边编辑框"), false)),
      thumbnail_(named<ThumbnailCanvas>(QStringLiteral("缩略图画板"))) {
    setObjectName(QStringLiteral("数码设备文件扫描"));
    setWindowTitle(QStringLiteral("数码设备文件扫描"));
    pixelType_->addItems({QStringLiteral("black(纯黑白)"), QStringLiteral("GRAY(灰阶)"),
                          QStringLiteral("RGB(256色)"), QStringLiteral("PALETTE(真彩色)")});
    // No choice yet: the source keeps its own pixel type until the user picks one.
    pixelType_->setCurrentIndex(-1);

    auto* chooseSource =
        named<QPushButton>(QStringLiteral("选择来源"), QStringLiteral("弹出默认对话框选择来源"));
    auto* defaults = named<QPushButton>(QStringLiteral("获取默认值按钮"), QStringLiteral("获取默认值"));
    auto* acquire = named<QPushButton>(QStringLiteral("获取图象按钮"), QStringLiteral("获取图像"));
    auto* acquireWithDialog =
        named<QPushButton>(QStringLiteral("界面获取"), QStringLiteral("获取图像(有界面)"));
    auto* attach = named<QPushButton>(QStringLiteral("按钮1"), QStringLiteral("确定并返回"));
    // setBusy disables exactly this list during an acquisition, which keeps a second run from
    // starting while run_ is still in use.
    buttons_ = {chooseSource, defaults, acquire, acquireWithDialog, attach};
    // Without autoDefault, Enter typed in a number box does not click one of these buttons.
    for (QPushButton* button : buttons_)
        button->setAutoDefault(false);
    connect(chooseSource, &QPushButton::clicked, this, &ScanWindow::chooseSourceWithDialog);
    connect(defaults, &QPushButton::clicked, this, &ScanWindow::fetchDefaults);
    connect(acquire, &QPushButton::clicked, this, &ScanWindow::acquireWithoutDialog);
    connect(acquireWithDialog, &QPushButton::clicked, this, &ScanWindow::acquireWithDialog);
    connect(attach, &QPushButton::clicked, this, &ScanWindow::attachScannedImages);
    connect(thumbnail_, &ThumbnailCanvas::pressed, this, &ScanWindow::showPreview);

    auto* settings = new QGridLayout;
    settings->addWidget(labelFor(QStringLiteral("选择来源"), sources_), 0, 0);
    settings->addWidget(sources_, 0, 1, 1, 4);
    settings->addWidget(labelFor(QStringLiteral("像素类型:"), pixelType_), 1, 0);
    settings->addWidget(pixelType_, 1, 1, 1, 4);
    settings->addWidget(new QLabel(QStringLiteral("分辩率:")), 2, 0);
    settings->addWidget(labelFor(QStringLiteral("x"), resolutionX_), 2, 1);
    settings->addWidget(resolutionX_, 2, 2);
    settings->addWidget(labelFor(QStringLiteral("y"), resolutionY_), 2, 3);
    settings->addWidget(resolutionY_, 2, 4);
    auto* frame = new QGroupBox(QStringLiteral("图像位置:"));
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->addWidget(labelFor(QStringLiteral("顶边"), top_), 0, 0);
    frameGrid->addWidget(top_, 0, 1);
    frameGrid->addWidget(labelFor(QStringLiteral("底边"), bottom_), 0, 2);
    frameGrid->addWidget(bottom_, 0, 3);
    frameGrid->addWidget(labelFor(QStringLiteral("左边"), left_), 1, 0);
    frameGrid->addWidget(left_, 1, 1);
    frameGrid->addWidget(labelFor(QStringLiteral("右边"), right_), 1, 2);
    frameGrid->addWidget(right_, 1, 3);
    settings->addWidget(frame, 3, 0, 1, 5);
    auto* actions = new QGridLayout;
    actions->addWidget(defaults, 0, 0);
    actions->addWidget(chooseSource, 0, 1);
    actions->addWidget(acquire, 1, 0);
    actions->addWidget(acquireWithDialog, 1, 1);
    auto* leftSide = new QVBoxLayout;
    leftSide->addLayout(settings);
    leftSide->addLayout(actions);
    leftSide->addStretch();
    auto* rightSide = new QVBoxLayout;
    rightSide->addWidget(labelFor(QStringLiteral("缩略图:"), thumbnail_));
    rightSide->addWidget(thumbnail_);
    rightSide->addWidget(attach);
    rightSide->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(leftSide, 1);
    layout->addLayout(rightSide);
    resize(515, 291);

    // On failure the source list stays empty, and each action that needs a source then warns
    // instead of acting.
    if (device_.open())
        sources_->addItems(device_.sourceNames());
    else
        warn(device_.lastError());
}

// ScanRun's destructor sets the cancel flag and waits for its thread, so this blocks until acquire
// returns.
ScanWindow::~ScanWindow() {
    // The acquisition ends before the window it reports to.
    delete run_;
}

void ScanWindow::warn(const QString& text) {
    prompter_.message(text, common::kDefaultTitle, common::MessageIcon::Warning);
}

// While an acquisition runs, Esc or closing only asks it to stop; the window stays open, and a
// later reject closes it once the run has finished.
void ScanWindow::reject() {
    if (run_ && run_->running()) {
        run_->cancel();
        return;
    }
    QDialog::reject();
}

bool ScanWindow::makeSelectedSourceCurrent() {
    // The index is -1 when the device listed no sources.
    if (sources_->currentIndex() < 0) {
        warn(QStringLiteral("没有可用的图像来源。请连接扫描仪或数码设备后重新打开本窗口。"));
        return false;
    }
    if (!device_.selectSource(sources_->currentIndex())) {
        warn(device_.lastError());
        return false;
    }
    return true;
}

void ScanWindow::chooseSourceWithDialog() {
    if (sources_->count() == 0) {
        warn(QStringLiteral("没有可用的图像来源。请连接扫描仪或数码设备后重新打开本窗口。"));
        return;
    }
    // The dialog starts on the combo's current row; cancelling, or accepting with nothing
    // selected, leaves the combo and the current source unchanged.
    SourceDialog dialog(device_.sourceNames(), sources_->currentIndex(), this);
    if (runModal_(dialog) != QDialog::Accepted || dialog.chosenIndex() < 0)
        return;
    sources_->setCurrentIndex(dialog.chosenIndex());
    makeSelectedSourceCurrent();
}

void ScanWindow::fetchDefaults() {
    if (!makeSelectedSourceCurrent())
        return;
    // An empty optional means the read failed; lastError then holds the reason.
    const std::optional<ScanSettings> settings = device_.readSettings();
    if (!settings) {
        warn(device_.lastError());
        return;
    }
    // formFromSettings turns the values into the form's texts and combo index, and all seven
    // fields are overwritten with them.
    const ScanFormTexts form = formFromSettings(*settings);
    pixelType_->setCurrentIndex(form.pixelType);
    resolutionX_->setText(form.resolutionX);
    resolutionY_->setText(form.resolutionY);
    top_->setText(form.top);
    bottom_->setText(form.bottom);
    left_->setText(form.left);
    right_->setText(form.right);
}

void ScanWindow::acquireWithoutDialog() {
    if (!makeSelectedSourceCurrent())
        return;
    const ScanFormTexts form{pixelType_->currentIndex(),
                             resolutionX_->text(),
                             resolutionY_->text(),
                             top_->text(),
                             bottom_->text(),
                             left_->text(),
                             right_->text()};
    // Settings are written before the acquisition; a failed write starts none.
    if (!device_.writeSettings(settingsFromForm(form))) {
        warn(device_.lastError());
        return;
    }
    startAcquisition();
}

void ScanWindow::acquireWithDialog() {
    if (!makeSelectedSourceCurrent())
        return;
    ScanOptionsDialog dialog(sources_->currentText(), device_.options(), this);
    if (runModal_(dialog) != QDialog::Accepted)
        return;
    // Changes are applied in the order changedValues gives them; the first one the device refuses
    // stops the loop, leaving the earlier ones set and starting no acquisition.
    for (const auto& [name, value] : dialog.changedValues())
        if (!device_.setOption(name, value)) {
            warn(device_.lastError());
            return;
        }
    startAcquisition();
}

void ScanWindow::startAcquisition() {
    // Reset for each run, so the warning at the end covers only this run's pages.
    saveFailed_ = false;
    // The folder is worked out once, here; the save runs on the acquiring thread and gives an
    // empty text when the page could not be written.
    run_ = new ScanRun(device_, [folder = scanFolder(dir_)](const ScannedImage& page) {
        return saveScannedImage(page, folder);
    });
    progress_ = new ScanProgressDialog(this);
    connect(run_, &ScanRun::progressed, progress_, &ScanProgressDialog::showProgress);
    connect(run_, &ScanRun::delivered, this, &ScanWindow::keepPage);
    connect(run_, &ScanRun::finished, this, &ScanWindow::finishAcquisition);
    // Cancel in the progress dialog reaches the run only through its cancel flag.
    connect(progress_, &ScanProgressDialog::cancelRequested, run_, &ScanRun::cancel);
    // Buttons go off before the start, and only finishAcquisition turns them back on.
    setBusy(true);
    progress_->show();
    run_->start();
}

// SaveScannedImage, once the acquiring thread has written the numbered file: the thumbnail and the last
// image for the preview.
void ScanWindow::keepPage(const ScannedImage& page, const QString& savedAs) {
    // Each page replaces the thumbnail and last_, so after a run of several pages both hold the
    // last page delivered.
    thumbnail_->setImage(page.image);
    last_ = page;
    // One failed save is enough for the single warning given when the run finishes.
    if (savedAs.isEmpty())
        saveFailed_ = true;
}

void ScanWindow::finishAcquisition(const AcquireOutcome& outcome) {
    // deleteLater, because this runs inside run_'s own finished signal; deleting the sender here
    // would destroy it mid-emit.
    run_->deleteLater();
    run_ = nullptr;
    progress_->deleteLater();
    progress_ = nullptr;
    setBusy(false);
    // The save warning comes first; a Failed outcome then adds its own warning, and any other end
    // adds none.
    if (saveFailed_)
        warn(QStringLiteral("扫描得到的图像未能保存到文件夹“%1”。请检查该文件夹是否存在、能否写入。")
                 .arg(QDir::toNativeSeparators(scanFolder(dir_))));
    if (outcome.end == AcquireOutcome::End::Failed)
        warn(QStringLiteral("扫描未能完成：%1").arg(outcome.error));
}

void ScanWindow::setBusy(bool busy) {
    for (QPushButton* button : buttons_)
        button->setEnabled(!busy);
}

void ScanWindow::showPreview() {
    // Before any page has arrived there is nothing to preview.
    if (last_.image.isNull())
        return;
    PreviewWindow preview(last_.image, this);
    runModal_(preview);
}

// AttachScannedImages: the scans join the document's electronic documents and the window closes.
void ScanWindow::attachScannedImages() {
    // A problem that edocNamePartProblem finds with the registration number stops the attach and
    // keeps the window open.
    const QString problem = edocNamePartProblem(target_.registrationNumber, QStringLiteral("收文编号"));
    if (!problem.isEmpty()) {
        prompter_.message(problem, kFriendlyTitle, common::MessageIcon::Warning);
        return;
    }
    // attached_ takes the entries of the result; failed copies are reported, and the window is
    // accepted either way.
    const EdocCopies result = attachScans(scanFolder(dir_), target_.edocFolder, target_.registrationNumber);
    attached_ = result.entries;
    reportFailedEdocCopies(prompter_, target_.edocFolder, result);
    accept();
}

} // namespace corvel
