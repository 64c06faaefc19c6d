/*
 * Shows the unit's base information and the year tools in one group box. The constructor loads
 * 基础信息 into the AppState and builds one labelled edit per field, in a fixed order that
 * startNewYearClicked relies on when it reads the edits back by index. The 启用 box arms the group:
 * when checked, the edits are disabled and the three year buttons shown; when unchecked, the
 * reverse. A restore or rollover that returns Done emits restartRequested; the backup's result is
 * not used here.
 */
#include "unit_year_group.h"

#include "corvel/admin/data_clearing.h"
#include "corvel/admin/database_backup.h"
#include "corvel/admin/database_restore.h"
#include "corvel/admin/year_rollover.h"
#include "corvel/core/base_info.h"
#include "corvel/core/read_failure.h"
#include "corvel/widgets/widget_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvel {

UnitYearGroup::UnitYearGroup(CorvelContext& context, AppState& state, QWidget* parent)
    : QGroupBox(QStringLiteral("单位信息及启用年度"), parent), context_(context), state_(state) {
    // A failed load is told to the user, but the group is still built from whatever the state held
    // before.
    if (!loadBaseInfo(context_.db, state_))
        showReadFailure(context_.prompter, context_.db);
    struct Field {
        const char16_t* name;
        const char16_t* label;
        QString value;
    };
    // The order matches NewYear: unit, year, then the handling, reading and activity start
    // numbers; fields_[i] is the box of entry i.
    const Field fields[] = {
        {u"编辑框11", u"使用单位", state_.unitName},
        {u"编辑框1", u"启用年度", state_.year},
        {u"编辑框2", u"承办件开始编号：", state_.handlingStart},
        {u"编辑框呈", u"呈阅件开始编号：", state_.readingStart},
        {u"编辑框活", u"活动件开始编号：", state_.activityStart},
    };
    auto* grid = new QGridLayout(this);
    for (const Field& field : fields) {
        auto* box = named<QLineEdit>(QString::fromUtf16(field.name), field.value);
        // fields_.size() before the append is this field's row, so the five fields take rows 0 to
        // 4.
        grid->addWidget(labelFor(QString::fromUtf16(field.label), box), int(fields_.size()), 0);
        grid->addWidget(box, int(fields_.size()), 1, 1, 2);
        fields_ << box;
    }
    armed_ = named<QCheckBox>(QStringLiteral("选择框1"), QStringLiteral("启用"));
    armed_->setChecked(state_.yearEnabled);
    connect(armed_, &QCheckBox::clicked, this, &UnitYearGroup::applyArming);
    auto* backup = named<QPushButton>(QStringLiteral("按钮4"), QStringLiteral("备份数据"));
    connect(backup, &QPushButton::clicked, this, [this] { backupWithReport(context_, state_); });
    auto* restore = named<QPushButton>(QStringLiteral("按钮6"), QStringLiteral("还原数据"));
    connect(restore, &QPushButton::clicked, this, [this] {
        if (restoreDatabase(context_) == RestoreOutcome::Done)
            emit restartRequested();
    });
    auto* startYear = named<QPushButton>(QStringLiteral("按钮修改与保存"), QStringLiteral("保存"));
    connect(startYear, &QPushButton::clicked, this, &UnitYearGroup::startNewYearClicked);
    auto* clearYear = named<QPushButton>(QStringLiteral("按钮清空当年"), QStringLiteral("清空当年收文"));
    connect(clearYear, &QPushButton::clicked, this,
            [this] { clearCurrentYear(context_.db, context_.prompter); });
    auto* clearSent = named<QPushButton>(QStringLiteral("按钮清空发文"), QStringLiteral("清空发文"));
    connect(clearSent, &QPushButton::clicked, this,
            [this] { clearOutgoing(context_.db, context_.prompter); });
    armedButtons_ = {startYear, clearYear, clearSent};
    auto* back = named<QPushButton>(QStringLiteral("按钮1"), QStringLiteral("返回"));
    connect(back, &QPushButton::clicked, this, &UnitYearGroup::closeRequested);
    // row is 5. The check box and the two data buttons sit in row 5, the armed buttons in row 6,
    // and back in row 7, column 2.
    const int row = int(fields_.size());
    grid->addWidget(armed_, row, 0);
    grid->addWidget(backup, row, 1);
    grid->addWidget(restore, row, 2);
    grid->addWidget(back, row + 2, 2);
    for (int i = 0; i < armedButtons_.size(); ++i)
        grid->addWidget(armedButtons_[i], row + 1, i);
    // Sets the edits from the loaded flag; the button visibility it sets is then overridden by the
    // hiding below.
    applyArming();
    // Reached only by clearing "启用", typing the new values and checking it again.
    for (QPushButton* button : armedButtons_)
        button->hide();
}

// Checking "启用" locks the typed values.
void UnitYearGroup::applyArming() {
    // Connected to clicked, which fires after the box has toggled, so it sees the new state.
    for (QLineEdit* box : fields_)
        box->setEnabled(!armed_->isChecked());
    for (QPushButton* button : armedButtons_)
        button->setVisible(armed_->isChecked());
}

void UnitYearGroup::startNewYearClicked() {
    const NewYear values{fields_[0]->text(), fields_[1]->text(), fields_[2]->text(), fields_[3]->text(),
                         fields_[4]->text()};
    // Only a rollover that returns Done restarts the program; any other outcome leaves the window
    // as it is.
    if (startNewYear(context_, state_, armed_->isChecked(), values) == RolloverOutcome::Done)
        emit restartRequested();
}

} // namespace corvel
