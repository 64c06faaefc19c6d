/*
 * Runs the received-documents query tab: the constructor and the two build methods lay out the
 * condition widgets, the result grid and the command row, and wire their signals. startQuery turns
 * the conditions into an IncomingQueryStatement and finds the result on a BackgroundReader. It
 * keeps the result in found_ and the statement in last_, resets paging_ to page one and copies the
 * statement into state_. runIncomingQuery then fills the grid from found_, and page refills it
 * whenever a paging button moves. The two PickPanels offer senders and, once a sender is picked,
 * that sender's document numbers; a successful delete re-runs the query.
 */
#include "corvel/incoming/query_page.h"

#include "common/platform/wait_cursor.h"
#include "corvel/core/read_failure.h"
#include "corvel/incoming/edoc_list_window.h"
#include "corvel/incoming/incoming_query.h"
#include "corvel/incoming/pick_sources.h"
#include "corvel/incoming/query_delete.h"
#include "corvel/incoming/register_print.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/background_reader.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/pick_panel.h"
#include "corvel/widgets/widget_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

// The table pickSender searches for a sender's document numbers while 往年 is checked.
const QString kPastYearsTable = QStringLiteral("历史收文");

// The box takes the check box's text as its accessible name, so check must already exist; each
// check box is declared before its box, so the initializer list builds it first.
QLineEdit* conditionBox(const QString& name, QCheckBox* check) {
    auto* box = named<QLineEdit>(name);
    box->setAccessibleName(check->text());
    return box;
}

} // namespace

// Members are built in declaration order, not the order written here. conditionBox relies on that
// order to find each check box already built.
IncomingQueryPage::IncomingQueryPage(CorvelContext& context, AppState& state, QWidget* parent)
    : QWidget(parent), context_(context), state_(state),
      currentYear_(named<QRadioButton>(QStringLiteral("单选框当年"), QStringLiteral("当年"))),
      pastYears_(named<QRadioButton>(QStringLiteral("单选框往年"), QStringLiteral("往年"))),
      classes_(new QButtonGroup(this)),
      byTitle_(named<QCheckBox>(QStringLiteral("选择框标题查"), QStringLiteral("文件标题"))),
      title_(conditionBox(QStringLiteral("编辑框查标题"), byTitle_)),
      byKind_(named<QCheckBox>(QStringLiteral("选择框文种查"), QStringLiteral("文种"))),
      kind_(named<QComboBox>(QStringLiteral("组合框文种"))),
      bySender_(named<QCheckBox>(QStringLiteral("选择框发文单位查"), QStringLiteral("发文单位"))),
      sender_(conditionBox(QStringLiteral("编辑框查发文"), bySender_)),
      byDocNumber_(named<QCheckBox>(QStringLiteral("选择框文号查"), QStringLiteral("文件字号"))),
      docNumber_(conditionBox(QStringLiteral("编辑框查字号"), byDocNumber_)),
      byIssued_(named<QCheckBox>(QStringLiteral("选择框发文时间"), QStringLiteral("发文时间"))),
      byReceived_(named<QCheckBox>(QStringLiteral("选择框收文时间"), QStringLiteral("收文时间"))),
      from_(named<QDateEdit>(QStringLiteral("日期框开始"))),
      to_(named<QDateEdit>(QStringLiteral("日期框截止"))),
      grid_(named<ListGrid>(QStringLiteral("高级表格查询"))),
      paged_(named<QCheckBox>(QStringLiteral("选择框分页"), QStringLiteral("分页显示"))),
      showAll_(named<QCheckBox>(QStringLiteral("选择框全显"), QStringLiteral("全部显示"))),
      reader_(new BackgroundReader(context.db, this)) {
    setObjectName(QStringLiteral("收文查询"));
    grid_->setColumns(queryGridColumns());
    grid_->setAccessibleName(QStringLiteral("收文查询结果"));
    // Like conditionBox, the kind combo borrows its check box's text, so a screen reader names it
    // 文种.
    kind_->setAccessibleName(byKind_->text());

    // The grid gets stretch factor 1, so it alone takes the height left over by the conditions and
    // the command row.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildConditions());
    layout->addWidget(grid_, 1);
    layout->addWidget(buildCommands());

    senderPicks_ = new PickPanel(QStringLiteral("列表框发文"), QStringLiteral("按钮11"),
                                 QStringLiteral("发文单位"), this);
    numberPicks_ = new PickPanel(QStringLiteral("列表框文号"), QStringLiteral("按钮13"),
                                 QStringLiteral("文件字号"), this);
    // Picking a sender goes through pickSender, which also refills the number panel. Picking a
    // number only fills the box and closes its panel.
    connect(senderPicks_, &PickPanel::picked, this, &IncomingQueryPage::pickSender);
    connect(numberPicks_, &PickPanel::picked, this, [this](const QString& item) {
        docNumber_->setText(item);
        numberPicks_->hide();
    });
    // These filters let eventFilter open a pick panel from either box and close it again on focus.
    sender_->installEventFilter(this);
    docNumber_->installEventFilter(this);
    connect(grid_, &ListGrid::rowDoubleClicked, this, &IncomingQueryPage::openQueryRecord);
}

QWidget* IncomingQueryPage::buildConditions() {
    auto* group = named<QGroupBox>(QStringLiteral("查询条件"), QStringLiteral("查询条件"));
    auto* grid = new QGridLayout(group);

    // An exclusive group, so 当年 and 往年 can never both be checked.
    auto* years = new QButtonGroup(this);
    years->addButton(currentYear_);
    years->addButton(pastYears_);
    // setChecked emits no clicked signal, so selectCurrentYear does not run at startup, and the
    // delete button stays hidden until 当年 is clicked.
    currentYear_->setChecked(true);
    connect(currentYear_, &QRadioButton::clicked, this, &IncomingQueryPage::selectCurrentYear);
    connect(pastYears_, &QRadioButton::clicked, this, &IncomingQueryPage::selectPastYears);
    auto* sources = new QHBoxLayout;
    sources->addWidget(currentYear_);
    sources->addWidget(pastYears_);
    sources->addSpacing(24);
    // Each class radio's group id is its IncomingClassId, so conditions() and pickSender can cast
    // checkedId() straight back. Only 收文处理 (Handling) starts checked.
    for (const IncomingClass& c : incomingClasses()) {
        auto* radio = named<QRadioButton>(c.queryRadio, c.name);
        radio->setChecked(c.id == IncomingClassId::Handling);
        classes_->addButton(radio, int(c.id));
        sources->addWidget(radio);
    }
    sources->addStretch();
    // The source row spans columns 0 to 3; column 4 is kept for the start and clear buttons placed
    // below.
    grid->addLayout(sources, 0, 0, 1, 4);

    grid->addWidget(byTitle_, 1, 0);
    grid->addWidget(title_, 1, 1);
    grid->addWidget(byKind_, 1, 2);
    grid->addWidget(kind_, 1, 3);
    grid->addWidget(bySender_, 2, 0);
    grid->addWidget(sender_, 2, 1);
    grid->addWidget(byDocNumber_, 2, 2);
    grid->addWidget(docNumber_, 2, 3);
    kind_->setMinimumWidth(120);
    setSelectionFieldHeight(kind_);

    // Both ends start at today's date from the context clock, so a date condition checked without
    // editing the dates covers today only.
    const QDate today = context_.clock.now().date();
    for (QDateEdit* date : {from_, to_}) {
        date->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        date->setCalendarPopup(true);
        date->setDate(today);
    }
    from_->setAccessibleName(QStringLiteral("开始日期"));
    // The single item 介于 only labels the range; nothing reads this combo.
    auto* between = named<QComboBox>(QStringLiteral("组合框2"));
    between->addItem(QStringLiteral("介于"));
    between->setAccessibleName(QStringLiteral("日期范围"));
    // These two handlers keep the date conditions exclusive: checking one unchecks the other. The
    // statement would still prefer 收文日期 if both ever arrived checked.
    connect(byIssued_, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            byReceived_->setChecked(false);
    });
    connect(byReceived_, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            byIssued_->setChecked(false);
    });
    auto* dates = new QHBoxLayout;
    dates->addWidget(byIssued_);
    dates->addWidget(byReceived_);
    dates->addWidget(between);
    dates->addWidget(from_);
    dates->addWidget(labelFor(QStringLiteral("至"), to_));
    dates->addWidget(to_);
    dates->addStretch();
    grid->addLayout(dates, 3, 0, 1, 4);

    auto* start = named<QPushButton>(QStringLiteral("查询"), QStringLiteral("开始查询"));
    auto* clear = named<QPushButton>(QStringLiteral("按钮查清"), QStringLiteral("清除条件"));
    connect(start, &QPushButton::clicked, this, &IncomingQueryPage::startQuery);
    connect(clear, &QPushButton::clicked, this, &IncomingQueryPage::clearConditions);
    grid->addWidget(start, 1, 4);
    grid->addWidget(clear, 2, 4);
    // Column 1 stretches, so the title and sender boxes take the spare width.
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* IncomingQueryPage::buildCommands() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Object names and captions of the paging buttons. The order must match PagingButton (First,
    // Previous, Next, Last), because index i is cast to that enum below.
    const std::pair<const char16_t*, const char16_t*> paging[] = {
        {u"按钮1", u"首页"}, {u"按钮2", u"上一页"}, {u"按钮3", u"下一页"}, {u"按钮4", u"尾页"}};
    for (int i = 0; i < 4; ++i) {
        auto* button =
            named<QPushButton>(QString::fromUtf16(paging[i].first), QString::fromUtf16(paging[i].second));
        // i is captured by value; each button carries its own PagingButton.
        connect(button, &QPushButton::clicked, this, [this, i] { page(static_cast<PagingButton>(i)); });
        pagingButtons_ << button;
        row->addWidget(button);
    }
    // 分页显示 starts checked and 全部显示 unchecked. The two handlers below keep them opposite through
    // setShowAll.
    paged_->setChecked(true);
    // Unchecking 分页显示 becomes setShowAll(true): 全部显示 gets checked and the paging buttons are
    // disabled.
    connect(paged_, &QCheckBox::clicked, this, [this] { setShowAll(!paged_->isChecked()); });
    connect(showAll_, &QCheckBox::clicked, this, [this] { setShowAll(showAll_->isChecked()); });
    row->addWidget(paged_);
    row->addWidget(showAll_);
    count_ = named<QLabel>(QStringLiteral("标签12"), QStringLiteral("尚未查询......"));
    row->addWidget(count_, 1);

    delete_ = named<QPushButton>(QStringLiteral("按钮查询删除"), QStringLiteral("删除"));
    // Hidden until 当年 is clicked (selectCurrentYear). selectPastYears hides it again.
    delete_->hide();
    auto* edocs = named<QPushButton>(QStringLiteral("按钮查询打开附件"), QStringLiteral("打开附件"));
    auto* exportButton = named<QPushButton>(QStringLiteral("按钮12"), QStringLiteral("导出至Excel"));
    auto* print = named<QPushButton>(QStringLiteral("按钮5"), QStringLiteral("打印收文登记簿"));
    auto* leave = named<QPushButton>(QStringLiteral("按钮退出查询"), QStringLiteral("返回"));
    connect(delete_, &QPushButton::clicked, this, &IncomingQueryPage::deleteQueryRecord);
    connect(edocs, &QPushButton::clicked, this, &IncomingQueryPage::openQueryEdocs);
    // Exports what the grid shows; the TextFile fallback is passed for when no spreadsheet can be
    // written.
    connect(exportButton, &QPushButton::clicked, this,
            [this] { exportGridToSpreadsheet(*grid_, context_, ExportFallback::TextFile); });
    // Prints from the grid's model, so only the rows the grid currently holds reach the register.
    connect(print, &QPushButton::clicked, this,
            [this] { printIncomingRegister(context_, state_, grid_->model()); });
    connect(leave, &QPushButton::clicked, this, &IncomingQueryPage::leaveQuery);
    for (QPushButton* button : {delete_, edocs, exportButton, print, leave})
        row->addWidget(button);
    return bar;
}

// On focus the matching panel is closed. On the opening event the panel is filled and opened, and
// the filter returns openOn's answer so that answer decides whether the event goes on to the box.
bool IncomingQueryPage::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == sender_) {
        if (type == QEvent::FocusIn) {
            senderPicks_->hide();
        } else if (PickPanel::opens(event)) {
            // The sender box is emptied before the list of sender units is shown, so the pick
            // replaces rather than appends.
            sender_->clear();
            return senderPicks_->openOn(
                event, rowsOrTell(senderUnits(context_.db), context_.prompter, context_.db), sender_);
        }
    } else if (watched == docNumber_) {
        if (type == QEvent::FocusIn) {
            numberPicks_->hide();
        } else if (PickPanel::opens(event)) {
            // The numbers of the sender picked last; empty until one is picked.
            QStringList items;
            // The panel's own list is read back as the items to show.
            for (int i = 0; i < numberPicks_->list()->count(); ++i)
                items << numberPicks_->list()->item(i)->text();
            return numberPicks_->openOn(event, items, docNumber_);
        }
    }
    // Events on other objects, and the other events on these two boxes, go to the base class.
    return QWidget::eventFilter(watched, event);
}

// A text or kind condition is set only while its check box is checked. onlyClass stays empty when
// no class radio is checked (checkedId is -1), meaning all class tables. The dates are always
// copied; byIssued and byReceived decide whether they count.
IncomingQueryConditions IncomingQueryPage::conditions() const {
    IncomingQueryConditions c;
    c.pastYears = pastYears_->isChecked();
    if (classes_->checkedId() >= 0)
        c.onlyClass = static_cast<IncomingClassId>(classes_->checkedId());
    if (byTitle_->isChecked())
        c.titlePart = title_->text();
    if (byKind_->isChecked())
        c.kind = kind_->currentText();
    if (bySender_->isChecked())
        c.senderPart = sender_->text();
    if (byDocNumber_->isChecked())
        c.docNumberPart = docNumber_->text();
    c.byIssued = byIssued_->isChecked();
    c.byReceived = byReceived_->isChecked();
    c.from = from_->date();
    c.to = to_->date();
    return c;
}

void IncomingQueryPage::startQuery() {
    // A second start while the previous search still runs is ignored.
    if (reader_->busy())
        return;
    // Passing the database lets past-years substring tests use the registry's past-years index.
    IncomingQueryStatement statement = incomingQueryStatement(conditions(), &context_.db);
    // Found off the window's thread; until it is found the previous result stays, and stays if cancelled.
    auto found = std::make_shared<std::optional<QueryResult>>();
    const BackgroundReader::Outcome outcome =
        reader_->run([found, statement](RegistryDb& db) { *found = findIncoming(db, statement); },
                     context_.prompter, QStringLiteral("正在查询，请稍候……"), QStringLiteral("收文查询"));
    // Returning here leaves the previous grid, paging, found_ and last_ untouched.
    if (outcome == BackgroundReader::Outcome::Cancelled)
        return;
    // From here the previous result is dropped even if this search failed. last_, the grid and
    // state_'s listSql and listValues all move to the new statement first.
    last_ = std::move(statement);
    paging_.pageSize = kQueryPageSize;
    paging_.currentPage = 1;
    found_.reset();
    grid_->model().clearRows();
    state_.listSql = last_->select;
    state_.listValues = last_->values;
    // A run that did not finish, or one that finished without setting the shared slot, counts as a
    // failed query.
    if (outcome != BackgroundReader::Outcome::Done || !*found) {
        count_->setText(QStringLiteral("提示：查询失败。"));
        context_.prompter.message(QStringLiteral("查询失败：数据库没有应答，请稍后再试。"),
                                  common::kDefaultTitle, common::MessageIcon::Warning);
        return;
    }
    // The result is moved into a shared const object, so later fills of other pages read it
    // without searching again.
    found_ = std::make_shared<const QueryResult>(std::move(**found));
    const common::WaitCursor wait;
    runIncomingQuery();
    // recordCount is read after the fill, so the count shown matches what runIncomingQuery stored
    // in state_.listCount.
    count_->setText(QStringLiteral("提示：共查到了%1条符合条件的记录。").arg(paging_.recordCount));
}

// Every fill starts from an empty grid. With 全部显示 checked the fill may hand over all rows as the
// model's source; otherwise only the current page's rows are appended.
void IncomingQueryPage::runIncomingQuery() {
    grid_->model().clearRows();
    QueryFill fill = fillOfResult(context_.db, found_, paging_, showAll_->isChecked());
    // A read failure is reported, but whatever rows the fill produced are still shown.
    if (fill.readFailed)
        showReadFailure(context_.prompter, context_.db);
    state_.listCount = paging_.recordCount;
    if (fill.allRows)
        grid_->model().setSource(std::move(fill.allRows));
    else
        grid_->model().appendRows(std::move(fill.pageRows));
}

// Only a nonzero target page triggers a refill. Example: on page 1, Previous gives page 0 with
// atFirst, so "已经是第一页了" is shown and nothing is refilled. First and Last on an empty grid give 0
// silently.
void IncomingQueryPage::page(PagingButton button) {
    const PagingStep step = pagingStep(button, paging_, grid_->model().dataRowCount() > 0);
    if (step.atFirst)
        context_.prompter.message(QStringLiteral("已经是第一页了"));
    else if (step.atLast)
        context_.prompter.message(QStringLiteral("已经是最后一页了！"));
    // Without a found result there is nothing to page through, even if pagingStep names a page.
    if (step.page == 0 || !found_)
        return;
    paging_.currentPage = step.page;
    runIncomingQuery();
}

// The two check boxes stay opposite whichever one was clicked. The grid is not refilled here; the
// choice applies at the next fill.
void IncomingQueryPage::setShowAll(bool showAll) {
    paged_->setChecked(!showAll);
    showAll_->setChecked(showAll);
    applyPagingChoice();
}

void IncomingQueryPage::applyPagingChoice() {
    for (QPushButton* button : pagingButtons_)
        button->setEnabled(paged_->isChecked());
}

void IncomingQueryPage::deselectClasses() {
    // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity is lifted
    // while every class radio is cleared, then restored.
    classes_->setExclusive(false);
    for (QAbstractButton* radio : classes_->buttons())
        radio->setChecked(false);
    classes_->setExclusive(true);
}

void IncomingQueryPage::selectCurrentYear() {
    // With the simple template only the Handling class is re-enabled and checked. The other radios
    // keep whatever enabled state they had.
    if (state_.templateChoice == TemplateChoice::Simple) {
        QAbstractButton* handling = classes_->button(int(IncomingClassId::Handling));
        handling->setEnabled(true);
        handling->setChecked(true);
    } else {
        for (QAbstractButton* radio : classes_->buttons())
            radio->setEnabled(true);
    }
    delete_->show();
}

// Past years are searched in one table, so the class radios are disabled and cleared. Deletion is
// hidden because past-years records are not deleted on this tab.
void IncomingQueryPage::selectPastYears() {
    for (QAbstractButton* radio : classes_->buttons())
        radio->setEnabled(false);
    deselectClasses();
    delete_->hide();
}

// Only the texts, the kind and the date choices are reset. The text check boxes keep their state,
// and the date boxes keep their dates.
void IncomingQueryPage::clearConditions() {
    for (QLineEdit* box : {title_, docNumber_, sender_})
        box->clear();
    kind_->setCurrentIndex(-1);
    byIssued_->setChecked(false);
    byReceived_->setChecked(false);
    deselectClasses();
}

// The signal goes out first; the conditions and grid are cleared afterwards. found_ and paging_
// are kept.
void IncomingQueryPage::leaveQuery() {
    Q_EMIT leaveRequested();
    clearConditions();
    grid_->model().clearRows();
}

void IncomingQueryPage::pickSender(const QString& sender) {
    sender_->setText(sender);
    // Starts as an empty list: with 当年 and no class checked there is no table to search, and the
    // number panel is emptied.
    std::optional<QStringList> numbers = QStringList();
    if (pastYears_->isChecked())
        numbers = docNumbersFromSender(context_.db, kPastYearsTable, sender);
    else if (classes_->checkedId() >= 0)
        numbers =
            docNumbersFromSender(context_.db, static_cast<IncomingClassId>(classes_->checkedId()), sender);
    // The number panel's list is what eventFilter shows when the 文件字号 box opens its panel.
    numberPicks_->refill(rowsOrTell(std::move(numbers), context_.prompter, context_.db));
}

void IncomingQueryPage::openQueryRecord() {
    const int row = grid_->currentDataRow();
    // Row 0 means no data row is current.
    if (row == 0 || !last_)
        return;
    // Uses the past-years choice of the query that filled the grid, not the radio now checked, so
    // the record is read from the table the row came from.
    Q_EMIT recordOpened(grid_->model().text(row, query_column::Number), last_->pastYears);
}

void IncomingQueryPage::deleteQueryRecord() {
    const int row = grid_->currentDataRow();
    // Asks for a selection when the grid is empty or no data row is current.
    if (grid_->model().dataRowCount() == 0 || row == 0) {
        context_.prompter.message(QStringLiteral("请选择要删除的收文记录"));
        return;
    }
    // Judged by the query that filled the grid, so switching the radio afterwards does not allow
    // deleting a past-years row.
    if (last_ && last_->pastYears) {
        context_.prompter.message(QStringLiteral("这是往年的收文记录，不能在此删除。"));
        return;
    }
    if (!context_.prompter.askYesNo(QStringLiteral("你真的要删除这条记录吗，请确认！"),
                                    common::kDefaultTitle))
        return;
    const std::optional<QString> reason = askDeleteReason(context_.prompter);
    if (!reason)
        return;
    const ListGridModel& model = grid_->model();
    // Both values are read before deleting, because the grid is refilled right after.
    const QString number = model.text(row, query_column::Number);
    const QString docNumber = model.text(row, query_column::DocNumber);
    if (!deleteIncomingDocument(context_.db, state_, number,
                                {*reason, incomingEdocFolder(state_, context_.dir)})) {
        context_.prompter.message(QStringLiteral("删除失败，请检查"), common::kDefaultTitle,
                                  common::MessageIcon::Warning);
        return;
    }
    context_.prompter.message(QStringLiteral("删除") + docNumber + QStringLiteral("文件成功！"));
    // Re-runs the search with the conditions now on screen so the deleted row disappears from the
    // grid.
    startQuery();
}

void IncomingQueryPage::openQueryEdocs() {
    const int row = grid_->currentDataRow();
    if (row == 0)
        return;
    // The Edocs cell lists a record's electronic documents; an empty cell means there are none to
    // open.
    const QString text = grid_->model().text(row, query_column::Edocs);
    if (text.isEmpty())
        return;
    const QString folder = incomingEdocFolder(state_, context_.dir);
    const auto open = [this, folder](const QString& entry) {
        // The placeholder names no file.
        if (entry != kNoElectronicDocument)
            openEdoc(context_.shell, context_.prompter, folder, entry);
    };
    const QStringList entries = attachmentEntries(text);
    // A single entry opens directly, and nothing happens if it is the placeholder. Several entries
    // are offered in a modal list window that opens each pick through the same callback.
    if (entries.size() == 1) {
        open(entries.front());
        return;
    }
    EdocListWindow window(entries, open, this);
    context_.runModal(window);
}

} // namespace corvel
