#pragma once

#include "telmiro/toolpanel/panel_host.h"
#include "telmiro/toolpanel/tool_panel.h"

#include <QObject>
#include <QPointer>

namespace telmiro {

class MainWindow;

// The tool panel in the editor: made at start-up as a window owned by the main window and shown at its
// left edge; 显示表单面板 (menu and 工具条1) and 函数面板 show it owned, 工具面板 unowned; a closed panel is
// made anew. It serves the panel's library templates, printing and function calculations on the main
// document.
class ToolPanelCommands : public QObject, public PanelHost {
    Q_OBJECT
public:
    explicit ToolPanelCommands(MainWindow& window);
    ~ToolPanelCommands() override;

    ToolPanel* panel() const { return panel_; }

    // PanelHost
    void openTemplate(const QString& titlePath, const QString& file) override;
    const common::TableDocument* finishedDocument() override;
    void setPrintSettings(const common::PrintSettings& settings) override;
    void applyFunction(Calculation calculation, Direction direction, Scope scope) override;
    int runModal(QDialog& dialog) override;

private:
    void showPanel(bool owned);
    ToolPanel* makePanel(bool owned);
    std::optional<double> askParameter(Calculation calculation);

    MainWindow& window_;
    QPointer<ToolPanel> panel_;
};

} // namespace telmiro
