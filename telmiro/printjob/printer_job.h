#pragma once

#include "telmiro/printjob/calibration.h"
#include "telmiro/printjob/print_job.h"

#include <QPainter>
#include <optional>

class QPrinter;

namespace common {
class Prompter;
}

namespace telmiro {

// The printer's key in the calibration store.
QString calibrationKey(const QPrinter& printer);

// A print job on a QPrinter that the caller owns (its settings stay between jobs), reached through the
// prompter's print dialog or direct print, moved by the printer's calibration offset.
class PrinterJob : public PrintJob {
public:
    PrinterJob(QPrinter& printer, common::Prompter& prompter, const CalibrationStore& calibration);

    bool begin(const JobSetup& setup) override;
    void setFont(const QFont& font) override;
    void setColor(const QColor& color) override { color_ = color; }
    void text(int x, int y, const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    bool end() override;
    bool failed() const override { return failed_; }

    // The offset of the job under way (or the last one).
    CalibrationOffset offset() const { return offset_; }
    // Jobs use this offset instead of the stored one (a test print of offsets not yet kept).
    void overrideOffset(std::optional<CalibrationOffset> offset) { override_ = offset; }

private:
    QPointF toDevice(int x, int y) const;

    QPrinter& printer_;
    common::Prompter& prompter_;
    const CalibrationStore& calibration_;
    QPainter painter_;
    CalibrationOffset offset_;
    std::optional<CalibrationOffset> override_;
    QColor color_ = Qt::black;
    double dotsPerUnit_ = 1.0;
    bool failed_ = false;
};

} // namespace telmiro
