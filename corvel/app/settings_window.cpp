/*
 * Assembles the settings dialog from four tabs and runs the operator list of the first tab itself.
 * Every tab's closeRequested rejects the dialog. Every restartRequested goes through
 * restartProgram, which rejects and then asks the application control to restart. The operator
 * list is read again from listOperators after each add or delete that succeeds; the rules for
 * adding and deleting live in addOperator and deleteOperator, which receive the database and
 * prompter.
 */
#include "settings_window.h"

#include "corvel/app/lookup_tab.h"
#include "corvel/app/operator_accounts.h"
#include "corvel/app/other_settings_tab.h"
#include "corvel/app/preset_tab.h"
#include "corvel/app/unit_year_group.h"
#include "corvel/core/read_failure.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace corvel {

SettingsWindow::SettingsWindow(CorvelContext& context, AppState& state, int tab, QWidget* parent)
    : QDialog(parent), context_(context), state_(state) {
    setObjectName(QStringLiteral("软件设置"));
    setWindowTitle(QStringLiteral("软件设置"));
    resize(720, 480);

    tabs_ = named<QTabWidget>(QStringLiteral("设置选择夹"));
    tabs_->addTab(buildUnitAndOperatorsTab(), QStringLiteral("单位及人员管理"));
    auto* lookups = new LookupTab(context_);
    connect(lookups, &LookupTab::closeRequested, this, &QDialog::reject);
    tabs_->addTab(lookups, QStringLiteral("来文单位及承办单位设置"));
    auto* others = new OtherSettingsTab(context_, state_);
    connect(others, &OtherSettingsTab::closeRequested, this, &QDialog::reject);
    connect(others, &OtherSettingsTab::templateChoiceSaved, this, &SettingsWindow::templateChoiceSaved);
    connect(others, &OtherSettingsTab::restartRequested, this, &SettingsWindow::restartProgram);
    tabs_->addTab(others, QStringLiteral("其他设置"));
    auto* presets = new PresetTab(context_);
    connect(presets, &PresetTab::closeRequested, this, &QDialog::reject);
    tabs_->addTab(presets, QStringLiteral("预设内容"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    // tab counts from 1 and is clamped to the first three tabs: 0 or less opens index 0, while 3
    // or more opens index 2 (其他设置). The preset tab is therefore never the one shown first.
    tabs_->setCurrentIndex(std::clamp(tab, 1, 3) - 1);
    // Filled once the tabs exist. A failed read leaves the list empty and tells the user through
    // rowsOrTell.
    fillOperatorList();
}

QWidget* SettingsWindow::buildUnitAndOperatorsTab() {
    operators_ = named<QTreeWidget>(QStringLiteral("超级列表框2"));
    operators_->setRootIsDecorated(false);
    operators_->setHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("权限")});
    operators_->setAccessibleName(QStringLiteral("人员管理"));
    // Every column as wide as its texts; the list grows to show them side by side (fillOperatorList).
    operators_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    newName_ = named<QLineEdit>(QStringLiteral("编辑框10"));
    newPassword_ = named<QLineEdit>(QStringLiteral("编辑框6"));
    newPassword_->setEchoMode(QLineEdit::Password);
    newPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    newRights_ = named<QComboBox>(QStringLiteral("组合框权限"));
    newRights_->addItems({kAdministratorRights, kOrdinaryRights});
    // No operator is added without rights.
    newRights_->setCurrentText(kOrdinaryRights);
    setSelectionFieldHeight(newRights_);
    newDepartment_ = named<QLineEdit>(QStringLiteral("编辑框3"));
    auto* departmentLabel = labelFor(QStringLiteral("办文部门"), newDepartment_);
    // The department box and its label are placed in the grid but hidden; the box's text is still
    // passed to addOperator.
    newDepartment_->hide();
    departmentLabel->hide();

    auto* add = named<QPushButton>(QStringLiteral("按钮3"), QStringLiteral("增加"));
    auto* remove = named<QPushButton>(QStringLiteral("按钮8"), QStringLiteral("删除"));
    connect(add, &QPushButton::clicked, this, &SettingsWindow::addOperatorClicked);
    connect(remove, &QPushButton::clicked, this, &SettingsWindow::deleteOperatorClicked);

    auto* group = new QGroupBox(QStringLiteral("人员管理"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(operators_, 0, 0, 6, 1);
    grid->addWidget(labelFor(QStringLiteral("姓  名"), newName_), 0, 1);
    grid->addWidget(newName_, 0, 2);
    grid->addWidget(labelFor(QStringLiteral("密  码"), newPassword_), 1, 1);
    grid->addWidget(newPassword_, 1, 2);
    grid->addWidget(labelFor(QStringLiteral("权  限"), newRights_), 2, 1);
    grid->addWidget(newRights_, 2, 2);
    grid->addWidget(departmentLabel, 3, 1);
    grid->addWidget(newDepartment_, 3, 2);
    grid->addWidget(add, 4, 1);
    grid->addWidget(remove, 4, 2);
    // Only column 0, the list, takes spare width.
    grid->setColumnStretch(0, 1);

    auto* page = new QWidget;
    auto* unit = new UnitYearGroup(context_, state_);
    connect(unit, &UnitYearGroup::closeRequested, this, &QDialog::reject);
    connect(unit, &UnitYearGroup::restartRequested, this, &SettingsWindow::restartProgram);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(unit);
    // Only the operator group stretches; the unit group keeps its own width.
    layout->addWidget(group, 1);
    return page;
}

void SettingsWindow::restartProgram() {
    // Rejected first, so the dialog ends as rejected whatever restart does.
    reject();
    context_.control.restart();
}

void SettingsWindow::fillOperatorList() {
    operators_->clear();
    int position = 0;
    // position numbers the rows from 1 in the order listOperators returns them; it is only a
    // display number.
    for (const OperatorRow& row : rowsOrTell(listOperators(context_.db), context_.prompter, context_.db))
        operators_->addTopLevelItem(
            new QTreeWidgetItem({QString::number(++position), row.name, row.department, row.rights}));
    // Sections are sized once the rows are in. The minimum width adds both frame edges and a
    // scroll bar's width to the header length, so all columns show side by side even when the
    // vertical bar appears.
    operators_->header()->resizeSections(QHeaderView::ResizeToContents);
    operators_->setMinimumWidth(operators_->header()->length() + 2 * operators_->frameWidth() +
                                operators_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void SettingsWindow::addOperatorClicked() {
    // The boxes are cleared only after addOperator succeeds, so after a refusal the typed values
    // stay for correction. The rights choice is never reset.
    if (!addOperator(context_.db, context_.prompter, newName_->text(), newPassword_->text(),
                     newDepartment_->text(), newRights_->currentText()))
        return;
    fillOperatorList();
    newPassword_->clear();
    newName_->clear();
    newDepartment_->clear();
}

void SettingsWindow::deleteOperatorClicked() {
    const QTreeWidgetItem* item = operators_->currentItem();
    // A current item that is not selected counts as no selection. The name comes from column 1.
    const std::optional<QString> selected =
        item && item->isSelected() ? std::optional<QString>(item->text(1)) : std::nullopt;
    if (deleteOperator(context_.db, context_.prompter, selected))
        fillOperatorList();
}

} // namespace corvel
