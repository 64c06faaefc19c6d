/*
 * Connects the two envelope menu items to modal envelope windows. Each handler first finishes any
 * cell edit and stops if that fails. It then keeps the window's panels lowered while a designer or
 * batch window runs over the window's document and grid cursor. state_ is shared by both windows
 * and kept from one opening to the next.
 */
#include "telmiro/editor/envelope_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/envelope/batch_window.h"
#include "telmiro/envelope/envelope_designer.h"
#include "telmiro/envelope/envelope_template.h"

#include <QFileInfo>

namespace telmiro {

EnvelopeCommands::EnvelopeCommands(MainWindow& window)
    : QObject(&window),
      window_(window), context_{window.context().prompter, window.context().dir,
                                [&window](QDialog& dialog) { return window.context().runModal(dialog); }} {
    window.actions().bind(QStringLiteral("信封打印模板管理"), [this] { openDesigner(); });
    window.actions().bind(QStringLiteral("批量打印信封"), [this] { openBatch(); });
}

TableCursor EnvelopeCommands::cursor() const {
    return {window_.grid().cursorRow(), window_.grid().selectedRows()};
}

void EnvelopeCommands::openDesigner() {
    if (!window_.session().finishCellEdit())
        return;
    const auto lowered = window_.session().lowerPanels();
    EnvelopeDesigner designer(context_, state_, window_.document(), cursor(), &window_);
    context_.runModal(designer);
}

void EnvelopeCommands::openBatch() {
    if (!window_.session().finishCellEdit())
        return;
    const auto lowered = window_.session().lowerPanels();
    EnvelopeLayout layout = initialLayout();
    const QString setup = setupIniPath(context_.dir);
    // The layout saved in the setup file replaces the initial one only when that path is an
    // existing file.
    if (QFileInfo(setup).isFile())
        loadEnvelopeTemplate(layout, setup);
    const CalibrationStore calibration(context_.dir);
    BatchEnvelopeWindow batch(context_, state_, layout, window_.document(), cursor(), calibration, &window_);
    context_.runModal(batch);
}

} // namespace telmiro
