/*
 * Builds the query bar above the outgoing list and runs its actions: the checked conditions become
 * an OutgoingConditions, which OutgoingList::show turns into rows. Each list action emits
 * formStateLeft first, and the page routes that signal to put the form back to View. Deleting from
 * here asks for a confirmation and a reason, deletes through the store, emits the id so the form
 * can drop its loaded copy, and then reruns the query to refresh the list.
 */
#include "corvel/outgoing/outgoing_list_area.h"

#include "common/table/table_printer.h"
#include "corvel/core/read_failure.h"
#include "corvel/outgoing/outgoing_list.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_print.h"
#include "corvel/widgets/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

// Query date boxes use the same display format as the form's date and have a calendar popup.
QDateEdit* dateBox(const QString& name, const QDate& date) {
    auto* box = named<QDateEdit>(name);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    box->setCalendarPopup(true);
    box->setDate(date);
    return box;
}

} // namespace

// Both ends of the range start at today, so ticking 时间 alone finds today's documents.
OutgoingListArea::OutgoingListArea(CorvelContext& context, const AppState& state, OutgoingList& list,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("发文显示区"), parent), context_(context), state_(state), list_(list),
      byDate_(named<QCheckBox>(QStringLiteral("选择框时间发查"), QStringLiteral("时间"))),
      from_(dateBox(QStringLiteral("日期框始"), context.clock.now().date())),
      to_(dateBox(QStringLiteral("日期框结束"), context.clock.now().date())),
      byKind_(named<QCheckBox>(QStringLiteral("选择框文种"), QStringLiteral("文种"))),
      kind_(named<QComboBox>(QStringLiteral("组合框文种发查"))),
      byTitle_(named<QCheckBox>(QStringLiteral("选择框标题1"), QStringLiteral("文件标题"))),
      title_(named<QLineEdit>(QStringLiteral("编辑框标1"))),
      byNumber_(named<QCheckBox>(QStringLiteral("选择框字号1"), QStringLiteral("文件字号"))),
      number_(named<QLineEdit>(QStringLiteral("编辑框号1"))) {
    setObjectName(QStringLiteral("发文显示区"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildQuery());
    layout->addWidget(&list_.grid(), 1);
}

QWidget* OutgoingListArea::buildQuery() {
    from_->setAccessibleName(QStringLiteral("起始日期"));
    to_->setAccessibleName(QStringLiteral("结束日期"));
    // The condition boxes take their accessible names from their check boxes' captions.
    kind_->setAccessibleName(byKind_->text());
    title_->setAccessibleName(byTitle_->text());
    number_->setAccessibleName(byNumber_->text());
    setSelectionFieldHeight(kind_);
    kind_->setMinimumWidth(100);

    auto* run = named<QPushButton>(QStringLiteral("查询发文"), QStringLiteral("查   询"));
    auto* remove = named<QPushButton>(QStringLiteral("查询今天2"), QStringLiteral("删   除"));
    auto* print = named<QPushButton>(QStringLiteral("按钮15"), QStringLiteral("打印清单"));
    auto* exportList = named<QPushButton>(QStringLiteral("按钮10"), QStringLiteral("导出至Excel"));
    auto* exit = named<QPushButton>(QStringLiteral("按钮退出1"), QStringLiteral("退出系统"));
    connect(run, &QPushButton::clicked, this, &OutgoingListArea::runOutgoingQuery);
    connect(remove, &QPushButton::clicked, this, &OutgoingListArea::deleteOutgoingFromQuery);
    connect(print, &QPushButton::clicked, this, &OutgoingListArea::printOutgoingList);
    connect(exportList, &QPushButton::clicked, this, &OutgoingListArea::exportOutgoingList);
    connect(exit, &QPushButton::clicked, this, [this] { context_.control.exit(0); });

    auto* group = named<QGroupBox>(QStringLiteral("发文查询条件"));
    group->setAccessibleName(QStringLiteral("查询条件"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(byDate_, 0, 0);
    grid->addWidget(from_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("-----")), 0, 2);
    grid->addWidget(to_, 0, 3);
    grid->addWidget(byKind_, 0, 4);
    grid->addWidget(kind_, 0, 5);
    grid->addWidget(byTitle_, 1, 0);
    grid->addWidget(title_, 1, 1, 1, 3);
    grid->addWidget(byNumber_, 1, 4);
    grid->addWidget(number_, 1, 5);
    // The five buttons fill columns 6 to 10, each spanning both rows.
    int column = 6;
    for (QPushButton* button : {run, remove, print, exportList, exit}) {
        button->setAutoDefault(false);
        grid->addWidget(button, 0, column++, 2, 1);
    }
    grid->setColumnStretch(1, 1);
    return group;
}

OutgoingConditions OutgoingListArea::conditions() const {
    OutgoingConditions c;
    // Only checked conditions are set; with none checked, c stays default-constructed.
    if (byDate_->isChecked())
        c.sentBetween = std::pair{from_->date(), to_->date()};
    if (byKind_->isChecked())
        c.kind = kind_->currentText();
    if (byTitle_->isChecked())
        c.titlePart = title_->text();
    if (byNumber_->isChecked())
        c.numberPart = number_->text();
    return c;
}

void OutgoingListArea::clearKindChoice() {
    // Index -1 leaves the kind combo with no choice at all.
    kind_->setCurrentIndex(-1);
}

void OutgoingListArea::runOutgoingQuery() {
    // The form leaves its editing state before the list is replaced.
    Q_EMIT formStateLeft();
    // show returns false when the documents could not be counted, and the database's read failure
    // is then shown.
    if (!list_.show(context_.db, conditions()))
        showReadFailure(context_.prompter, context_.db);
}

void OutgoingListArea::deleteOutgoingFromQuery() {
    const int row = list_.currentRow();
    if (list_.rowCount() == 0 || row == 0) {
        context_.prompter.message(QStringLiteral("请选择要删除的收文记录"));
        return;
    }
    // Unlike the form's delete, this path asks for a yes/no confirmation before asking for the
    // reason.
    if (!context_.prompter.askYesNo(QStringLiteral("你真的要删除这条记录吗，请确认！"),
                                    common::kDefaultTitle))
        return;
    const std::optional<QString> reason = askDeleteReason(context_.prompter);
    if (!reason)
        return;
    const qint64 id = list_.idOf(row);
    const OutgoingRecord record = list_.recordOf(row);
    if (!toldOutgoingChange(
            context_.prompter,
            deleteOutgoing(context_.db, id, record, {*reason, outgoingEdocFolder(context_.dir)}),
            QStringLiteral("删除失败，请检查")))
        return;
    // The page connects this signal to OutgoingForm::forgetRecord, so a loaded copy of this
    // document can no longer be modified.
    Q_EMIT outgoingDeleted(id);
    context_.prompter.message(QStringLiteral("删除") + record.title + record.docNumber +
                              QStringLiteral("文件成功！"));
    // Rerunning the query emits formStateLeft again and rebuilds the list without the deleted row.
    runOutgoingQuery();
}

void OutgoingListArea::printOutgoingList() {
    Q_EMIT formStateLeft();
    // An empty list prints nothing and shows no message.
    if (list_.rowCount() == 0)
        return;
    const QString title = state_.unitName + QStringLiteral("制发文件查询清单");
    // Cancelled while its rows were read: nothing to preview.
    const std::optional<GridTable> table =
        gridTable(list_.grid(), context_.prompter, QStringLiteral("打印清单"));
    // A missing table means reading the rows was cancelled; this is the existing comment's case.
    if (!table)
        return;
    common::previewDocument(context_.prompter, listPrintDocument(*table, title));
}

// A list the workbook cannot be written for gives no text file: that form is only for the incoming query.
void OutgoingListArea::exportOutgoingList() {
    // Like the other list actions, export first returns the form to View.
    Q_EMIT formStateLeft();
    exportGridToSpreadsheet(list_.grid(), context_, ExportFallback::None);
}

} // namespace corvel
