/*
 * Modal login dialog: the combo lists the operator names, and each press of 登录 passes the chosen
 * name and typed password to a LoginGate. The dialog keeps that gate for its whole life, so wrong
 * passwords add up across presses. When the gate succeeds, secureShippedAccount runs before the
 * dialog accepts. Escape and the window frame cannot end the dialog, so 登录 and 取消 are the only
 * ways out.
 */
#include "login_window.h"

#include "corvel/app/first_login.h"
#include "corvel/core/read_failure.h"
#include "corvel/widgets/widget_helpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvel {

LoginWindow::LoginWindow(CorvelContext& context, AppState& state, QWidget* parent)
    : QDialog(parent), context_(context), state_(state) {
    setObjectName(QStringLiteral("登录窗口"));
    setWindowTitle(QStringLiteral("Corvel"));
    setFixedSize(415, 266);
    // Without the close button, and with closeEvent ignoring the event, the frame offers no way to
    // dismiss the window.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto* banner = new QLabel;
    banner->setObjectName(QStringLiteral("登录图片框"));
    banner->setPixmap(QPixmap(context.dir.file(QStringLiteral("swbt.jpg")))
                          .scaled(415, 110, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    banner->setFixedHeight(110);

    names_ = new QComboBox;
    names_->setObjectName(QStringLiteral("用户组合框"));
    setSelectionFieldHeight(names_);
    names_->addItems(rowsOrTell(operatorNames(context.db), context.prompter, context.db));
    // The first name is preselected when there is one. With no names, nothing is selected and an
    // empty name is what gets tried.
    names_->setCurrentIndex(names_->count() > 0 ? 0 : -1);

    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("口令编辑框"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    auto* ok = new QPushButton(QStringLiteral("登录(&I)"));
    ok->setObjectName(QStringLiteral("登录按钮"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&X)"));
    cancel->setObjectName(QStringLiteral("取消按钮"));

    auto* form = new QGridLayout;
    form->addWidget(labelFor(QStringLiteral("用户姓名"), names_), 0, 1);
    form->addWidget(names_, 0, 2);
    form->addWidget(labelFor(QStringLiteral("用户口令"), password_), 1, 1);
    form->addWidget(password_, 1, 2);
    // Two decorative picture buttons beside the fields.
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DirHomeIcon, QStyle::SP_DialogApplyButton};
    for (int i = 0; i < 2; ++i) {
        auto* picture = new QToolButton;
        picture->setIcon(style()->standardIcon(pictures[i]));
        picture->setAutoRaise(true);
        // NoFocus keeps the decorative buttons out of the tab order between the fields and the
        // buttons.
        picture->setFocusPolicy(Qt::NoFocus);
        picture->setAccessibleName(QStringLiteral("装饰图片"));
        form->addWidget(picture, i, 0);
    }
    form->addWidget(ok, 0, 3);
    form->addWidget(cancel, 1, 3);
    form->setContentsMargins(24, 12, 24, 12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banner);
    layout->addLayout(form);
    layout->addStretch();

    connect(ok, &QPushButton::clicked, this, &LoginWindow::login);
    connect(cancel, &QPushButton::clicked, this, &LoginWindow::cancel);
    // Focus starts in the password field because a name is already selected.
    password_->setFocus();
}

void LoginWindow::login() {
    switch (gate_.attempt(context_.db, state_, names_->currentText(), password_->text(), context_.prompter)) {
    case LoginGate::Outcome::LoggedIn:
        // The password text is read before any clearing, so the first-login check sees the same
        // text the gate accepted.
        if (secureShippedAccount(context_, state_, password_->text())) {
            accept();
            break;
        }
        // The gate accepted the login, but the delivered account got no new password, so the
        // dialog stays open for another try.
        password_->clear();
        password_->setFocus();
        break;
    case LoginGate::Outcome::TryAgain:
        // A refused attempt clears the field. Whether the program ends is left to the gate's count
        // of wrong passwords.
        password_->clear();
        password_->setFocus();
        break;
    case LoginGate::Outcome::GiveUp:
        // The exit request comes first, then done(Rejected) ends the modal run so the caller sees
        // a rejection.
        context_.control.exit(0);
        done(QDialog::Rejected);
        break;
    }
}

void LoginWindow::cancel() {
    context_.control.exit(0);
    done(QDialog::Rejected);
}

// Escape and the close box must not leave the login open-ended.
void LoginWindow::reject() {}

void LoginWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the dialog open. reject() is left empty so Escape does nothing
    // either.
    event->ignore();
}

} // namespace corvel
