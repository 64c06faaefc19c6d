/*
 * Shows the audit trail in a dialog. The constructor builds the filter boxes, fills the operator
 * and action lists from the database and the audit module, lays out the grid and buttons, then
 * runs a first query. showEntries turns the filter widgets into an AuditFilter, reformats each
 * record's time and replaces every grid row. exportEntries hands the grid to the spreadsheet
 * export. verifyChain runs both the hash-chain check and the anchor check, reports the first
 * problem found, and anchors the trail again only when both pass.
 */
#include "corvel/admin/audit_log_window.h"

#include "common/text/date_text.h"
#include "corvel/admin/audit_anchoring.h"
#include "corvel/core/app_state.h"
#include "corvel/db/audit_anchor.h"
#include "corvel/db/audit_query.h"
#include "corvel/db/audit_trail.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvel {

namespace {

// The first item of both combo boxes; chosen() treats index 0 as no filter, so this entry must
// stay at index 0.
const QString kAll = QStringLiteral("全部");

QDateEdit* dateBox(const QString& name, const QDate& date) {
    auto* box = named<QDateEdit>(name, date);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    return box;
}

// An empty string means no filter: index 0 (kAll) and -1 (no items) both map to it, so the text of
// kAll never reaches the query.
QString chosen(const QComboBox* combo) {
    return combo->currentIndex() <= 0 ? QString() : combo->currentText();
}

QPushButton* button(const QString& name, const QString& caption) {
    return named<QPushButton>(name, caption);
}

} // namespace

// The range opens one calendar month before the context clock's today and ends today, so the first
// query shows the last month.
AuditLogWindow::AuditLogWindow(CorvelContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      from_(dateBox(QStringLiteral("开始日期"), context.clock.now().date().addMonths(-1))),
      to_(dateBox(QStringLiteral("结束日期"), context.clock.now().date())),
      operator_(named<QComboBox>(QStringLiteral("操作员组合框"))),
      action_(named<QComboBox>(QStringLiteral("操作组合框"))),
      key_(named<QLineEdit>(QStringLiteral("编号编辑框"))),
      list_(named<ListGrid>(QStringLiteral("操作日志列表"))),
      count_(named<QLabel>(QStringLiteral("记录数标签"))) {
    setObjectName(QStringLiteral("操作日志"));
    setWindowTitle(QStringLiteral("操作日志"));
    resize(1000, 600);

    // kAll goes in before the database's operators so that it sits at index 0, as chosen()
    // requires.
    operator_->addItem(kAll);
    operator_->addItems(auditOperators(context_.db));
    action_->addItem(kAll);
    action_->addItems(audit::actions());
    for (QComboBox* combo : {operator_, action_})
        setSelectionFieldHeight(combo);

    list_->setAccessibleName(QStringLiteral("操作日志"));
    list_->setColumns({{QStringLiteral("序号"), 50},
                       {QStringLiteral("时间"), 150},
                       {QStringLiteral("操作员"), 80},
                       {QStringLiteral("工作站"), 100},
                       {QStringLiteral("操作"), 90},
                       {QStringLiteral("数据表"), 90},
                       {QStringLiteral("编号"), 100},
                       {QStringLiteral("变更"), 600}});
    // Column 7 holds the changes text, the widest column; a double-click shows that row's full
    // text in a message box.
    connect(list_, &ListGrid::rowDoubleClicked, this, [this](int row) {
        context_.prompter.message(list_->model().text(row, 7), QStringLiteral("变更"));
    });

    auto* find = button(QStringLiteral("查询按钮"), QStringLiteral("查询(&Q)"));
    // As the default button it runs a query on Enter; the number box does the same on Return.
    find->setDefault(true);
    auto* exportList = button(QStringLiteral("导出按钮"), QStringLiteral("导出至Excel"));
    auto* verify = button(QStringLiteral("校验按钮"), QStringLiteral("校验"));
    auto* close = button(QStringLiteral("关闭按钮"), QStringLiteral("关闭(&X)"));
    connect(find, &QPushButton::clicked, this, &AuditLogWindow::showEntries);
    connect(key_, &QLineEdit::returnPressed, this, &AuditLogWindow::showEntries);
    connect(exportList, &QPushButton::clicked, this, &AuditLogWindow::exportEntries);
    connect(verify, &QPushButton::clicked, this, &AuditLogWindow::verifyChain);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* conditions = new QGridLayout;
    conditions->addWidget(labelFor(QStringLiteral("从"), from_), 0, 0);
    conditions->addWidget(from_, 0, 1);
    conditions->addWidget(labelFor(QStringLiteral("到"), to_), 0, 2);
    conditions->addWidget(to_, 0, 3);
    conditions->addWidget(labelFor(QStringLiteral("操作员"), operator_), 0, 4);
    conditions->addWidget(operator_, 0, 5);
    conditions->addWidget(labelFor(QStringLiteral("操作"), action_), 0, 6);
    conditions->addWidget(action_, 0, 7);
    conditions->addWidget(labelFor(QStringLiteral("编号"), key_), 0, 8);
    conditions->addWidget(key_, 0, 9);
    conditions->addWidget(find, 0, 10);
    layOutListWindow(this, conditions, list_, count_, {verify, exportList, close});

    // The dialog opens already filled, using the default one-month range and no other filter.
    showEntries();
}

void AuditLogWindow::showEntries() {
    // The number is trimmed so stray spaces do not narrow the search; empty operator and action
    // texts mean any.
    const AuditFilter filter{from_->date(), to_->date(), chosen(operator_), chosen(action_),
                             key_->text().trimmed()};
    std::vector<QStringList> rows;
    for (const AuditRecord& r : auditRecords(context_.db, filter)) {
        // A time that parses is shown in the program's date text form, and one that does not is
        // shown as stored, so a malformed entry still appears.
        const std::optional<QDateTime> time = common::parseDateText(r.time);
        rows.push_back({QString::number(r.sequence), time ? common::dateText(*time) : r.time, r.operatorName,
                        r.workstation, r.action, r.table, r.key, r.changes});
    }
    // The count is of the rows that match the filter, not of the whole trail.
    count_->setText(QStringLiteral("共 %1 条记录").arg(rows.size()));
    // Rows are replaced rather than added, so each query shows only its own results.
    list_->model().clearRows();
    list_->model().appendRows(std::move(rows));
}

void AuditLogWindow::exportEntries() {
    exportGridToSpreadsheet(*list_, context_, ExportFallback::None);
}

void AuditLogWindow::verifyChain() {
    // Both checks run before any message, so a single report covers them; an unreadable result
    // from either one outranks every other outcome.
    const ChainCheck check = verifyAuditChain(context_.db);
    const AnchorCheck anchored = checkAuditAnchors(context_.db, auditAnchorFile(context_.dir));
    if (!check.readable || !anchored.readable) {
        context_.prompter.message(QStringLiteral("无法读取操作日志，请检查数据库。"), kFriendlyTitle,
                                  common::MessageIcon::Critical);
    } else if (check.firstBroken) {
        context_.prompter.message(
            QStringLiteral("操作日志校验未通过：序号为 %1 的记录已被改动或其前面的记录已被删除，"
                           "从这条记录起的日志不可信。")
                .arg(*check.firstBroken),
            kFriendlyTitle, common::MessageIcon::Critical);
    } else if (anchored.firstWrong) {
        // A chain can be consistent and still be rewritten as a whole; the anchors in this
        // workstation's file catch that, and firstWrong names the first sequence that differs.
        context_.prompter.message(QStringLiteral("操作日志校验未通过：序号为 %1 的记录与本工作站记下的不符，"
                                                 "日志已被整段改写或删除，从这条记录起的日志不可信。")
                                      .arg(*anchored.firstWrong),
                                  kFriendlyTitle, common::MessageIcon::Critical);
    } else {
        context_.prompter.message(
            QStringLiteral("操作日志校验通过：共 %1 条记录，没有发现改动；已与本工作站记下的 %2 个锚点核对。")
                .arg(check.entries)
                .arg(anchored.anchors),
            kFriendlyTitle, common::MessageIcon::Information);
        // The current head is anchored only after both checks pass, so the head of a failing trail
        // is never written as an anchor.
        anchorAuditTrail(context_);
    }
}

} // namespace corvel
