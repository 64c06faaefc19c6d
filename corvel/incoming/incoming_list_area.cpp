/*
 * Builds the list area: a one-row filter above a tickable ListGrid. The filter holds class radios,
 * optional date, title and document-number conditions, and action buttons. showIncomingList turns
 * the filter into an IncomingListStatement and stores its SQL, values and class in the shared
 * AppState before refilling the list. listingStarted is emitted before the rows change. The list's
 * context menu ticks or unticks the selected rows, and the print button's menu emits
 * sheetsRequested for preview or direct printing.
 */
#include "corvel/incoming/incoming_list_area.h"

#include "common/platform/accessible_popups.h"

#include "corvel/core/read_failure.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvel {

namespace {
// The id of the 全部 radio in the class group; the classes use their own values.
constexpr int kAllClasses = -2;
} // namespace

IncomingListArea::IncomingListArea(CorvelContext& context, AppState& state, QWidget* parent)
    : QGroupBox(QStringLiteral("收文显示区"), parent), context_(context), state_(state),
      list_(named<ListGrid>(QStringLiteral("高级表格收文"))), classes_(new QButtonGroup(this)),
      byDate_(named<QCheckBox>(QStringLiteral("选择框时间"), QStringLiteral("收文时间"))),
      date_(named<QDateEdit>(QStringLiteral("日期框1"))),
      byTitle_(named<QCheckBox>(QStringLiteral("选择框标题"), QStringLiteral("文件标题"))),
      title_(named<QLineEdit>(QStringLiteral("编辑框标"))),
      byDocNumber_(named<QCheckBox>(QStringLiteral("选择框字号"), QStringLiteral("文件字号"))),
      docNumber_(named<QLineEdit>(QStringLiteral("编辑框号"))),
      tickMenu_(named<QMenu>(QStringLiteral("勾选"), QStringLiteral("勾选"), this)),
      sheetMenu_(named<QMenu>(QStringLiteral("打印收文单"), QStringLiteral("打印收文单"), this)) {
    setObjectName(QStringLiteral("收文显示区"));
    list_->setAccessibleName(QStringLiteral("收文列表"));
    // Turns on the tick column whose cells the 勾选 actions set.
    list_->model().setTickColumn(true);
    // Headers start with the Handling class's abstract caption, matching the radio that
    // buildFilter checks by default.
    list_->setColumns(incomingListColumns(incomingClass(IncomingClassId::Handling).abstractCaption));

    // The tick actions are offered on the list's context menu.
    for (const auto& [text, ticked] :
         {std::pair{QStringLiteral("选中"), true}, {QStringLiteral("取消"), false}}) {
        QAction* action = tickMenu_->addAction(text);
        action->setObjectName(text);
        // ticked is copied into its own capture because a structured binding cannot be captured by
        // name in a C++17 lambda. The same is done for preview below.
        connect(action, &QAction::triggered, this, [this, ticked = ticked] { tickSelection(ticked); });
    }
    for (const auto& [text, preview] :
         {std::pair{QStringLiteral("打印单预览"), true}, {QStringLiteral("直接打印"), false}}) {
        QAction* action = sheetMenu_->addAction(text);
        action->setObjectName(text);
        connect(action, &QAction::triggered, this,
                [this, preview = preview] { Q_EMIT sheetsRequested(preview); });
    }
    common::attachPopup(tickMenu_, list_);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { tickMenu_->popup(list_->viewport()->mapToGlobal(at)); });
    common::onContextMenuKeys(list_, [this] {
        // From the keyboard, the menu opens at the centre of the current cell, or at the
        // viewport's top-left corner when there is no valid current index.
        const QRect current = list_->visualRect(list_->currentIndex());
        tickMenu_->popup(list_->viewport()->mapToGlobal(current.isValid() ? current.center() : QPoint()));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFilter());
    // A stretch of 1 gives the list all the spare height below the filter.
    layout->addWidget(list_, 1);
}

void IncomingListArea::addFilterButton(QPushButton* button) {
    // The button goes in row 0 at the column count, after the last column in use, so repeated
    // calls line buttons up left to right.
    filterGrid_->addWidget(button, 0, filterGrid_->columnCount());
}

QWidget* IncomingListArea::buildFilter() {
    auto* group = named<QGroupBox>(QStringLiteral("表格显示与打印"), QStringLiteral("表格显示与打印"));
    group->setFlat(true);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(4, 2, 4, 2);
    // Kept for addFilterButton, which appends after the widgets placed here.
    filterGrid_ = grid;
    auto* all = named<QRadioButton>(QStringLiteral("单选框全显"), QStringLiteral("全部"));
    classes_->addButton(all, kAllClasses);
    grid->addWidget(all, 0, 0);
    for (const IncomingClass& c : incomingClasses()) {
        auto* radio = named<QRadioButton>(c.listRadio, c.name);
        // Handling is checked at the start, matching the headers set in the constructor.
        radio->setChecked(c.id == IncomingClassId::Handling);
        classes_->addButton(radio, int(c.id));
        // Each class radio sits at column 1 plus its id value, after 全部 at column 0.
        grid->addWidget(radio, 0, 1 + int(c.id));
    }
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    date_->setCalendarPopup(true);
    date_->setDate(context_.clock.now().date());
    date_->setAccessibleName(byDate_->text());
    title_->setAccessibleName(byTitle_->text());
    docNumber_->setAccessibleName(byDocNumber_->text());
    // One row: the classes, the conditions, then the buttons.
    int column = 1 + int(incomingClasses().size());
    for (QWidget* w : {static_cast<QWidget*>(byDate_), static_cast<QWidget*>(date_),
                       static_cast<QWidget*>(byTitle_), static_cast<QWidget*>(title_),
                       static_cast<QWidget*>(byDocNumber_), static_cast<QWidget*>(docNumber_)}) {
        // Only the title edit's column stretches, so it takes the spare width.
        if (w == title_)
            grid->setColumnStretch(column, 1);
        grid->addWidget(w, 0, column++);
    }

    auto* show = named<QPushButton>(QStringLiteral("查询今天"), QStringLiteral("查询显示"));
    connect(show, &QPushButton::clicked, this, &IncomingListArea::showIncomingList);
    auto* print = named<QPushButton>(QStringLiteral("按钮16"), QStringLiteral("打印..."));
    // Enter opens the menu too, for a user without a mouse.
    print->setAutoDefault(true);
    common::attachPopup(sheetMenu_, print);
    connect(print, &QPushButton::clicked, this,
            [this, print] { sheetMenu_->popup(common::popupPoint(print)); });
    auto* sheets = named<QPushButton>(QStringLiteral("生成处理单"), QStringLiteral("打印处理单"));
    sheets->hide();
    grid->addWidget(show, 0, column++);
    grid->addWidget(print, 0, column++);
    grid->addWidget(sheets, 0, column++);
    return group;
}

IncomingListFilter IncomingListArea::filter() const {
    IncomingListFilter f;
    // Any checked id other than kAllClasses is cast to a class id.
    if (classes_->checkedId() != kAllClasses)
        f.onlyClass = static_cast<IncomingClassId>(classes_->checkedId());
    // Each condition applies only while its check box is ticked. Otherwise its field is ignored,
    // even if filled.
    if (byDate_->isChecked())
        f.receivedOn = date_->date();
    if (byTitle_->isChecked())
        f.titlePart = title_->text();
    if (byDocNumber_->isChecked())
        f.docNumber = docNumber_->text();
    return f;
}

void IncomingListArea::showIncomingList() {
    const IncomingListFilter f = filter();
    if (f.onlyClass)
        showClassColumns(*list_, *f.onlyClass);
    // Emitted before the rows are cleared, so listeners act while the old list is still in place.
    Q_EMIT listingStarted();
    list_->model().clearRows();
    const IncomingListStatement statement = incomingListStatement(f);
    state_.listSql = statement.sql;
    state_.listValues = statement.values;
    // For the whole list listClass stays empty, and listSql holds the union form.
    state_.listClass = statement.onlyClass;
    if (!fillIncomingList(context_.db, state_, *list_, statement))
        showReadFailure(context_.prompter, context_.db);
}

void IncomingListArea::tickSelection(bool ticked) {
    const auto [first, last] = list_->selectedDataRows();
    // A first selected row of zero or less leaves every tick as it was.
    if (first > 0)
        list_->model().setTickedRange(first, last, ticked);
}

} // namespace corvel
