#pragma once

#include "telmiro/tools/calculator_rules.h"
#include "telmiro/tools/cell_writer.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace common {
class Prompter;
}

namespace telmiro {

// Pel计算器: binds its buttons and keys to the calculator's rules over a state that outlives the window.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    CalculatorWindow(CalculatorState& state, common::Prompter& prompter, CellWriter writeCell,
                     QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void bindKey(QPushButton* button, CalculatorKey key);
    void run(CalculatorKey key);
    void showState();

    CalculatorState& state_;
    common::Prompter& prompter_;
    CellWriter writeCell_;
    QLabel* display_ = nullptr;
    QLabel* amount_ = nullptr;
    QLabel* memory_ = nullptr;
    QPushButton* focusButton_ = nullptr;
};

} // namespace telmiro
