/*
 * Drives a FixityRunner from a dialog. The start button turns itself off and cancel on, the
 * runner's progressed signal moves the bar, and its finished signal turns the buttons back, saves
 * the fingerprints recorded late and fills the list with one row per finding. The runner's last
 * result is shared by the list and the re-record button: data row n (counted from 1) stands for
 * finding n-1 of that result, so the list must be filled in finding order from that same result.
 * fixitySummary words the outcome of a finished or cancelled check.
 */
#include "corvel/integrity/fixity_window.h"

#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/grid_export.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/widget_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace corvel {

// A cancelled check reports only the count of files read. Otherwise bytes are shown in MB with one
// decimal, e.g. 3,670,016 bytes gives 3.5 MB, followed by the count of findings and of
// fingerprints recorded late.
QString fixitySummary(const FixityResult& result) {
    if (result.cancelled)
        return QStringLiteral("检查已取消，已读 %1 个文件。").arg(result.files);
    return QStringLiteral("共检查 %1 个文件（%2 MB），发现问题 %3 个，补记指纹 %4 个。")
        .arg(result.files)
        .arg(double(result.bytes) / (1024 * 1024), 0, 'f', 1)
        .arg(result.findings.size())
        .arg(result.late.size());
}

// The folders are worked out once, here, and handed to the runner. The runner is a child of the
// dialog, so it is destroyed with it, and its destructor stops a running check.
FixityWindow::FixityWindow(CorvelContext& context, const AppState& state, QWidget* parent)
    : QDialog(parent), context_(context),
      runner_(new FixityRunner(context.db.connector(),
                               {incomingEdocFolder(state, context.dir), outgoingEdocFolder(context.dir)},
                               this)),
      progress_(named<QProgressBar>(QStringLiteral("检查进度"))),
      summary_(named<QLabel>(QStringLiteral("结果标签"))),
      list_(named<ListGrid>(QStringLiteral("检查结果列表"))),
      start_(named<QPushButton>(QStringLiteral("开始检查按钮"), QStringLiteral("开始检查(&S)"))),
      cancel_(named<QPushButton>(QStringLiteral("取消检查按钮"), QStringLiteral("取消检查"))) {
    setObjectName(QStringLiteral("电子文档检查"));
    setWindowTitle(QStringLiteral("电子文档检查"));
    resize(900, 560);

    progress_->setAccessibleName(QStringLiteral("检查进度"));
    list_->setAccessibleName(QStringLiteral("检查结果"));
    list_->setColumns({{QStringLiteral("文件夹"), 60},
                       {QStringLiteral("文件名"), 320},
                       {QStringLiteral("问题"), 140},
                       {QStringLiteral("说明"), 320}});
    // Cancel stays off until a check starts; startCheck and showResult swap the pair.
    cancel_->setEnabled(false);
    auto* rerecord = named<QPushButton>(QStringLiteral("重新记录按钮"), QStringLiteral("重新记录指纹(&R)"));
    auto* exportList = named<QPushButton>(QStringLiteral("导出按钮"), QStringLiteral("导出至Excel"));
    auto* close = named<QPushButton>(QStringLiteral("关闭按钮"), QStringLiteral("关闭(&X)"));
    connect(start_, &QPushButton::clicked, this, &FixityWindow::startCheck);
    connect(cancel_, &QPushButton::clicked, this, &FixityWindow::cancelCheck);
    connect(rerecord, &QPushButton::clicked, this, &FixityWindow::rerecordSelected);
    connect(exportList, &QPushButton::clicked, this, &FixityWindow::exportFindings);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Runner signals arrive on the thread that made it, so these slots may touch the widgets
    // directly.
    connect(runner_, &FixityRunner::progressed, this, &FixityWindow::showProgress);
    connect(runner_, &FixityRunner::finished, this, &FixityWindow::showResult);

    auto* top = new QHBoxLayout;
    top->addWidget(start_);
    top->addWidget(cancel_);
    top->addWidget(progress_, 1);
    layOutListWindow(this, top, list_, summary_, {rerecord, exportList, close});
}

// The guard keeps a second click during a check from resetting the bar and summary while the
// runner ignores the start.
void FixityWindow::startCheck() {
    if (runner_->running())
        return;
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setValue(0);
    summary_->setText(QStringLiteral("正在检查……"));
    runner_->start();
}

// Only asks the runner to stop; the buttons come back when finished reaches showResult.
void FixityWindow::cancelCheck() {
    runner_->cancel();
}

// Closing while a check runs stops it first: the check reads the window's folders.
void FixityWindow::reject() {
    runner_->cancel();
    QDialog::reject();
}

void FixityWindow::showProgress(int done, int total) {
    // A total of 0 would give the bar a 0..0 range, which Qt draws as a busy indicator; clamping
    // to 1 keeps a normal bar.
    progress_->setMaximum(std::max(total, 1));
    progress_->setValue(done);
}

void FixityWindow::showResult(bool connected) {
    start_->setEnabled(true);
    cancel_->setEnabled(false);
    // Relies on the runner having stored a result before it emits finished.
    const FixityResult& result = *runner_->result();
    // Without a connection the summary is cleared and the list keeps the rows of the previous
    // check.
    if (!connected) {
        summary_->clear();
        context_.prompter.message(QStringLiteral("无法打开数据库进行电子文档检查，请检查数据库连接。"),
                                  kFriendlyTitle, common::MessageIcon::Warning);
        return;
    }
    // Late fingerprints are saved only for a check that ran to the end, so a cancelled check's
    // partial set is never written. A failed save is reported, but the findings are still listed.
    if (!result.cancelled && !recordLateFingerprints(context_.db, result))
        context_.prompter.message(QStringLiteral("未能保存补记的电子文档指纹，请检查数据库后重新检查。"),
                                  kFriendlyTitle, common::MessageIcon::Warning);
    // Rows follow the findings' order, which keeps row n tied to findings[n-1] for
    // rerecordSelected.
    std::vector<QStringList> rows;
    for (const FixityFinding& f : result.findings)
        rows.push_back({f.file.first, f.file.second, fixityProblemText(f.problem), f.detail});
    // Clearing first keeps rows of an earlier check from lingering under the new ones.
    list_->model().clearRows();
    list_->model().appendRows(std::move(rows));
    summary_->setText(fixitySummary(result));
}

void FixityWindow::rerecordSelected() {
    // Holding the shared pointer keeps the result alive even if a new check replaces it. Row 0
    // means no data row is chosen; otherwise row 3, for example, maps to findings[2], which must
    // be a Changed finding.
    const int row = list_->currentDataRow();
    const std::shared_ptr<const FixityResult> result = runner_->result();
    if (row == 0 || !result || row > int(result->findings.size()) ||
        result->findings[size_t(row - 1)].problem != FixityProblem::Changed) {
        context_.prompter.message(QStringLiteral("请先在列表中选择一个“文件已改变”的文件。"), kFriendlyTitle);
        return;
    }
    const FixityFinding& finding = result->findings[size_t(row - 1)];
    if (!context_.prompter.askYesNo(
            QStringLiteral("确认“%1”是有意替换的新文件，并以它现在的内容重新记录指纹吗？")
                .arg(finding.file.second),
            QStringLiteral("请确认！")))
        return;
    // On failure the list row keeps its old text.
    if (!rerecordFingerprint(context_.db, finding)) {
        context_.prompter.message(QStringLiteral("重新记录指纹失败，请检查数据库。"), kFriendlyTitle,
                                  common::MessageIcon::Warning);
        return;
    }
    // Column 2 is the problem column. Only the shown text changes; the stored finding still says
    // Changed.
    list_->model().setText(row, 2, QStringLiteral("已重新记录"));
    context_.prompter.message(QStringLiteral("已重新记录“%1”的指纹。").arg(finding.file.second),
                              kFriendlyTitle);
}

void FixityWindow::exportFindings() {
    // Exports the list as shown, including any row relabelled by rerecordSelected.
    exportGridToSpreadsheet(*list_, context_, ExportFallback::None);
}

} // namespace corvel
