#pragma once

#include "telmiro/envelope/envelope_context.h"
#include "telmiro/envelope/envelope_layout.h"
#include "telmiro/envelope/envelope_printing.h"
#include "telmiro/envelope/envelope_state.h"
#include "telmiro/printjob/calibration.h"

#include <QDialog>
#include <QPrinter>

class QLineEdit;
class QRadioButton;

namespace common {
class TableDocument;
}

namespace telmiro {

// 批量信封打印设置: a run of table rows printed with the designer's layout, one envelope per job.
class BatchEnvelopeWindow : public QDialog {
    Q_OBJECT
public:
    BatchEnvelopeWindow(EnvelopeContext& context, EnvelopeState& state, EnvelopeLayout& layout,
                        const common::TableDocument& table, TableCursor cursor,
                        const CalibrationStore& calibration, QWidget* parent = nullptr);

    // 按钮1 "打印".
    void printRange();

private:
    EnvelopeContext& context_;
    EnvelopeState& state_;
    EnvelopeLayout& layout_;
    const common::TableDocument& table_;
    const CalibrationStore& calibration_;
    QPrinter printer_{QPrinter::HighResolution}; // 打印机1
    QLineEdit* first_ = nullptr;
    QLineEdit* last_ = nullptr;
    QLineEdit* senderRow_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QRadioButton* fixed_ = nullptr;
    // 单选框2, 单选框1, 单选框3, 单选框4 in the order of BatchRange.
    QList<QRadioButton*> ranges_;
};

} // namespace telmiro
