#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace corvel {

class ListGrid;

// 信息查询 → 编号检查: the gaps and the numbers used twice of one year and class, printable and exportable.
class NumberReportWindow : public QDialog {
    Q_OBJECT
public:
    NumberReportWindow(CorvelContext& context, const AppState& state, QWidget* parent = nullptr);

    void showReport();
    void printReport();
    void exportReport();

private:
    CorvelContext& context_;
    const AppState& state_;
    QLineEdit* year_;
    QComboBox* class_;
    ListGrid* list_;
    QLabel* summary_;
};

} // namespace corvel
