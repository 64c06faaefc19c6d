#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvel {

// Group "单位信息及启用年度": the unit's base information, locked while "启用" is checked, the year rollover
// backup and restore.
class UnitYearGroup : public QGroupBox {
    Q_OBJECT
public:
    UnitYearGroup(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

signals:
    void closeRequested();
    // After a rollover or a restore the program starts anew.
    void restartRequested();

private:
    void applyArming();
    void startNewYearClicked();

    CorvelContext& context_;
    AppState& state_;
    QList<QLineEdit*> fields_;
    QCheckBox* armed_;
    QList<QPushButton*> armedButtons_;
};

} // namespace corvel
