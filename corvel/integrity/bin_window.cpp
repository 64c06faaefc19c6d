/*
 * Shows the recycle-bin entries in a grid and lets the user restore or purge the selected one.
 * showEntries reloads records_ from the registry and rebuilds the grid in the same order, which
 * lets chosen map the current grid row back to its record. restoreSelected and purgeSelected
 * confirm with the user, call the bin store and hand its outcome to told. told reports every
 * outcome other than Done and reloads the list; on Done the caller reports success and reloads
 * itself.
 */
#include "corvel/integrity/bin_window.h"

#include "common/text/date_text.h"
#include "corvel/widgets/attachment_text.h"
#include "corvel/widgets/edoc_files.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/recycle_bin.h"
#include "corvel/widgets/widget_helpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvel {

namespace {

// A stored time that parses is shown in the common date format; any other text is shown as stored.
QString shownTime(const QString& stored) {
    const std::optional<QDateTime> time = common::parseDateText(stored);
    return time ? common::dateText(*time) : stored;
}

} // namespace

// The list loads at once, and toggling the purged checkbox reloads it with or without purged
// entries.
BinWindow::BinWindow(CorvelContext& context, AppState& state, QWidget* parent)
    : QDialog(parent), context_(context), state_(state), list_(named<ListGrid>(QStringLiteral("回收站列表"))),
      withPurged_(named<QCheckBox>(QStringLiteral("显示已清除"), QStringLiteral("显示已彻底删除的编号"))),
      count_(named<QLabel>(QStringLiteral("记录数标签"))) {
    setObjectName(QStringLiteral("已删除文件"));
    setWindowTitle(QStringLiteral("已删除文件"));
    resize(1000, 560);

    list_->setAccessibleName(QStringLiteral("已删除文件"));
    // The eleven columns follow the order in which showEntries fills each row, which is also the
    // select order in binRecords.
    list_->setColumns({{QStringLiteral("序号"), 50},
                       {QStringLiteral("数据表"), 80},
                       {QStringLiteral("编号"), 110},
                       {QStringLiteral("文件标题"), 260},
                       {QStringLiteral("删除原因"), 160},
                       {QStringLiteral("删除人"), 70},
                       {QStringLiteral("删除时间"), 150},
                       {QStringLiteral("状态"), 70},
                       {QStringLiteral("清除人"), 70},
                       {QStringLiteral("清除时间"), 150},
                       {QStringLiteral("电子文档"), 300}});

    auto* restore = named<QPushButton>(QStringLiteral("恢复按钮"), QStringLiteral("恢复(&R)"));
    auto* purge = named<QPushButton>(QStringLiteral("彻底删除按钮"), QStringLiteral("彻底删除(&D)"));
    auto* close = named<QPushButton>(QStringLiteral("关闭按钮"), QStringLiteral("关闭(&X)"));
    connect(withPurged_, &QCheckBox::toggled, this, &BinWindow::showEntries);
    connect(restore, &QPushButton::clicked, this, &BinWindow::restoreSelected);
    connect(purge, &QPushButton::clicked, this, &BinWindow::purgeSelected);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(withPurged_);
    buttons->addWidget(count_, 1);
    for (QPushButton* b : {restore, purge, close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    showEntries();
}

// Both folders are worked out again on every call. The incoming one depends on the application
// state and the directory, the outgoing one on the directory alone.
EdocFolders BinWindow::folders() const {
    return {incomingEdocFolder(state_, context_.dir), outgoingEdocFolder(context_.dir)};
}

// Replacing records_ invalidates any pointer chosen returned. For that reason the actions copy the
// number before calling the store, and stop using the record once told or showEntries has run.
void BinWindow::showEntries() {
    records_ = binRecords(context_.db, withPurged_->isChecked());
    std::vector<QStringList> rows;
    for (const BinRecord& r : records_)
        rows.push_back({QString::number(r.id), r.table, r.number, r.title, r.reason, r.deletedBy,
                        shownTime(r.deletedAt), r.state, r.purgedBy, shownTime(r.purgedAt),
                        attachmentText(r.edocs)});
    count_->setText(QStringLiteral("共 %1 条").arg(rows.size()));
    list_->model().clearRows();
    list_->model().appendRows(std::move(rows));
}

const BinRecord* BinWindow::chosen() {
    // The data row is 1-based with 0 for no selection, so row 3 picks records_[2]. A row past the
    // end of records_ is refused as well.
    const int row = list_->currentDataRow();
    if (row == 0 || row > int(records_.size())) {
        context_.prompter.message(QStringLiteral("请先在列表中选择一个已删除的文件。"), kFriendlyTitle);
        return nullptr;
    }
    const BinRecord& record = records_[size_t(row - 1)];
    // Purged entries stay listed while the checkbox is ticked, but neither action applies to them.
    if (record.state == kPurgedState) {
        context_.prompter.message(
            QStringLiteral("编号“%1”的文件已彻底删除，不能再恢复或删除。").arg(record.number),
            kFriendlyTitle);
        return nullptr;
    }
    return &record;
}

// Gone gets its own message, while NumberTaken and Failed show the caller's text. Every outcome
// other than Done reloads the list so it matches the database.
bool BinWindow::told(BinOutcome outcome, const QString& failure) {
    switch (outcome) {
    case BinOutcome::Done:
        return true;
    case BinOutcome::Gone:
        context_.prompter.message(QStringLiteral("该文件已被其他工作站恢复或彻底删除，列表已刷新。"),
                                  kFriendlyTitle, common::MessageIcon::Warning);
        break;
    case BinOutcome::NumberTaken:
    case BinOutcome::Failed:
        context_.prompter.message(failure, kFriendlyTitle, common::MessageIcon::Warning);
        break;
    }
    showEntries();
    return false;
}

void BinWindow::restoreSelected() {
    const BinRecord* record = chosen();
    if (!record)
        return;
    const QString number = record->number;
    if (!context_.prompter.askYesNo(QStringLiteral("要按原编号“%1”恢复这个文件吗？").arg(number),
                                    QStringLiteral("请确认！")))
        return;
    const BinOutcome outcome = restoreFromBin(context_.db, state_, record->id, folders());
    // Only NumberTaken gets the number-specific text. For Gone, told shows its own message and
    // ignores this one.
    const QString failure = outcome == BinOutcome::NumberTaken
                                ? QStringLiteral("编号“%1”已被其他文件使用，不能按原编号恢复。").arg(number)
                                : QStringLiteral("恢复失败，请检查数据库。");
    if (!told(outcome, failure))
        return;
    context_.prompter.message(QStringLiteral("已按原编号“%1”恢复该文件。").arg(number), kFriendlyTitle);
    showEntries();
}

void BinWindow::purgeSelected() {
    const BinRecord* record = chosen();
    if (!record)
        return;
    const QString number = record->number;
    // Purging asks twice, both times with a warning icon. A No at either question stops before
    // anything changes.
    if (!context_.prompter.askYesNo(
            QStringLiteral("彻底删除后文件及其电子文档不能再恢复。要彻底删除编号“%1”的文件吗？").arg(number),
            QStringLiteral("请确认！"), common::MessageIcon::Warning) ||
        !context_.prompter.askYesNo(QStringLiteral("再次确认：真的要彻底删除编号“%1”的文件吗？").arg(number),
                                    QStringLiteral("请确认！"), common::MessageIcon::Warning))
        return;
    if (!told(purgeFromBin(context_.db, record->id, folders()),
              QStringLiteral("彻底删除失败，请检查数据库。")))
        return;
    context_.prompter.message(QStringLiteral("编号“%1”的文件已彻底删除。").arg(number), kFriendlyTitle);
    showEntries();
}

} // namespace corvel
