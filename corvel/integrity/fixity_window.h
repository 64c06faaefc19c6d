#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"
#include "corvel/integrity/fixity_runner.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvel {

class ListGrid;

// 信息查询 → 电子文档检查: reads every stored electronic document, lists what is missing, changed or
// named by no document, and takes the new fingerprint of a file replaced on purpose.
class FixityWindow : public QDialog {
    Q_OBJECT
public:
    FixityWindow(CorvelContext& context, const AppState& state, QWidget* parent = nullptr);

    void startCheck();
    void cancelCheck();
    void rerecordSelected();
    void exportFindings();
    FixityRunner& runner() { return *runner_; }

protected:
    void reject() override;

private:
    void showProgress(int done, int total);
    void showResult(bool connected);

    CorvelContext& context_;
    FixityRunner* runner_;
    QProgressBar* progress_;
    QLabel* summary_;
    ListGrid* list_;
    QPushButton* start_;
    QPushButton* cancel_;
};

// The words of a finished check for the status bar and the summary line.
QString fixitySummary(const FixityResult& result);

} // namespace corvel
