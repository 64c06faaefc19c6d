#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/incoming/incoming_query.h"
#include "corvel/incoming/query_paging.h"
#include "corvel/incoming/query_statement.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvel {

class ListGrid;
class PickPanel;

// The tab "收文查询": conditions, the paged result grid 高级表格查询 and what can be done with a
// result: open a record on tab "收文处理", delete it, open its electronic documents, print the
// register, export the grid.
class IncomingQueryPage : public QWidget {
    Q_OBJECT
public:
    IncomingQueryPage(CorvelContext& context, AppState& state, QWidget* parent = nullptr);

    ListGrid& grid() const { return *grid_; }
    const QueryPaging& paging() const { return paging_; }
    IncomingQueryConditions conditions() const;

    void startQuery();
    void page(PagingButton button);
    void selectCurrentYear();
    void selectPastYears();
    void clearConditions();
    void leaveQuery();
    void pickSender(const QString& sender);
    void openQueryRecord();
    void deleteQueryRecord();
    void openQueryEdocs();
    // The paging buttons follow 分页显示.
    void applyPagingChoice();

Q_SIGNALS:
    // A result row's record is to be shown on tab "收文处理".
    void recordOpened(const QString& number, bool pastYears);
    // The tab is to be left for "收文处理".
    void leaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildConditions();
    QWidget* buildCommands();
    // Fills the grid with the current page of what 开始查询 found.
    void runIncomingQuery();
    void setShowAll(bool showAll);
    void deselectClasses();

    CorvelContext& context_;
    AppState& state_;
    QueryPaging paging_;
    std::optional<IncomingQueryStatement> last_;
    std::shared_ptr<const QueryResult> found_; // what 开始查询 found; paging reads its pages

    QRadioButton* currentYear_;
    QRadioButton* pastYears_;
    QButtonGroup* classes_;
    QCheckBox* byTitle_;
    QLineEdit* title_;
    QCheckBox* byKind_;
    QComboBox* kind_;
    QCheckBox* bySender_;
    QLineEdit* sender_;
    QCheckBox* byDocNumber_;
    QLineEdit* docNumber_;
    QCheckBox* byIssued_;
    QCheckBox* byReceived_;
    QDateEdit* from_;
    QDateEdit* to_;
    ListGrid* grid_;
    QCheckBox* paged_;
    QCheckBox* showAll_;
    QList<QPushButton*> pagingButtons_;
    QPushButton* delete_ = nullptr;
    QLabel* count_ = nullptr;
    PickPanel* senderPicks_ = nullptr;
    PickPanel* numberPicks_ = nullptr;
};

} // namespace corvel
