/*
 * A dialog for choosing a printer and editing its calibration offsets. The constructor lists the
 * installed printers plus the PDF entry, selects one and loads its stored offsets into two spin
 * boxes through choosePrinter, which also runs on every later change of printer. printTestPage
 * prints the alignment page using the offsets as typed, unsaved; keep writes them to the store and
 * closes the dialog only when that succeeds. Errors are shown through the prompter.
 */
#include "telmiro/printjob/calibration_window.h"

#include "common/platform/prompter.h"
#include "telmiro/printjob/alignment_page.h"
#include "telmiro/printjob/printer_job.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(telmiroPrint)

namespace telmiro {

namespace {
QSpinBox* offsetBox(const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The spin range matches the store's clamp, so any typed value is kept as typed.
    box->setRange(-kMaxCalibrationOffset, kMaxCalibrationOffset);
    box->setSuffix(QStringLiteral(" ×0.1毫米"));
    return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // With auto-default off on every button, only OK, set as default below, answers Enter.
    b->setAutoDefault(false);
    return b;
}
} // namespace

QStringList installedPrinters() {
    return QPrinterInfo::availablePrinterNames();
}

CalibrationWindow::CalibrationWindow(common::Prompter& prompter, const CalibrationStore& store,
                                     QStringList printers, QWidget* parent)
    : QDialog(parent), prompter_(prompter), store_(store) {
    setObjectName(QStringLiteral("打印机校准"));
    setWindowTitle(QStringLiteral("打印机校准"));
    // PDF output is always listed so it can be calibrated; it is added after the real printers.
    if (!printers.contains(kPdfPrinterKey))
        printers.append(kPdfPrinterKey);

    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("组合框打印机"));
    printers_->addItems(printers);
    x_ = offsetBox(QStringLiteral("编辑框横向偏移"), this);
    y_ = offsetBox(QStringLiteral("编辑框纵向偏移"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("打印机："), printers_);
    form->addRow(QStringLiteral("横向偏移（向右为正）："), x_);
    form->addRow(QStringLiteral("纵向偏移（向下为正）："), y_);
    // Each field takes its form label as accessible name.
    for (QWidget* field :
         {static_cast<QWidget*>(printers_), static_cast<QWidget*>(x_), static_cast<QWidget*>(y_)})
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            field->setAccessibleName(label->text());

    auto* note = new QLabel(QStringLiteral("先打印校准页，量出十字的实际位置，再填入偏移。"), this);
    note->setWordWrap(true);
    auto* testPage = button(QStringLiteral("按钮校准页"), QStringLiteral("打印校准页(&P)"), this);
    auto* ok = button(QStringLiteral("按钮确定"), QStringLiteral("确定"), this);
    auto* cancel = button(QStringLiteral("按钮取消"), QStringLiteral("取消"), this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(testPage);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons);

    connect(printers_, &QComboBox::currentTextChanged, this, &CalibrationWindow::choosePrinter);
    connect(testPage, &QPushButton::clicked, this, &CalibrationWindow::printTestPage);
    connect(ok, &QPushButton::clicked, this, &CalibrationWindow::keep);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const QString current = QPrinterInfo::defaultPrinterName();
    // The system default printer is chosen if listed, else the first entry; the list is never
    // empty because PDF was added.
    printers_->setCurrentText(printers.contains(current) ? current : printers.first());
    // Called directly because selecting the item that is already current emits no
    // currentTextChanged, which would leave the boxes unloaded.
    choosePrinter(printers_->currentText());
}

void CalibrationWindow::choosePrinter(const QString& name) {
    // Switching printer replaces the typed values with the stored ones, dropping unsaved edits.
    const CalibrationOffset offset = store_.offset(name);
    x_->setValue(offset.x);
    y_->setValue(offset.y);
}

CalibrationOffset CalibrationWindow::typed() const {
    return {x_->value(), y_->value()};
}

void CalibrationWindow::printTestPage() {
    const QString name = printers_->currentText();
    // For the PDF entry printer_'s name is left as it is.
    if (name != kPdfPrinterKey)
        printer_.setPrinterName(name);
    PrinterJob job(printer_, prompter_, store_);
    // The page is printed with the typed offsets so they can be tried before saving.
    job.overrideOffset(typed());
    // A false result with no failure reported by the job shows no message.
    if (!printAlignmentPage(job, name, true) && job.failed())
        prompter_.message(QStringLiteral("打印机未能打印校准页。"), QStringLiteral("错误"),
                          common::MessageIcon::Critical);
}

void CalibrationWindow::keep() {
    const QString name = printers_->currentText();
    // On a failed write the dialog stays open with the typed values, after logging and telling the
    // user.
    if (!store_.setOffset(name, typed())) {
        qCWarning(telmiroPrint) << "cannot write the calibration of" << name << "to" << store_.path();
        prompter_.message(QStringLiteral("无法保存打印机校准：") + store_.path(), QStringLiteral("错误"),
                          common::MessageIcon::Critical);
        return;
    }
    accept();
}

} // namespace telmiro
