#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/integrity/bin_store.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;

namespace corvel {

class ListGrid;

// 信息查询 → 已删除文件: the recycle bin, where an administrator restores a deleted document under its
// number or purges it for good.
class BinWindow : public QDialog {
    Q_OBJECT
public:
    BinWindow(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

    void showEntries();
    void restoreSelected();
    void purgeSelected();

private:
    // The entry of the current row, or null (after saying so) when none is chosen.
    const BinRecord* chosen();
    EdocFolders folders() const;
    // Tells the outcome of a change to the entry; true when done.
    bool told(BinOutcome outcome, const QString& failure);

    CorvelContext& context_;
    AppState& state_;
    ListGrid* list_;
    QCheckBox* withPurged_;
    QLabel* count_;
    std::vector<BinRecord> records_;
};

} // namespace corvel
