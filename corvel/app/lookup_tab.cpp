/*
 * Editor tab for the lookup lists. The category combo picks one of lookupCategories, and fillList
 * shows that category's entries numbered from 1. Selecting a row copies its text into the edit
 * field and remembers it in selected_. The add, modify and delete buttons pass the current
 * category, the remembered entry and the edited text to the lookup_lists functions, and rebuild
 * the list only when those report success. 返回 just emits closeRequested for the owner.
 */
#include "lookup_tab.h"

#include "corvel/admin/lookup_lists.h"
#include "corvel/core/read_failure.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace corvel {

LookupTab::LookupTab(CorvelContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    category_ = named<QComboBox>(QStringLiteral("设置组合框2"));
    for (const LookupCategory& category : lookupCategories())
        category_->addItem(category.item);
    setSelectionFieldHeight(category_);
    list_ = named<QTreeWidget>(QStringLiteral("超级列表框1"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("项目")});
    list_->setAccessibleName(QStringLiteral("项目列表"));
    text_ = named<QLineEdit>(QStringLiteral("编辑框7"));

    auto* add = named<QPushButton>(QStringLiteral("按钮5"), QStringLiteral("增加"));
    auto* modify = named<QPushButton>(QStringLiteral("按钮修改"), QStringLiteral("修改"));
    auto* remove = named<QPushButton>(QStringLiteral("按钮7"), QStringLiteral("删除"));
    auto* back = named<QPushButton>(QStringLiteral("按钮2"), QStringLiteral("返回"));

    // The category is looked up when a button is pressed, by index into lookupCategories. This
    // relies on the combo items having been added in that same order above.
    const auto current = [this] { return lookupCategories().at(category_->currentIndex()); };
    // Changing category rebuilds the list, which also drops the remembered selection.
    connect(category_, &QComboBox::currentIndexChanged, this, &LookupTab::fillList);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &LookupTab::entrySelected);
    connect(add, &QPushButton::clicked, this, [this, current] {
        // A failed add leaves the list and the typed text as they are.
        if (addLookupEntry(context_.db, context_.prompter, current(), text_->text()))
            fillList();
    });
    connect(modify, &QPushButton::clicked, this, [this, current] {
        // Modify and delete receive selected_, which is empty after any rebuild until a row is
        // selected again.
        if (modifyLookupEntry(context_.db, context_.prompter, current(), selected_, text_->text()))
            fillList();
    });
    connect(remove, &QPushButton::clicked, this, [this, current] {
        if (deleteLookupEntry(context_.db, context_.prompter, current(), selected_))
            fillList();
    });
    connect(back, &QPushButton::clicked, this, &LookupTab::closeRequested);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(QStringLiteral("请选择处理项"), category_), 0, 0);
    grid->addWidget(category_, 0, 1, 1, 3);
    grid->addWidget(list_, 1, 0, 1, 4);
    grid->addWidget(labelFor(QStringLiteral("项目内容"), text_), 2, 0);
    grid->addWidget(text_, 2, 1, 1, 3);
    grid->addWidget(add, 3, 0);
    grid->addWidget(modify, 3, 1);
    grid->addWidget(remove, 3, 2);
    grid->addWidget(back, 3, 3);
    // The first fill runs after all connections are made, showing the entries of the category the
    // combo starts on.
    fillList();
}

void LookupTab::fillList() {
    // The old selection names an entry of the list replaced here, perhaps of another table.
    selected_.reset();
    list_->clear();
    int position = 0;
    const QStringList entries =
        rowsOrTell(fillLookupList(context_.db, lookupCategories().at(category_->currentIndex())),
                   context_.prompter, context_.db);
    // Positions count from 1 in the 序号 column. The entry text goes in column 1, which is the
    // column entrySelected reads back.
    for (const QString& entry : entries)
        list_->addTopLevelItem(new QTreeWidgetItem({QString::number(++position), entry}));
}

void LookupTab::entrySelected() {
    const QList<QTreeWidgetItem*> items = list_->selectedItems();
    if (items.isEmpty())
        return;
    // With several rows selected, only the first is used.
    selected_ = items.front()->text(1);
    text_->setText(*selected_);
}

} // namespace corvel
