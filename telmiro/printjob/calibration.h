#pragma once

#include "common/platform/program_dir.h"

#include <QString>

namespace telmiro {

// How far a printer's output must be moved to land where it is meant, in 0.1 mm (positive: right, down).
struct CalibrationOffset {
    int x = 0;
    int y = 0;
    bool operator==(const CalibrationOffset&) const = default;
};

// The largest offset accepted either way: 5 cm.
inline constexpr int kMaxCalibrationOffset = 500;

// Offsets per printer name, kept in PRINTER.INI beside the program (one section per printer).
class CalibrationStore {
public:
    explicit CalibrationStore(const common::ProgramDir& dir);

    const QString& path() const { return path_; }
    // Zero for a printer never calibrated; stored values are clamped to the accepted range.
    CalibrationOffset offset(const QString& printer) const;
    // False when the file cannot be written.
    bool setOffset(const QString& printer, CalibrationOffset offset) const;

private:
    QString path_;
};

// The name offsets are kept under: the printer's name, or "PDF" when the output is a PDF file.
inline const QString kPdfPrinterKey = QStringLiteral("PDF");

} // namespace telmiro
