/*
 * Builds a settings tab whose widgets start from the values in AppState when it is constructed and
 * keep the edits until a save button is pressed. The two font groups fill title_ and body_ with
 * their labels; the font buttons edit those labels, and save() reads them along with the three
 * check boxes and passes everything to savePrintSettings. The template radio pair is saved
 * separately through saveTemplateChoice, which then emits templateChoiceSaved. The two path
 * buttons open a PathConfigWindow modally and pass on its restart request only after that window
 * has closed.
 */
#include "other_settings_tab.h"

#include "corvel/admin/print_settings.h"
#include "corvel/admin/template_choice.h"
#include "corvel/core/local_config.h"
#include "corvel/widgets/widget_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvel {

OtherSettingsTab::OtherSettingsTab(CorvelContext& context, AppState& state, QWidget* parent)
    : QWidget(parent), context_(context), state_(state) {
    // Read once here; later changes to state_ do not reach the widgets.
    const SheetFonts& fonts = state_.sheetFonts;
    printNumber_ = named<QCheckBox>(QStringLiteral("选择框是否打印"), QStringLiteral("是否打印编号"));
    printNumber_->setChecked(fonts.printNumber);
    showShortcut_ =
        named<QCheckBox>(QStringLiteral("选择框显示快捷"), QStringLiteral("桌面显示快捷启动方式"));
    // Only the exact kYes value shows as checked; any other stored text shows unchecked.
    showShortcut_->setChecked(state_.shortcutSetting == kYes);
    standAlone_ = named<QCheckBox>(QStringLiteral("选择框单机"), QStringLiteral("单机模式"));
    standAlone_->setChecked(state_.standAloneSetting == kYes);
    auto* save = named<QPushButton>(QStringLiteral("按钮10"), QStringLiteral("保存"));
    auto* back = named<QPushButton>(QStringLiteral("按钮保存返回"), QStringLiteral("返回"));
    connect(save, &QPushButton::clicked, this, &OtherSettingsTab::save);
    connect(back, &QPushButton::clicked, this, &OtherSettingsTab::closeRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printNumber_);
    buttons->addWidget(showShortcut_);
    buttons->addWidget(standAlone_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    // fontGroup stores into title_ and body_, which save() and the font buttons' lambdas use
    // later, so these calls must come before any click can happen.
    layout->addWidget(fontGroup(QStringLiteral("文件标题"), QStringLiteral("标题"),
                                QStringLiteral("按钮标题打印"), fonts.titleFont, fonts.titleSize, title_));
    layout->addWidget(fontGroup(QStringLiteral("正文部分"), QStringLiteral("正文"),
                                QStringLiteral("按钮正文打印"), fonts.bodyFont, fonts.bodySize, body_));
    layout->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addWidget(templateGroup());
    lower->addWidget(pathButtons());
    layout->addLayout(lower);
    layout->addStretch();
}

QWidget* OtherSettingsTab::templateGroup() {
    auto* simple = named<QRadioButton>(QStringLiteral("单选框简单"), kSimpleTemplates);
    // Only this button is kept as a member: when saving, the choice is Enhanced if it is checked
    // and Simple otherwise.
    enhanced_ = named<QRadioButton>(QStringLiteral("单选框增强"), kEnhancedTemplates);
    (state_.templateChoice == TemplateChoice::Enhanced ? enhanced_ : simple)->setChecked(true);
    auto* save = named<QPushButton>(QStringLiteral("按钮保存"), QStringLiteral("选择并保存"));
    auto* back = named<QPushButton>(QStringLiteral("按钮保存返回1"), QStringLiteral("返回"));
    connect(save, &QPushButton::clicked, this, &OtherSettingsTab::saveTemplateChoiceClicked);
    connect(back, &QPushButton::clicked, this, &OtherSettingsTab::closeRequested);
    auto* group = new QGroupBox(QStringLiteral("模板选择"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(simple, 0, 0);
    grid->addWidget(enhanced_, 0, 1);
    grid->addWidget(save, 1, 0);
    grid->addWidget(back, 1, 1);
    return group;
}

QWidget* OtherSettingsTab::pathButtons() {
    auto* database = named<QPushButton>(QStringLiteral("按钮网络"), QStringLiteral("数据库配置"));
    auto* documents = named<QPushButton>(QStringLiteral("按钮网络1"), QStringLiteral("收文路径配置"));
    connect(database, &QPushButton::clicked, this, [this] { openPathWindow(PathSetting::SharedDatabase); });
    connect(documents, &QPushButton::clicked, this, [this] { openPathWindow(PathSetting::SharedDocuments); });
    auto* group = new QGroupBox(QStringLiteral("网络配置"));
    auto* column = new QVBoxLayout(group);
    column->addWidget(database);
    column->addWidget(documents);
    return group;
}

void OtherSettingsTab::saveTemplateChoiceClicked() {
    const TemplateChoice choice = enhanced_->isChecked() ? TemplateChoice::Enhanced : TemplateChoice::Simple;
    // On failure a warning is shown and no signal is emitted. On success the signal carries
    // state_.templateChoice, not the local choice.
    if (!saveTemplateChoice(context_.db, state_, choice)) {
        context_.prompter.message(QStringLiteral("模板选择保存失败，请检查！"), kFriendlyTitle,
                                  common::MessageIcon::Warning);
        return;
    }
    emit templateChoiceSaved(state_.templateChoice);
}

void OtherSettingsTab::openPathWindow(PathSetting setting) {
    // The window lives on the stack; runModal returns after it closes, so the lambda's reference
    // to the local restart flag is only used while the flag exists.
    PathConfigWindow window(context_, setting, this);
    bool restart = false;
    connect(&window, &PathConfigWindow::restartRequested, this, [&restart] { restart = true; });
    context_.runModal(window);
    // Emitted after the path window is closed, so whoever restarts does so with no dialog open.
    if (restart)
        emit restartRequested();
}

QWidget* OtherSettingsTab::fontGroup(const QString& caption, const QString& prefix, const QString& button,
                                     const QString& name, int size, FontLabels& labels) {
    // Object names are built from the prefix, e.g. prefix "标题" gives "标签标题字体" and "标签标题字号".
    labels.name = named<QLabel>(QStringLiteral("标签%1字体").arg(prefix), name);
    labels.size = named<QLabel>(QStringLiteral("标签%1字号").arg(prefix), QString::number(size));
    auto* choose = named<QPushButton>(button, QStringLiteral("选择..."));
    // Both groups' buttons read "选择...", so the caption in the accessible name tells them apart.
    choose->setAccessibleName(caption + QStringLiteral("选择..."));
    // labels is captured by reference; it refers to title_ or body_, members that live as long as
    // the tab and its buttons.
    connect(choose, &QPushButton::clicked, this, [this, &labels, caption] { chooseFont(labels, caption); });
    auto* group = new QGroupBox(caption);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("字体：")), 0, 0);
    grid->addWidget(labels.name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("字号：")), 0, 2);
    grid->addWidget(labels.size, 0, 3);
    grid->addWidget(choose, 0, 4);
    grid->setColumnStretch(1, 1);
    return group;
}

void OtherSettingsTab::chooseFont(const FontLabels& labels, const QString& caption) {
    QFont current(labels.name->text());
    // Size text that is empty, non-numeric or zero gives 0, and the font keeps its default point
    // size.
    if (const int size = labels.size->text().toInt(); size > 0)
        current.setPointSize(size);
    const std::optional<QFont> chosen = context_.prompter.chooseFont(current, caption);
    // A cancelled font window leaves both labels as they were.
    if (!chosen)
        return;
    labels.name->setText(chosen->family());
    labels.size->setText(QString::number(chosen->pointSize()));
}

void OtherSettingsTab::save() {
    // The sizes go on as the labels' text, not parsed into numbers.
    savePrintSettings(context_.db, context_.prompter, state_, context_.dir,
                      {title_.name->text(), title_.size->text(), body_.name->text(), body_.size->text(),
                       printNumber_->isChecked(), showShortcut_->isChecked(), standAlone_->isChecked()});
}

} // namespace corvel
