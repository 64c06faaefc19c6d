/*
 * Asks for a year and an incoming class, runs numberReport on the registry when 检查 is pressed, and
 * shows each row with its finding and reason words. The summary line counts gaps, unexplained gaps
 * and numbers used twice. That summary also gates printing: printReport refuses until a check has
 * filled it and takes the print title from its part before the full-width colon.
 */
#include "corvel/integrity/number_report_window.h"

#include "common/table/table_printer.h"
#include "corvel/integrity/number_report.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_print.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace corvel {

// The year box starts at the application's current year; each class item carries its id as data,
// which showReport reads back.
NumberReportWindow::NumberReportWindow(CorvelContext& context, const AppState& state, QWidget* parent)
    : QDialog(parent), context_(context), state_(state),
      year_(named<QLineEdit>(QStringLiteral("年度编辑框"), state.year)),
      class_(named<QComboBox>(QStringLiteral("类别组合框"))),
      list_(named<ListGrid>(QStringLiteral("编号检查列表"))),
      summary_(named<QLabel>(QStringLiteral("结果标签"))) {
    setObjectName(QStringLiteral("编号检查"));
    setWindowTitle(QStringLiteral("编号检查"));
    resize(900, 560);

    // The validator blocks non-digits but lets a shorter text stand while it is being typed, hence
    // the length check in showReport.
    year_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{4}")), year_));
    for (const IncomingClass& c : incomingClasses())
        class_->addItem(c.name, int(c.id));
    setSelectionFieldHeight(class_);
    list_->setAccessibleName(QStringLiteral("编号检查"));
    list_->setColumns({{QStringLiteral("编号"), 120},
                       {QStringLiteral("情况"), 60},
                       {QStringLiteral("说明"), 140},
                       {QStringLiteral("详细"), 480}});

    auto* check = named<QPushButton>(QStringLiteral("检查按钮"), QStringLiteral("检查(&C)"));
    // As the default button, the check runs when Enter is pressed in the year box.
    check->setDefault(true);
    auto* print = named<QPushButton>(QStringLiteral("打印按钮"), QStringLiteral("打印(&P)"));
    auto* exportList = named<QPushButton>(QStringLiteral("导出按钮"), QStringLiteral("导出至Excel"));
    auto* close = named<QPushButton>(QStringLiteral("关闭按钮"), QStringLiteral("关闭(&X)"));
    connect(check, &QPushButton::clicked, this, &NumberReportWindow::showReport);
    connect(print, &QPushButton::clicked, this, &NumberReportWindow::printReport);
    connect(exportList, &QPushButton::clicked, this, &NumberReportWindow::exportReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* conditions = new QHBoxLayout;
    conditions->addWidget(labelFor(QStringLiteral("年度"), year_));
    conditions->addWidget(year_);
    conditions->addWidget(labelFor(QStringLiteral("类别"), class_));
    conditions->addWidget(class_);
    conditions->addWidget(check);
    conditions->addStretch(1);
    layOutListWindow(this, conditions, list_, summary_, {print, exportList, close});
}

void NumberReportWindow::showReport() {
    const QString year = year_->text().trimmed();
    // Refuses a year of fewer than four digits with an example built from the current year.
    if (year.size() != 4) {
        context_.prompter.message(QStringLiteral("请输入四位数的年度，例如 %1。").arg(state_.year),
                                  kFriendlyTitle);
        return;
    }
    const auto classId = static_cast<IncomingClassId>(class_->currentData().toInt());
    int gaps = 0;
    int unexplained = 0;
    int twice = 0;
    std::vector<QStringList> rows;
    // Each Gap row counts as a gap, and as unexplained when its reason is Unexplained; each Twice
    // row counts as twice and leaves the reason column empty. E.g. a Binned gap, an Unexplained
    // gap and a twice row give 缺号 2 (无法解释 1), 重号 1.
    for (const NumberReportRow& r : numberReport(context_.db, year, classId)) {
        const bool gap = r.finding == NumberFinding::Gap;
        gaps += gap;
        unexplained += gap && r.reason == GapReason::Unexplained;
        twice += !gap;
        rows.push_back(
            {r.number, findingText(r.finding), gap ? gapReasonText(r.reason) : QString(), r.detail});
    }
    // The text before "：" (year and class name) is reused by printReport as part of the title.
    summary_->setText(QStringLiteral("%1年%2：缺号 %3 个（无法解释 %4 个），重号 %5 个")
                          .arg(year, class_->currentText())
                          .arg(gaps)
                          .arg(unexplained)
                          .arg(twice));
    list_->model().clearRows();
    list_->model().appendRows(std::move(rows));
}

void NumberReportWindow::printReport() {
    // An empty summary means no check has run yet. The summary belongs to the last check, so the
    // title follows that check even if the boxes have changed since.
    if (summary_->text().isEmpty()) {
        context_.prompter.message(QStringLiteral("请先按“检查”得出结果，再打印。"), kFriendlyTitle);
        return;
    }
    const std::optional<GridTable> table = gridTable(*list_, context_.prompter, QStringLiteral("打印"));
    // When gridTable yields no table, nothing is printed.
    if (!table)
        return;
    // Title = unit name + "<year>年<class>" + 编号检查.
    const QString title =
        state_.unitName + summary_->text().section(QStringLiteral("："), 0, 0) + QStringLiteral("编号检查");
    common::previewDocument(context_.prompter, listPrintDocument(*table, title));
}

void NumberReportWindow::exportReport() {
    exportGridToSpreadsheet(*list_, context_, ExportFallback::None);
}

} // namespace corvel
