// The designer's commands: selection and geometry, fonts, templates, printing, fixed sender.
#include "common/platform/wait_cursor.h"
#include "common/table/table_document.h"
#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_designer.h"
#include "telmiro/envelope/envelope_fill.h"
#include "telmiro/envelope/envelope_printing.h"
#include "telmiro/envelope/envelope_template.h"
#include "telmiro/printjob/calibration_window.h"
#include "telmiro/printjob/printer_job.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(telmiroEnvelope, "telmiro.envelope")

namespace telmiro {

namespace {
const QString kTemplateFilter = QStringLiteral("配置文件(*.ini)");
const QString kErrorTitle = QStringLiteral("错误");

// A path with any suffix is kept. For example, "a" becomes "a.ini" while "a.cfg" stays as it is.
QString withIniSuffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".ini") : path;
}
} // namespace

void EnvelopeDesigner::selectField(Field field) {
    selection_.reset();
    // A field whose label has to be on top has it raised, so overlapping labels do not hide it.
    if (const auto raised = raisedLabel(field))
        labels_[size_t(indexOf(*raised))]->raise();
    const EnvelopeField& f = layout_[field];
    // Written before the selection is set, so the boxes' change handlers leave the layout alone.
    showGeometry(f);
    boxes_[4]->setText(f.font.face);
    boxes_[5]->setText(QString::number(f.font.size));
    // When the field has no target text, the box keeps whatever it showed before.
    if (const auto text = targetText(field))
        target_->setText(*text);
    selection_ = field;
    // The handle is placed only once the new selection is set.
    placeHandle();
}

void EnvelopeDesigner::refresh(Field hovered) {
    if (selection_) {
        showGeometry(layout_[*selection_]);
        placeHandle();
    }
    // Hovering the first postcode field aligns the tops of the postcode fields across the layout,
    // then redraws it.
    if (hovered == Field::Post1) {
        alignPostcodeTops(layout_);
        showLayout();
    }
}

void EnvelopeDesigner::resizeSelectedToHandle() {
    if (!selection_)
        return;
    telmiro::resizeToHandle(layout_, selection_, handle_->pos());
    showLayout();
}

void EnvelopeDesigner::stepGeometryBox(int k, int step) {
    QLineEdit* box = boxes_[size_t(k - 1)];
    // k counts boxes from 1. The value is stepped and kept within ±kMaxGeometry; for example, +1
    // at kMaxGeometry stays at kMaxGeometry.
    box->setText(QString::number(std::clamp(geometryValue(box->text()) + step, -kMaxGeometry, kMaxGeometry)));
}

void EnvelopeDesigner::changeFont() {
    const auto font = context_.prompter.chooseFont(QFont(), QStringLiteral("字体"));
    // The font dialog opens even with no selection; its result is then dropped, and the colour is
    // never asked.
    if (!font || !selection_)
        return;
    // Qt's font dialog has no colour: the colour chooser follows it, cancelling keeps the colour.
    const QColor color = context_.prompter.chooseColor(layout_[*selection_].color, QStringLiteral("颜色"))
                             .value_or(layout_[*selection_].color);
    applyFont(layout_, selection_, *font, color);
    showLayout();
}

void EnvelopeDesigner::showTarget() {
    // With no selection an empty message is shown.
    context_.prompter.message(selection_ ? keyOf(*selection_) : QString());
}

void EnvelopeDesigner::saveTemplate() {
    const QString chosen = context_.prompter.saveFile(QStringLiteral("请输入欲保存到的模板文件名："),
                                                      context_.dir.root(), kTemplateFilter);
    if (chosen.isEmpty())
        return;
    const QString path = withIniSuffix(chosen);
    // The setup file is the copy that useLastTemplate reads back; it is written only after the
    // chosen file succeeds.
    const QString setup = setupIniPath(context_.dir);
    QString failed;
    {
        const common::WaitCursor wait;
        // A failure on the chosen file keeps the old template path and title. A failure on the
        // setup file alone still keeps the new path and title.
        if (!saveEnvelopeTemplate(layout_, path)) {
            failed = path;
        } else {
            state_.templatePath = path;
            setTemplateTitle(path);
            if (!saveEnvelopeTemplate(layout_, setup))
                failed = setup;
        }
    }
    // The wait cursor's scope has ended here, so any message shows the normal cursor.
    if (!failed.isEmpty()) {
        qCWarning(telmiroEnvelope) << "cannot write the envelope template" << failed;
        context_.prompter.message(QStringLiteral("无法写入模板文件：") + failed, kErrorTitle,
                                  common::MessageIcon::Critical);
        return;
    }
    context_.prompter.message(QStringLiteral("保存模板完成!"));
}

void EnvelopeDesigner::loadTemplate() {
    const QString path = context_.prompter.openFile(QStringLiteral("请输入欲打开来的模板文件名："),
                                                    context_.dir.root(), kTemplateFilter);
    if (path.isEmpty())
        return;
    loadEnvelopeTemplate(layout_, path);
    state_.templatePath = path;
    setTemplateTitle(path);
    showLayout();
}

void EnvelopeDesigner::useLastTemplate() {
    const QString setup = setupIniPath(context_.dir);
    // Without a setup file the current layout is left untouched.
    if (!QFileInfo(setup).isFile())
        return;
    loadEnvelopeTemplate(layout_, setup);
    showLayout();
}

void EnvelopeDesigner::printCurrent() {
    PrinterJob job(printer_, context_.prompter, calibration_);
    // A message appears only when printing returns false and the job reports a failure.
    if (!printEnvelope(job, layout_) && job.failed())
        context_.prompter.message(QStringLiteral("打印机未能打印这个信封。"), kErrorTitle,
                                  common::MessageIcon::Critical);
}

void EnvelopeDesigner::openBatch() {
    // A stack dialog sharing state_ and layout_, so whatever it changes is seen here once it
    // closes.
    BatchEnvelopeWindow batch(context_, state_, layout_, table_, cursor_, calibration_, this);
    context_.runModal(batch);
    // The batch's sender choice stays for the designer's later fills, and its controls show it.
    senderCheck_->setChecked(state_.fixedSender);
    if (state_.fixedSender)
        senderRow_->setText(QString::number(state_.fixedSenderRow));
    showLayout();
}

void EnvelopeDesigner::previous() {
    // Fills the layout with the previous envelope's row, using the sender row currently in the
    // box.
    previousEnvelope(layout_, state_, table_, senderRowText());
    showLayout();
}

void EnvelopeDesigner::next() {
    nextEnvelope(layout_, state_, table_, senderRowText());
    showLayout();
}

void EnvelopeDesigner::fixSenderByMenu() {
    const auto answer =
        context_.prompter.inputText(QStringLiteral("请输入想要使用表中的哪一行为固定的发信人信息:"),
                                    QStringLiteral("请输入"), QStringLiteral("1"));
    // The row returned is shown in the sender box, and the fixed-sender check is set.
    const int row = telmiro::fixSenderByMenu(layout_, state_, table_, answer);
    senderRow_->setText(QString::number(row));
    senderCheck_->setChecked(true);
    showLayout();
}

void EnvelopeDesigner::releaseSender() {
    // Only the flag is cleared; fixedSenderRow and the box keep the last row for a later fix.
    state_.fixedSender = false;
    senderCheck_->setChecked(false);
}

void EnvelopeDesigner::calibratePrinters() {
    // Calibrates the installed printers in the store that this designer's print jobs read.
    CalibrationWindow window(context_.prompter, calibration_, installedPrinters(), this);
    context_.runModal(window);
}

} // namespace telmiro
