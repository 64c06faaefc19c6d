#pragma once

#include "corvel/app/login.h"
#include "corvel/core/corvel_context.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace corvel {

// The modal login window: pick an operator, type the password; it cannot be closed by its close box.
class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void login();
    void cancel();

    CorvelContext& context_;
    AppState& state_;
    LoginGate gate_;
    QComboBox* names_;
    QLineEdit* password_;
};

} // namespace corvel
