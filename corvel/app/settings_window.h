#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace corvel {

// The modal window "软件设置": unit and operators, lookup lists, other settings, preset texts.
class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(CorvelContext& context, AppState& state, int tab, QWidget* parent = nullptr);

    void fillOperatorList();

signals:
    // The template choice was stored; the main window applies it to its radio buttons.
    void templateChoiceSaved(TemplateChoice choice);

private:
    QWidget* buildUnitAndOperatorsTab();
    void addOperatorClicked();
    void deleteOperatorClicked();
    void restartProgram();

    CorvelContext& context_;
    AppState& state_;
    QTabWidget* tabs_;
    QTreeWidget* operators_;
    QLineEdit* newName_;
    QLineEdit* newPassword_;
    QComboBox* newRights_;
    QLineEdit* newDepartment_;
};

} // namespace corvel
