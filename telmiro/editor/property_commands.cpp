/*
 * Keeps the property panel in step with the main window. The constructor binds the 表格属性 and 控制面板
 * actions, hooks the grid, document and reference-line signals, and creates the panel at once. The
 * panel deletes itself on close and panel_ is a QPointer, so each show method first checks it and
 * open() makes a new panel when needed. create() wires the panel's pickers, switches and buttons
 * through bindPage, bindSelection and bindLine, then fills them in. Grid options change the view
 * directly, colours go through the session, and the reference line is moved pixel by pixel and
 * measured back.
 */
#include "property_commands.h"

#include "common/table/grid_view.h"
#include "common/text/number_text.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/properties/line_drag.h"
#include "telmiro/properties/panel_figures.h"
#include "telmiro/properties/property_panel.h"
#include "telmiro/widgets/color_picker.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace telmiro {

PropertyCommands::PropertyCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    // Both actions share one panel: true gives it the main window as parent, false makes it a
    // top-level window.
    actions.bind(QStringLiteral("表格属性"), [this] { open(true); });
    actions.bind(QStringLiteral("控制面板"), [this] { open(false); });
    // After the set-up itself, confirmed or not.
    connect(actions.action(QStringLiteral("打印设置")), &QAction::triggered, this, [this] {
        if (!panel_)
            return;
        showPageFigures();
        showLineDistance();
    });

    common::GridView& grid = window.grid();
    connect(&grid, &common::GridView::selectionChanged, this, [this] { showSelectionFigures(); });
    connect(&grid, &common::GridView::cursorMoved, this, [this] { showSelectionFigures(); });
    // Queued: the release is recorded into the editor state by another receiver of the same signal.
    connect(
        &grid, &common::GridView::mouseButtonReleased, this,
        [this](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                showSelectionFigures();
        },
        Qt::QueuedConnection);
    // Each commit of the document calls followCommit for as long as commits_ holds the
    // subscription.
    commits_ = window.document().subscribe([this] { followCommit(); });

    // The drag is owned by this object, and the distance is measured again after each move.
    auto* drag = new LineDrag(window.referenceLine(), this);
    connect(drag, &LineDrag::moved, this, [this] { showLineDistance(); });
    create();
}

// An unowned panel is not among the main window's children.
PropertyCommands::~PropertyCommands() {
    // A null panel_ means the panel was closed and is already deleted.
    if (panel_ && !panel_->parent())
        delete panel_;
}

void PropertyCommands::open(bool owned) {
    if (!panel_)
        create();
    QWidget* owner = owned ? &window_ : nullptr;
    // The panel is reparented only when the owner differs; setParent hides the widget, and
    // panels().show shows it again.
    if (panel_->parentWidget() != owner)
        panel_->setParent(owner, owned ? Qt::Tool : Qt::Window);
    showDisplayOptions();
    showLineDistance();
    window_.panels().show(panel_);
}

void PropertyCommands::create() {
    panel_ = new PropertyPanel(&window_);
    // Closing deletes the panel and clears panel_, which is why open() creates it again.
    panel_->setAttribute(Qt::WA_DeleteOnClose);
    // Unowned and still open, it must not keep the program running once the main window is closed.
    panel_->setAttribute(Qt::WA_QuitOnClose, false);
    bindPage(*panel_);
    bindSelection(*panel_);
    bindLine(*panel_);
    connect(panel_, &PropertyPanel::activated, this, [this] { showDisplayOptions(); });
    showDisplayOptions();
    showPageFigures();
    showSelectionFigures();
    // The check box starts from the line's current visibility.
    panel_->showLineBox().setChecked(!window_.referenceLine().isHidden());
}

// The grid's own options: no undo image, the document is not changed.
void PropertyCommands::bindPage(PropertyPanel& panel) {
    common::GridView& grid = window_.grid();
    connect(&panel.picker(PanelPicker::LineColor), &ColorPicker::colorPicked, this,
            [&grid](const QColor& color) { grid.setLineColor(color); });
    connect(&panel.picker(PanelPicker::Background), &ColorPicker::colorPicked, this,
            [&grid](const QColor& color) { grid.setBackgroundColor(color); });
    // Each switch's lambda captures its own index as a GridSwitch.
    for (int i = 0; i < kGridSwitches; ++i)
        connect(&panel.gridSwitch(GridSwitch(i)), &QCheckBox::clicked, this,
                [&grid, which = GridSwitch(i)](bool on) { setGridSwitch(grid, which, on); });
}

void PropertyCommands::bindSelection(PropertyPanel& panel) {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    connect(&panel.picker(PanelPicker::TextColor), &ColorPicker::colorPicked, this,
            [this, &grid, &doc](const QColor& color) {
                // The colour is applied over the selection through the session, unlike the grid
                // options of bindPage, which leave the document unchanged.
                window_.session().editSelection(
                    [&](const common::CellRange& range) { doc.setTextColor(range, color.rgb()); });
            });
    connect(&panel.picker(PanelPicker::BackColor), &ColorPicker::colorPicked, this,
            [this, &grid, &doc](const QColor& color) {
                window_.session().editSelection(
                    [&](const common::CellRange& range) { doc.setBackColor(range, color.rgb()); });
            });
    QAction* font = window_.actions().action(QStringLiteral("字体"));
    // The font and font-size buttons both trigger the same 字体 action.
    connect(&panel.button(PanelButton::Font), &QAbstractButton::clicked, font, &QAction::trigger);
    connect(&panel.button(PanelButton::FontSize), &QAbstractButton::clicked, font, &QAction::trigger);
    connect(&panel.button(PanelButton::Margin), &QAbstractButton::clicked,
            window_.actions().action(QStringLiteral("边距")), &QAction::trigger);
}

void PropertyCommands::bindLine(PropertyPanel& panel) {
    QLabel& line = window_.referenceLine();
    // Connects a panel button's click to a handler whose connection lives as long as this object.
    const auto onClick = [this, &panel](PanelButton which, auto handler) {
        connect(&panel.button(which), &QAbstractButton::clicked, this, handler);
    };
    connect(&panel.showLineBox(), &QCheckBox::clicked, this, [&line](bool on) { line.setVisible(on); });
    onClick(PanelButton::RefreshLine, [this] {
        window_.refreshReferenceLine();
        showLineDistance();
    });
    onClick(PanelButton::MoveLeft, [this, &line] {
        // Moves one pixel per click, then shows the distance again.
        placeLine(line.x() - 1);
        showLineDistance();
    });
    onClick(PanelButton::MoveRight, [this, &line] {
        placeLine(line.x() + 1);
        showLineDistance();
    });
    onClick(PanelButton::AutoMark, [this] {
        // Field 4 holds the page width that showPageFigures wrote or that was typed in; lineX
        // turns its number into the line's x.
        placeLine(lineX(common::numberOf(panel_->field(4).text()), lineScale()));
        showLineDistance();
    });
    onClick(PanelButton::PageSetup, [this] {
        // The page figures are redrawn only when the set-up was confirmed.
        if (window_.printSetup())
            showPageFigures();
    });
    onClick(PanelButton::LineDistance, [this] { showLineDistance(); });
}

void PropertyCommands::showDisplayOptions() {
    if (!panel_)
        return;
    const common::GridView& grid = window_.grid();
    panel_->picker(PanelPicker::LineColor).setColor(grid.lineColor());
    panel_->picker(PanelPicker::Background).setColor(grid.backgroundColor());
    for (int i = 0; i < kGridSwitches; ++i)
        panel_->gridSwitch(GridSwitch(i)).setChecked(gridSwitch(grid, GridSwitch(i)));
}

void PropertyCommands::showPageFigures() {
    if (!panel_)
        return;
    // Kept so that followCommit can tell whether the print settings have changed since.
    shownPage_ = window_.document().printSettings();
    const PageFigures figures = pageFigures(shownPage_);
    panel_->field(4).setText(figures.width);
    panel_->field(5).setText(figures.height);
}

void PropertyCommands::showSelectionFigures() {
    if (!panel_)
        return;
    const RecordedSelection recorded = window_.state().recordedSelection;
    // The recorded selection, not the grid's live one, gives the block; firstColumn 2 and
    // lastColumn 4 make 3 columns.
    const common::CellRange block{recorded.firstRow, recorded.firstColumn, recorded.rows(),
                                  recorded.lastColumn - recorded.firstColumn + 1};
    const common::GridView& grid = window_.grid();
    const SelectionFigures figures =
        selectionFigures(window_.document(), block, grid.cursorRow(), grid.cursorColumn());
    const std::pair<int, QString> shown[] = {{1, figures.width}, {2, figures.height}, {3, figures.margin}};
    // A figure that comes back empty leaves its field as it was.
    for (const auto& [field, text] : shown)
        if (!text.isEmpty())
            panel_->field(field).setText(text);
}

void PropertyCommands::showLineDistance() {
    // The line's x in client coordinates is converted to a width with the same scale that placing
    // the line uses.
    if (panel_)
        panel_->field(6).setText(common::doubleText(markedWidth(window_.referenceLine().x(), lineScale())));
}

// A page set-up made elsewhere (打印设置, undo, another file) shows at once; the figures are not rewritten
// otherwise, so a width typed in for 自动标记范围 stays.
void PropertyCommands::followCommit() {
    if (!panel_)
        return;
    showSelectionFigures();
    if (!(window_.document().printSettings() == shownPage_))
        showPageFigures();
}

LineScale PropertyCommands::lineScale() const {
    QLabel& line = window_.referenceLine();
    // The scale is taken against the line's parent, the client widget, as in placeRuler.
    return lineScaleOf(window_.grid(), *line.parentWidget());
}

void PropertyCommands::placeLine(int x) {
    QLabel& line = window_.referenceLine();
    // Only x changes; y stays at the grid's top.
    line.move(x, line.y());
}

} // namespace telmiro
