#pragma once

// The corvel windows the benchmarks drive, set up as a clerk leaves them before the measured step.
#include "common/platform/program_dir.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/db/registry_db.h"
#include "corvel/incoming/incoming_list.h"
#include "corvel/incoming/incoming_list_query.h"
#include "corvel/incoming/query_page.h"
#include "corvel/widgets/list_columns.h"
#include "corvel/widgets/list_grid.h"
#include "support/bench_support.h"
#include "support/silent_prompter.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace bench {

inline const QString kTitlePart = QStringLiteral("安全生产");

inline corvel::IncomingListStatement handlingList() {
    corvel::IncomingListFilter filter;
    filter.onlyClass = corvel::IncomingClassId::Handling;
    return corvel::incomingListStatement(filter);
}

// The incoming form's list at a clerk's window size, filled as the list button fills it.
struct IncomingListView {
    corvel::ListGrid grid;
    corvel::AppState app;
    corvel::IncomingListStatement statement = handlingList();

    IncomingListView() {
        grid.model().setTickColumn(true);
        grid.setColumns(corvel::incomingListColumns(QStringLiteral("文件摘要或要求")));
        grid.resize(1200, 500);
        grid.show();
    }
    void fill(corvel::RegistryDb& db) {
        grid.model().clearRows();
        corvel::fillIncomingList(db, app, grid, statement);
    }
};

// The query tab with its collaborators on the registry at `address`, the title condition typed in and
// the source chosen.
struct QueryTab {
    corvel::RegistryDb db;
    SilentPrompter prompter;
    common::SystemClock clock;
    common::DesktopShell shell;
    common::ProcessControl control;
    corvel::CorvelContext context{
        db, prompter, clock, shell, control, common::ProgramDir(QDir::tempPath()), kPassword};
    corvel::AppState state;
    corvel::IncomingQueryPage page{context, state};

    QueryTab(const QString& address, bool pastYears) {
        db.open(address, kPassword);
        page.findChild<QCheckBox*>(QStringLiteral("选择框标题查"))->setChecked(true);
        page.findChild<QLineEdit*>(QStringLiteral("编辑框查标题"))->setText(kTitlePart);
        if (pastYears) {
            page.findChild<QRadioButton*>(QStringLiteral("单选框往年"))->setChecked(true);
            page.selectPastYears();
        } else {
            page.clearConditions();
        }
    }
    int rowsShown() const { return page.grid().model().dataRowCount(); }
};

} // namespace bench
