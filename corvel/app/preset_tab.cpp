/*
 * Builds the preset-texts tab. Three line edits start from the texts readPresetTexts returns for
 * the program directory. Save hands the three current texts to savePresetTexts in the order
 * proposal, instructions, outcome. Clearing only empties the boxes, and nothing is stored until
 * save is pressed.
 */
#include "preset_tab.h"

#include "corvel/admin/print_settings.h"
#include "corvel/widgets/widget_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvel {

PresetTab::PresetTab(CorvelContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    const PresetTexts texts = readPresetTexts(context_.dir);
    proposal_ = named<QLineEdit>(QStringLiteral("编辑框拟办"), texts.proposal);
    instructions_ = named<QLineEdit>(QStringLiteral("编辑框领导批示"), texts.instructions);
    outcome_ = named<QLineEdit>(QStringLiteral("编辑框办理结果"), texts.outcome);
    auto* clear = named<QPushButton>(QStringLiteral("按钮清空"), QStringLiteral("清空内容"));
    auto* save = named<QPushButton>(QStringLiteral("按钮预设保存"), QStringLiteral("保存"));
    auto* back = named<QPushButton>(QStringLiteral("按钮预设返回"), QStringLiteral("返回"));
    connect(clear, &QPushButton::clicked, this, [this] {
        proposal_->clear();
        instructions_->clear();
        outcome_->clear();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        savePresetTexts(context_.prompter, context_.dir,
                        {proposal_->text(), instructions_->text(), outcome_->text()});
    });
    // Back only emits closeRequested; whoever listens does the closing.
    connect(back, &QPushButton::clicked, this, &PresetTab::closeRequested);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(QStringLiteral("拟办意见预设内容"), proposal_), 0, 0);
    // Each edit spans columns 1 to 3, so it lines up over the three buttons of row 3.
    grid->addWidget(proposal_, 0, 1, 1, 3);
    grid->addWidget(labelFor(QStringLiteral("领导批示预设内容"), instructions_), 1, 0);
    grid->addWidget(instructions_, 1, 1, 1, 3);
    grid->addWidget(labelFor(QStringLiteral("办理结果预设内容"), outcome_), 2, 0);
    grid->addWidget(outcome_, 2, 1, 1, 3);
    grid->addWidget(clear, 3, 1);
    grid->addWidget(save, 3, 2);
    grid->addWidget(back, 3, 3);
}

} // namespace corvel
