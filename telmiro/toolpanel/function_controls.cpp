/*
 * Builds the function mode's list, direction and scope toolbar and apply button on the panel, and
 * holds the chosen calculation, direction and scope. The list's current row is the chosen
 * calculation: tickOnly keeps only that entry ticked, and ticking an entry makes it current, so
 * ticks and selection follow each other. Two exclusive action groups set direction_ and scope_
 * through the lambdas handed to toggle, and reset puts both back with their buttons pressed. The
 * apply button emits applyRequested with the three values as they are at the click.
 */
#include "telmiro/toolpanel/function_controls.h"

#include "common/platform/accessible_popups.h"

#include <QActionGroup>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace telmiro {

// The list, toolbar and button are children of panel, as is this object, so they share the panel's
// lifetime.
FunctionControls::FunctionControls(QWidget* panel) : QObject(panel) {
    list_ = new QListWidget(panel);
    list_->setObjectName(QStringLiteral("选择列表框1"));
    list_->setAccessibleName(QStringLiteral("函数"));
    // calculation() turns row n into Calculation(n), so the order of functionEntries() is what
    // ties an entry to its calculation.
    for (const FunctionEntry& entry : functionEntries()) {
        auto* item = new QListWidgetItem(entry.name, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Selecting a row makes it the only ticked entry.
    connect(list_, &QListWidget::currentRowChanged, this, &FunctionControls::tickOnly);
    // Setting the current item fires currentRowChanged, and tickOnly then unticks the entry that
    // was ticked before.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Ticking an entry chooses it, as selecting it does.
        if (item->checkState() == Qt::Checked && list_->row(item) != list_->currentRow())
            list_->setCurrentItem(item);
    });

    toolbar_ = new QToolBar(panel);
    toolbar_->setObjectName(QStringLiteral("工具条1"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setMovable(false);
    common::nameOverflowButton(toolbar_);
    // The buttons are held to 22 to 26 pixels wide with no padding, which suits the one-character
    // captions given below.
    toolbar_->setStyleSheet(QStringLiteral(
        "QToolBar { spacing: 1px; } QToolButton { padding: 0px; min-width: 22px; max-width: 26px; }"));
    toolbar_->addSeparator();
    // QActionGroup is exclusive by default, so one direction stays checked; only the vertical
    // action is kept, for reset.
    auto* directions = new QActionGroup(this);
    directions->addAction(toggle(QStringLiteral("横向计算"), QStringLiteral("横"),
                                 QStringLiteral("按行（横向）计算"),
                                 [this] { direction_ = Direction::Horizontal; }));
    vertical_ = directions->addAction(toggle(QStringLiteral("纵向计算"), QStringLiteral("纵"),
                                             QStringLiteral("按列（纵向）计算"),
                                             [this] { direction_ = Direction::Vertical; }));
    directions->addAction(toggle(QStringLiteral("横纵计算"), QStringLiteral("双"),
                                 QStringLiteral("按行和按列都计算"),
                                 [this] { direction_ = Direction::Both; }));
    toolbar_->addSeparator();
    // The scope group works the same way; selection_ is kept for reset.
    auto* scopes = new QActionGroup(this);
    selection_ = scopes->addAction(toggle(QStringLiteral("作于于选区"), QStringLiteral("选"),
                                          QStringLiteral("只计算选中的单元格"),
                                          [this] { scope_ = Scope::Selection; }));
    scopes->addAction(toggle(QStringLiteral("作用于整列"), QStringLiteral("列"),
                             QStringLiteral("对选区所在的整列计算"),
                             [this] { scope_ = Scope::WholeColumns; }));

    apply_ = new QPushButton(QStringLiteral("作用于Telmiro"), panel);
    apply_->setObjectName(QStringLiteral("按钮3"));
    // The three values are read when the button is clicked, not as the controls change.
    connect(apply_, &QPushButton::clicked, this,
            [this] { emit applyRequested(calculation(), direction_, scope_); });
    // Row 0 becomes current and, through tickOnly, the only ticked entry.
    list_->setCurrentRow(0);
    // reset has to come last because it dereferences vertical_ and selection_, which are set only
    // above.
    reset();
}

QAction* FunctionControls::toggle(const QString& text, const QString& shown, const QString& statusTip,
                                  const std::function<void()>& chosen) {
    QAction* action = toolbar_->addAction(text);
    action->setObjectName(text);
    // The narrow panel shows a short caption; the whole name is the tip and the accessible name.
    action->setIconText(shown);
    action->setToolTip(text);
    action->setStatusTip(statusTip);
    action->setCheckable(true);
    // widgetForAction is asked after addAction, because the tool button for the action exists only
    // once the action is on the toolbar.
    toolbar_->widgetForAction(action)->setAccessibleDescription(statusTip);
    connect(action, &QAction::triggered, this, chosen);
    return action;
}

Calculation FunctionControls::calculation() const {
    const int row = list_->currentRow();
    // Any row outside 0 to kLastCalculation gives Calculation::None, and that includes -1 when no
    // row is current.
    return row >= 0 && row <= kLastCalculation ? Calculation(row) : Calculation::None;
}

// setChecked does not emit triggered, so the lambdas passed to toggle do not run here; the fields
// are set directly to match the pressed buttons.
void FunctionControls::reset() {
    direction_ = Direction::Vertical;
    scope_ = Scope::Selection;
    vertical_->setChecked(true);
    selection_->setChecked(true);
}

void FunctionControls::tickOnly(int row) {
    // Without the blocker, each setCheckState would emit itemChanged and re-enter the handler that
    // sets the current item.
    const QSignalBlocker blocker(list_);
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
}

} // namespace telmiro
