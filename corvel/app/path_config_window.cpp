/*
 * A dialog that edits one network setting, chosen by PathSetting: the shared database address or
 * the shared documents folder. textsOf supplies the title, caption, hint and configuration key for
 * each setting. For the database, the stored address is read at construction and shown in display
 * form. On save, display text left unchanged is mapped back to the stored address; the value is
 * then checked by settingTextProblem and written by saveNetSetting. The restart button closes the
 * dialog first and then emits restartRequested.
 */
#include "path_config_window.h"

#include "corvel/admin/path_settings.h"
#include "corvel/admin/setting_text.h"
#include "corvel/core/app_state.h"
#include "corvel/core/local_config.h"
#include "corvel/db/server_address.h"
#include "corvel/widgets/widget_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

struct PathWindowTexts {
    QString title;
    QString group;
    QString label;
    QString hint;
    QString key;
};

// Any setting other than SharedDatabase gets the documents texts.
PathWindowTexts textsOf(PathSetting setting) {
    if (setting == PathSetting::SharedDatabase)
        return {QStringLiteral("配置内网数据库"), QStringLiteral("数据库配置"),
                QStringLiteral("数据库路径及名称"),
                QStringLiteral("提示：如果修改保存了数据库路径和名称，请在返回后退出程序，重新进入。"),
                kSharedDatabaseKey};
    return {QStringLiteral("配置电子文档路径"), QStringLiteral("电子文档路径配置"),
            QStringLiteral("电子文档路径及名称"),
            QStringLiteral("提示：如果修改保存了数据库路径，请在返回后退出程序，重新进入。"),
            kSharedDocumentsKey};
}

} // namespace

PathConfigWindow::PathConfigWindow(CorvelContext& context, PathSetting setting, QWidget* parent)
    : QDialog(parent), context_(context), setting_(setting) {
    const PathWindowTexts texts = textsOf(setting_);
    setObjectName(texts.title);
    setWindowTitle(texts.title);
    resize(560, 180);

    // The folder window starts empty: what is stored is not shown there.
    if (setting_ == PathSetting::SharedDatabase)
        stored_ = readNetConfig(context_.dir).address;
    // For the documents setting stored_ stays empty, so the field starts without a stored value.
    path_ = named<QLineEdit>(QStringLiteral("编辑框_地址"), shownServerAddress(stored_));
    auto* choose = named<QPushButton>(QStringLiteral("按钮3"), QStringLiteral("选择"));
    auto* save = named<QPushButton>(QStringLiteral("按钮1"), QStringLiteral("保存"));
    auto* restart = named<QPushButton>(QStringLiteral("按钮4"), QStringLiteral("退出并重启程序"));
    auto* back = named<QPushButton>(QStringLiteral("按钮2"), QStringLiteral("返回"));
    connect(choose, &QPushButton::clicked, this, &PathConfigWindow::choose);
    connect(save, &QPushButton::clicked, this, &PathConfigWindow::save);
    connect(restart, &QPushButton::clicked, this, [this] {
        // Rejecting first ends the modal loop, so the caller sees the restart request once the
        // dialog is gone.
        reject();
        emit restartRequested();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QGroupBox(texts.group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(labelFor(texts.label, path_), 0, 0);
    grid->addWidget(path_, 0, 1);
    grid->addWidget(choose, 0, 2);
    auto* hint = new QLabel(texts.hint);
    path_->setAccessibleDescription(texts.hint);
    hint->setWordWrap(true);
    grid->addWidget(hint, 1, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(restart);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void PathConfigWindow::choose() {
    if (setting_ == PathSetting::SharedDocuments) {
        // The folder window's result replaces the text as returned. A database file is taken only
        // when the returned name is not empty.
        path_->setText(context_.prompter.chooseFolder(QStringLiteral("浏览文件夹"), path_->text()));
        return;
    }
    const QString file = context_.prompter.openFile(textsOf(setting_).label, path_->text(), QString());
    if (!file.isEmpty())
        path_->setText(file);
}

void PathConfigWindow::save() {
    const QString text = path_->text();
    // Example: a stored address shown in another form; if the text still equals that form, the
    // stored original is saved rather than the display form. Edited text, or any text when nothing
    // was stored, is saved as typed.
    const QString address = !stored_.isEmpty() && text == shownServerAddress(stored_) ? stored_ : text;
    if (const QString problem = settingTextProblem(address, textsOf(setting_).label); !problem.isEmpty()) {
        context_.prompter.message(problem, kFriendlyTitle, common::MessageIcon::Warning);
        return;
    }
    // Success shows no message and leaves the dialog open; only a write failure is reported.
    if (!saveNetSetting(context_.dir, textsOf(setting_).key, address))
        context_.prompter.message(QStringLiteral("配置文件NetPeizi.ini无法写入，设置没有保存，请检查！"),
                                  kFriendlyTitle, common::MessageIcon::Warning);
}

} // namespace corvel
