// The format toolbar 工具条3, the alignment palette and the toolbar buttons of 工具条2 that belong to
// the window itself.
#include "main_window.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/alignment_palette.h"
#include "telmiro/editor/editor_toolbars.h"
#include "telmiro/editor/format_rules.h"
#include "telmiro/editor/status_panes.h"
#include "telmiro/widgets/color_picker.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace telmiro {

namespace {
const QString kFormatBar = QStringLiteral("工具条3");
const QString kEditBar = QStringLiteral("工具条2");
} // namespace

// Binds buttons of toolbars 3 and 2 by name through actions_. Style buttons 1..3 take bits[button
// - 1], so button 2 sets or clears Italic, and each lambda reads the button's checked state only
// when it fires.
void MainWindow::bindFormatToolbar() {
    const int bits[] = {common::font_bits::Bold, common::font_bits::Italic, common::font_bits::Underline};
    for (int button = 1; button <= 3; ++button) {
        QAction* style = toolbarButton(toolbar(3), button);
        actions_.bind(style->objectName(),
                      [this, style, bit = bits[button - 1]] { setFontBit(bit, style->isChecked()); });
    }
    actions_.bind(buttonName(kFormatBar, 4), [this] { pickBackColor(); });
    actions_.bind(buttonName(kFormatBar, 5), [this] { pickTextColor(); });
    // Buttons 10..12 move the cursor cell's alignment along its row and 13..15 along its column;
    // button 14, for example, gives position 1 of the vertical move.
    for (int position = 0; position < 3; ++position) {
        actions_.bind(buttonName(kFormatBar, 10 + position),
                      [this, position] { alignWithin(true, position); });
        actions_.bind(buttonName(kFormatBar, 13 + position),
                      [this, position] { alignWithin(false, position); });
    }
    // Button 17 only changes the background picker's colour and writes nothing to the document.
    actions_.bind(buttonName(kFormatBar, 17), [this] {
        if (const auto color = chooseColor(backColorPicker_->color()))
            backColorPicker_->setColor(*color);
    });

    actions_.bind(buttonName(kEditBar, 4), [this] {
        // The dashed empty lines follow the ruler's new state, so the two are always switched
        // together.
        const bool show = !grid_->showRuler();
        grid_->setShowRuler(show);
        grid_->setDashedEmptyLines(show);
    });
    actions_.bind(buttonName(kEditBar, 7), [this] { showPalette(); });
    // Its drop-down arrow shows the palette too: the arrow's menu closes as it opens.
    auto* paletteButton =
        qobject_cast<QToolButton*>(toolbar(2).widgetForAction(toolbarButton(toolbar(2), 7)));
    auto* arrow = new QMenu(paletteButton);
    arrow->setObjectName(QStringLiteral("对齐方式箭头"));
    arrow->setWindowTitle(QStringLiteral("对齐方式"));
    paletteButton->setMenu(arrow);
    paletteButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(arrow, &QMenu::aboutToShow, this, [this, arrow] {
        // The close is queued so it runs after the menu has finished opening; a direct close
        // inside aboutToShow would act before the menu is visible.
        QMetaObject::invokeMethod(arrow, &QMenu::close, Qt::QueuedConnection);
        showPalette();
    });
    // The two check buttons mirror the editor state that the grid's key and size handlers read.
    for (auto [button, flag] :
         {std::pair{27, &EditorState::appendOnEnter}, std::pair{28, &EditorState::equalRowHeights}}) {
        // Each pair holds a pointer to an EditorState member, so one loop sets the button from
        // state_ and writes every toggle straight back to the same member.
        QAction* check = toolbarButton(toolbar(2), button);
        check->setChecked(state_.*flag);
        check->setEnabled(true);
        connect(check, &QAction::toggled, this, [this, flag](bool on) { state_.*flag = on; });
    }
    connect(&toolbar(2), &QToolBar::actionTriggered, this, [this](QAction* action) {
        // Any other button of toolbar 2 hides the palette; button 7 opens it and button 25 leaves
        // it open.
        if (action != toolbarButton(toolbar(2), 7) && action != toolbarButton(toolbar(2), 25))
            palette_->hide();
    });
}

void MainWindow::showPalette() {
    QWidget* button = toolbar(2).widgetForAction(toolbarButton(toolbar(2), 7));
    // The palette sits under the button's bottom-left corner, mapped into client_ coordinates;
    // mapTo needs client_ to be an ancestor of the button.
    palette_->move(button->mapTo(client_, button->rect().bottomLeft()));
    palette_->raise();
    palette_->show();
}

void MainWindow::alignSelection(int alignment) {
    session_.editSelection([&](const common::CellRange& range) { document_.setAlignment(range, alignment); });
    showAlignmentName();
}

void MainWindow::showAlignmentName() {
    const QString name =
        common::alignmentName(document_.format(grid_->cursorRow(), grid_->cursorColumn()).alignment);
    // An empty name leaves the pane's previous text in place.
    if (!name.isEmpty())
        statusPanes(2).setText(0, name);
}

void MainWindow::setFontBit(int bit, bool on) {
    // The cursor cell's attributes are read once and the same result goes to every range, so other
    // cells take the cursor cell's remaining bits: Bold|Italic with Underline turned on becomes
    // Bold|Italic|Underline everywhere.
    const int current = document_.format(grid_->cursorRow(), grid_->cursorColumn()).fontAttributes;
    session_.editSelection([&](const common::CellRange& range) {
        document_.setFontAttributes(range, withFontBit(current, bit, on));
    });
}

void MainWindow::alignWithin(bool horizontal, int position) {
    const int current = document_.format(grid_->cursorRow(), grid_->cursorColumn()).alignment;
    const auto alignment =
        horizontal ? horizontalAlignment(current, position) : verticalAlignment(current, position);
    // When the cursor cell's alignment is outside 1..9 nothing is edited, but the status pane is
    // still refreshed.
    if (alignment)
        session_.editSelection(
            [&](const common::CellRange& range) { document_.setAlignment(range, *alignment); });
    showAlignmentName();
}

// The colour buttons also take a snapshot, so the change counts as an edit and can be saved.
void MainWindow::pickBackColor() {
    // A cancelled dialog leaves both the picker and the document unchanged.
    if (const auto color = chooseColor(backColorPicker_->color())) {
        backColorPicker_->setColor(*color);
        session_.editSelection(
            [&](const common::CellRange& range) { document_.setBackColor(range, color->rgb()); });
    }
}

void MainWindow::pickTextColor() {
    if (const auto color = chooseColor(textColorPicker_->color())) {
        textColorPicker_->setColor(*color);
        session_.editSelection(
            [&](const common::CellRange& range) { document_.setTextColor(range, color->rgb()); });
    }
}

std::optional<QColor> MainWindow::chooseColor(const QColor& initial) {
    // Held in a named local, so whatever lowerPanels returns lives until the colour dialog has
    // returned.
    const auto lowered = session_.lowerPanels();
    return context_.prompter.chooseColor(initial, QStringLiteral("颜色"));
}

} // namespace telmiro
