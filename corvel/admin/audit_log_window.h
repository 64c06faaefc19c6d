#pragma once

#include "corvel/core/corvel_context.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace corvel {

class ListGrid;

// 信息查询 → 操作日志: the audit trail filtered by dates, operator, action and number, its export to a
// workbook, and the check of its hash chain.
class AuditLogWindow : public QDialog {
    Q_OBJECT
public:
    AuditLogWindow(CorvelContext& context, QWidget* parent = nullptr);

    void showEntries();
    void exportEntries();
    void verifyChain();

private:
    CorvelContext& context_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* operator_;
    QComboBox* action_;
    QLineEdit* key_;
    ListGrid* list_;
    QLabel* count_;
};

} // namespace corvel
