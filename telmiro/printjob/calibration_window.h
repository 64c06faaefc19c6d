#pragma once

#include "telmiro/printjob/calibration.h"

#include <QDialog>
#include <QPrinter>

class QComboBox;
class QSpinBox;

namespace common {
class Prompter;
}

namespace telmiro {

// Per-printer calibration: choose a printer, type its offsets (0.1 mm), print the alignment test page
// with them, keep them with 确定.
class CalibrationWindow : public QDialog {
    Q_OBJECT
public:
    // printers: the names offered (the PDF key is added when missing).
    CalibrationWindow(common::Prompter& prompter, const CalibrationStore& store, QStringList printers,
                      QWidget* parent = nullptr);

    void choosePrinter(const QString& name);
    void printTestPage();
    // Keeps the offsets; an error box when they cannot be written (the window stays open).
    void keep();

private:
    CalibrationOffset typed() const;

    common::Prompter& prompter_;
    const CalibrationStore& store_;
    QPrinter printer_{QPrinter::HighResolution};
    QComboBox* printers_ = nullptr;
    QSpinBox* x_ = nullptr;
    QSpinBox* y_ = nullptr;
};

// The installed printers' names, for the window.
QStringList installedPrinters();

} // namespace telmiro
