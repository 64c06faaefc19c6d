#pragma once

#include "common/table/commit_subscription.h"
#include "common/table/print_settings.h"
#include "telmiro/properties/property_panel.h"
#include "telmiro/properties/reference_line.h"

#include <QObject>
#include <QPointer>

namespace telmiro {

class MainWindow;

// 表格属性 (and button 28 of 工具条1) open the property panel owned by the main window, 控制面板 unowned. The
// panel is made at start-up, hidden; closing it ends it and opening makes it again. While it exists it
// follows the grid: the selection figures of the recorded selection, the page figures when the print
// settings change, and the distance the page reference line marks while it is moved or dragged.
class PropertyCommands : public QObject {
    Q_OBJECT
public:
    explicit PropertyCommands(MainWindow& window);
    ~PropertyCommands() override;

    PropertyPanel* panel() const { return panel_; }

private:
    void open(bool owned);
    void create();
    void bindPage(PropertyPanel& panel);
    void bindSelection(PropertyPanel& panel);
    void bindLine(PropertyPanel& panel);
    void showDisplayOptions();
    void showPageFigures();
    void showSelectionFigures();
    void showLineDistance();
    void followCommit();
    LineScale lineScale() const;
    void placeLine(int x);

    MainWindow& window_;
    QPointer<PropertyPanel> panel_;
    common::CommitSubscription commits_;
    // The print settings the page figures were taken from.
    common::PrintSettings shownPage_;
};

} // namespace telmiro
