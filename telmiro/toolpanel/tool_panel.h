#pragma once

#include "common/platform/program_dir.h"
#include "common/table/table_document.h"
#include "telmiro/printjob/calibration.h"
#include "telmiro/toolpanel/template_library.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;

namespace common {
class Prompter;
}

namespace telmiro {

class FunctionControls;
class PanelHost;
class ParameterGroup;
class PrintGroup;

// The tool panel (工具面板): the template library tree (模), the parameters of the template in hand (设),
// overlay and full printing (印) and the function panel (函). It reads the library the first time it is
// shown and again after its parameters are saved.
class ToolPanel : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Templates, Parameters, Print, Functions };
    static constexpr int kWidth = 164;

    ToolPanel(common::Prompter& prompter, const common::ProgramDir& dir, PanelHost& host,
              QWidget* parent = nullptr);
    ~ToolPanel() override;

    void setVisible(bool visible) override;
    // Reads the library again: categories, the tree, the category list; function defaults.
    void build();
    void setMode(Mode mode);
    Mode mode() const { return mode_; }

    // Double-click on a tree item.
    void openLibraryTemplate(const QString& name);
    void chooseSourceFile();
    void saveTemplateParameters();
    void overlayPrint();
    void fullPrint();
    void calibratePrinter();
    void chooseMarkColor();

    // The overlay copy of the last overlay print (数据源2).
    const common::TableDocument& scratch() const { return scratch_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fillTree();
    void showStoredMarkColor();
    std::optional<TemplateLibrary::Found> templateRecord();
    void cannotOpen();
    // Made at the first print and kept, with the printer chosen, for the panel's life.
    QPrinter& printer();
    void print(const common::TableDocument& document, const common::CellRange& range);

    common::Prompter& prompter_;
    PanelHost& host_;
    TemplateLibrary library_;
    CalibrationStore calibration_;
    common::TableDocument scratch_;
    std::unique_ptr<QPrinter> printer_;
    Mode mode_ = Mode::Templates;
    bool built_ = false;
    bool activated_ = false;

    std::array<QPushButton*, 4> modeButtons_{};
    QTreeWidget* tree_ = nullptr;
    QLabel* hint_ = nullptr;
    FunctionControls* functions_ = nullptr;
    ParameterGroup* parameters_ = nullptr;
    PrintGroup* print_ = nullptr;
};

} // namespace telmiro
