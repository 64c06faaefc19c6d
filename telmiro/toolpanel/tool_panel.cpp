/*
 * A tool window whose four mode buttons choose which child group is visible: the library tree, the
 * parameter group, the print group or the function controls. Library data comes from
 * TemplateLibrary, read by build() on first show and again after a successful save. The template
 * path held by the parameter group is the key for every later lookup: stored mark colour, print
 * settings and the overlay source file. Printing goes through printCalibrated with a QPrinter made
 * on first use and the calibration store, while opening templates, applying functions and modal
 * windows are handed to PanelHost.
 */
#include "telmiro/toolpanel/tool_panel.h"

#include "common/platform/prompter.h"
#include "telmiro/printjob/calibration_window.h"
#include "telmiro/toolpanel/function_controls.h"
#include "telmiro/toolpanel/overlay_print.h"
#include "telmiro/toolpanel/panel_host.h"
#include "telmiro/toolpanel/parameter_group.h"
#include "telmiro/toolpanel/print_group.h"
#include "telmiro/toolpanel/template_parameters.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

Q_DECLARE_LOGGING_CATEGORY(telmiroToolpanel)

namespace telmiro {

namespace {
const QString kErrorTitle = QStringLiteral("错误");
// Starting height; the width is kept at kWidth.
constexpr int kDesignedHeight = 467;
// Top of the mode-dependent groups, just below the button row at y 4 with height 26.
constexpr int kModeTop = 34;
constexpr int kNarrowestApply = 90;
} // namespace

ToolPanel::ToolPanel(common::Prompter& prompter, const common::ProgramDir& dir, PanelHost& host,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool), prompter_(prompter), host_(host), library_(dir), calibration_(dir) {
    setObjectName(QStringLiteral("工具面板"));
    setWindowTitle(QStringLiteral("工具面板"));
    // Closing deletes the panel, so no holder may use its pointer after close.
    setAttribute(Qt::WA_DeleteOnClose);

    // Pairs of object name and caption; the array order must follow Mode, because each button's
    // mode is cast from its index.
    const std::array<std::pair<const char16_t*, const char16_t*>, 4> modes{
        {{u"按钮1", u"模"}, {u"按钮4", u"设"}, {u"按钮5", u"印"}, {u"按钮2", u"函"}}};
    for (size_t i = 0; i < modes.size(); ++i) {
        auto* b = new QPushButton(QString::fromUtf16(modes[i].second), this);
        b->setObjectName(QString::fromUtf16(modes[i].first));
        // Buttons 38 wide at a 40 pixel pitch sit at x 2, 42, 82 and 122.
        b->setGeometry(2 + int(i) * 40, 4, 38, 26);
        const Mode mode = Mode(i);
        connect(b, &QPushButton::clicked, this, [this, mode] { setMode(mode); });
        modeButtons_[i] = b;
    }
    modeButtons_[0]->setAccessibleName(QStringLiteral("模板"));
    modeButtons_[1]->setAccessibleName(QStringLiteral("模板参数"));
    modeButtons_[2]->setAccessibleName(QStringLiteral("套打"));
    modeButtons_[3]->setAccessibleName(QStringLiteral("函数"));

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("树型框1"));
    tree_->setAccessibleName(QStringLiteral("模板库"));
    tree_->setHeaderHidden(true);
    // A double click, or Enter on the current item.
    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { openLibraryTemplate(item->text(0)); });
    hint_ = new QLabel(QStringLiteral("※ 双击模板可以打开模板，模板可修改也可填写数据后打印表单。"), this);
    hint_->setObjectName(QStringLiteral("标签1"));
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont small = hint_->font();
    // The hint uses 85 % of the default font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint_->setFont(small);

    functions_ = new FunctionControls(this);
    connect(functions_, &FunctionControls::applyRequested, this,
            [this](Calculation c, Direction d, Scope s) { host_.applyFunction(c, d, s); });

    parameters_ = new ParameterGroup(this);
    connect(parameters_, &ParameterGroup::chooseFileRequested, this, &ToolPanel::chooseSourceFile);
    connect(parameters_, &ParameterGroup::saveRequested, this, &ToolPanel::saveTemplateParameters);
    print_ = new PrintGroup(this);
    connect(print_, &PrintGroup::overlayRequested, this, &ToolPanel::overlayPrint);
    connect(print_, &PrintGroup::fullRequested, this, &ToolPanel::fullPrint);
    connect(print_, &PrintGroup::calibrationRequested, this, &ToolPanel::calibratePrinter);
    connect(print_, &PrintGroup::colorRequested, this, &ToolPanel::chooseMarkColor);

    resize(kWidth, kDesignedHeight);
    // Only sets visibility; built_ stays false, so the library is not read yet.
    setMode(Mode::Templates);
}

ToolPanel::~ToolPanel() = default;

void ToolPanel::setVisible(bool visible) {
    // The library is read when the panel first comes out, so that a start without it stays quiet.
    if (visible && !built_)
        build();
    QWidget::setVisible(visible);
}

// built_ is set first, so later shows do not rebuild. A failed create is reported but reading
// still goes on; each failed read gets its own message, and a missing list counts as empty,
// leaving the tree empty or partial.
void ToolPanel::build() {
    built_ = true;
    // Puts the width back to kWidth and keeps the current height.
    resize(kWidth, height());
    functions_->reset();
    tree_->clear();
    if (library_.ensureCategories() != LibraryError::None)
        prompter_.message(QStringLiteral("创建数据库失败！"), kErrorTitle, common::MessageIcon::Critical);
    const auto categories = library_.categories();
    if (!categories)
        cannotOpen();
    const auto templates = library_.templates();
    if (!templates)
        cannotOpen();
    for (const CategoryNode& node :
         libraryTree(categories.value_or(QStringList()), templates.value_or(QList<TemplateRecord>()))) {
        auto* root = new QTreeWidgetItem(tree_, {node.category});
        for (const QString& name : node.templates)
            new QTreeWidgetItem(root, {name});
        root->setExpanded(true);
    }
    parameters_->setCategories(categories.value_or(QStringList()));
}

void ToolPanel::cannotOpen() {
    prompter_.message(QStringLiteral("无法打开数据库！"), kErrorTitle, common::MessageIcon::Critical);
}

// Exactly one group is visible for each mode. Entering Print refreshes the note and reloads the
// stored mark colour of the current template every time.
void ToolPanel::setMode(Mode mode) {
    mode_ = mode;
    tree_->setVisible(mode == Mode::Templates);
    hint_->setVisible(mode == Mode::Templates);
    parameters_->setVisible(mode == Mode::Parameters);
    print_->setVisible(mode == Mode::Print);
    for (QWidget* w :
         {static_cast<QWidget*>(functions_->list()), static_cast<QWidget*>(functions_->toolbar()),
          static_cast<QWidget*>(functions_->applyButton())})
        w->setVisible(mode == Mode::Functions);
    if (mode == Mode::Print) {
        print_->showNote();
        showStoredMarkColor();
    }
}

void ToolPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Heights are clamped at zero, so a very short panel gives empty rather than negative
    // geometry. The function list starts at 59, below the toolbar at 34 to 58.
    tree_->setGeometry(1, kModeTop, w - 2, std::max(0, h - 80));
    hint_->setGeometry(2, h - 40, w - 4, 38);
    functions_->list()->setGeometry(1, 59, w - 2, std::max(0, h - 86));
    functions_->toolbar()->setGeometry(1, kModeTop, w - 2, 24);
    // The apply button keeps at least kNarrowestApply width even when the panel is narrower.
    functions_->applyButton()->setGeometry(1, h - 24, std::max(w - 4, kNarrowestApply), 22);
    parameters_->setGeometry(1, kModeTop, w - 2, std::max(0, h - kModeTop - 2));
    print_->setGeometry(1, kModeTop, w - 2, std::max(0, h - kModeTop - 2));
}

void ToolPanel::changeEvent(QEvent* event) {
    // Only the first activation resets the width; later activations leave any resize by the user.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        resize(kWidth, height());
    }
    QWidget::changeEvent(event);
}

// Matches by name, not by path. Each record with that name is shown and opened in turn, so the
// parameter group ends up showing the last one.
void ToolPanel::openLibraryTemplate(const QString& name) {
    const auto templates = library_.templates();
    if (!templates) {
        cannotOpen();
        return;
    }
    for (const TemplateRecord& record : *templates) {
        if (record.name != name)
            continue;
        parameters_->showRecord(record);
        host_.openTemplate(record.path, library_.tableFile(record.path));
    }
}

void ToolPanel::chooseSourceFile() {
    const QString chosen =
        prompter_.openFile(QStringLiteral("请选择模板源表格文件："), library_.tableFile(QStringLiteral(".")),
                           QStringLiteral("表格源文件(*.grd)"));
    // Cancelling keeps the path: it is the key of the template's record.
    if (!chosen.isEmpty())
        parameters_->setTemplatePath(chosen);
}

void ToolPanel::saveTemplateParameters() {
    // CannotCreate is reported as a failed open. Only success rebuilds the tree, so renamed or
    // moved templates show at once.
    switch (library_.saveParameters(parameters_->typedRecord())) {
    case LibraryError::CannotOpen:
    case LibraryError::CannotCreate:
        cannotOpen();
        return;
    case LibraryError::NotFound:
        prompter_.message(QStringLiteral("没有找到该模板！"));
        return;
    case LibraryError::CannotWrite:
        prompter_.message(QStringLiteral("修改模板失败！"));
        return;
    case LibraryError::None:
        break;
    }
    prompter_.message(QStringLiteral("修改模板成功！"));
    build();
}

// Only a failed open is reported; a path with no record quietly gives nothing.
std::optional<TemplateLibrary::Found> ToolPanel::templateRecord() {
    LibraryError error = LibraryError::None;
    auto found = library_.find(parameters_->templatePath(), &error);
    if (error == LibraryError::CannotOpen)
        cannotOpen();
    return found;
}

void ToolPanel::showStoredMarkColor() {
    // With no record or no stored colour, the print group keeps the colour it shows.
    if (const auto found = templateRecord(); found && found->record.markColor)
        print_->setMarkColor(*found->record.markColor);
}

void ToolPanel::chooseMarkColor() {
    // Cancelling the colour dialog gives nothing, so the colour stays.
    if (const auto color =
            prompter_.chooseColor(QColor::fromRgb(print_->markColor()), QStringLiteral("套打印记")))
        print_->setMarkColor(color->rgb());
}

// Needs the host's finished document. A template that cannot be loaded is only logged, and the
// overlay is then built from scratch_ as loadFile left it. A failed auto-save is reported but
// printing goes on; template print settings apply only when the record is found.
void ToolPanel::overlayPrint() {
    const common::TableDocument* main = host_.finishedDocument();
    if (!main)
        return;
    const QRgb mark = print_->markColor();
    QString error;
    if (!scratch_.loadFile(library_.tableFile(parameters_->templatePath()), &error))
        qCWarning(telmiroToolpanel) << "overlay: the template" << parameters_->templatePath()
                                    << "was not read:" << error;
    const common::CellRange printable = makeOverlayCopy(scratch_, *main, mark);
    if (const auto found = templateRecord()) {
        if (print_->autoSave() && library_.storeMarkColor(found->record.path, mark) != LibraryError::None)
            prompter_.message(QStringLiteral("自动保存失败！"));
        scratch_.setPrintSettings(templatePrintSettings(found->record, print_->copies()));
    }
    print(scratch_, printable);
}

// Settings are handed to the host before the finished document is asked for. Without a record the
// whole document prints unchanged; with one it prints a copy with the mark colour removed.
void ToolPanel::fullPrint() {
    const auto found = templateRecord();
    if (found)
        host_.setPrintSettings(templatePrintSettings(found->record, print_->copies()));
    const common::TableDocument* main = host_.finishedDocument();
    if (!main)
        return;
    if (!found) {
        print(*main, main->all());
        return;
    }
    const common::TableDocument paper = withoutMark(*main, print_->markColor());
    print(paper, paper.all());
}

QPrinter& ToolPanel::printer() {
    // Created once and reused, so printer choices made in dialogs stay for later prints.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void ToolPanel::print(const common::TableDocument& document, const common::CellRange& range) {
    // Only a Failed outcome gets a message; every other outcome stays silent.
    if (printCalibrated(prompter_, printer(), document, calibration_, range, print_->preview()) ==
        PrintOutcome::Failed)
        prompter_.message(QStringLiteral("打印失败！"), kErrorTitle, common::MessageIcon::Critical);
}

void ToolPanel::calibratePrinter() {
    // The window lives on the stack, so runModal must return before this method does.
    CalibrationWindow window(prompter_, calibration_, installedPrinters(), this);
    host_.runModal(window);
}

} // namespace telmiro
