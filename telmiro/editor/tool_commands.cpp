/*
 * Binds the calculator, calendar and three language-conversion actions to this object's handlers.
 * The calculator and calendar windows are made on first use, parented to the main window, and
 * reused while they exist. Both windows get a callback that writes a string into the grid's cursor
 * cell through the session. Conversion picks a code from the kept encoding and the target and
 * converts every cell into a separate result. It writes that result and records the new encoding
 * only when no cell comes out too long.
 */
#include "tool_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/tools/calculator_window.h"
#include "telmiro/tools/calendar_window.h"

namespace telmiro {

ToolCommands::ToolCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("计算器"), [this] { openCalculator(); });
    actions.bind(QStringLiteral("万年历"), [this] { openCalendar(); });
    actions.bind(QStringLiteral("到GB码(简体)"), [this] { convertTo(TableEncoding::GB); });
    actions.bind(QStringLiteral("到GBK码(繁体)"), [this] { convertTo(TableEncoding::GBK); });
    actions.bind(QStringLiteral("到BIG5台湾码"), [this] { convertTo(TableEncoding::BIG5); });
}

void ToolCommands::openCalculator() {
    // Made once and reused; QPointer turns null when the window is deleted, so the next open makes
    // a fresh one.
    if (!calculatorWindow_)
        calculatorWindow_ = new CalculatorWindow(
            calculator_, window_.context().prompter, [this](const QString& text) { writeCursorCell(text); },
            &window_);
    // Shown through the main window's panels, whether it was just made or already existed.
    window_.panels().show(calculatorWindow_);
}

void ToolCommands::openCalendar() {
    if (!calendarWindow_)
        calendarWindow_ =
            new CalendarWindow([this](const QString& text) { writeCursorCell(text); }, clock_, &window_);
    window_.panels().show(calendarWindow_);
}

void ToolCommands::writeCursorCell(const QString& text) {
    common::GridView& grid = window_.grid();
    const int row = grid.cursorRow();
    const int column = grid.cursorColumn();
    // Row and column are taken when the text arrives, so the text lands in whichever cell the
    // cursor holds at that moment.
    window_.session().edit(Snapshot::None, [&] { window_.document().setText(row, column, text); });
}

void ToolCommands::convertTo(TableEncoding target) {
    // An empty code makes the command do nothing. An open cell edit is committed first, but only
    // when a code exists, and a failed commit stops the conversion.
    const auto code = conversionCode(encoding_, target);
    if (!code || !window_.session().finishCellEdit())
        return;
    const TextConversion conversion(*code);
    if (!conversion.isReady()) {
        window_.context().prompter.message(QStringLiteral("无法载入简繁字表，表格未转换。"), kErrorTitle,
                                           common::MessageIcon::Critical);
        return;
    }
    // Every cell is converted before the document is touched, so a refusal leaves the table
    // exactly as it was.
    const ConvertedCells converted = convertCells(window_.document(), conversion);
    if (converted.tooLong) {
        window_.context().prompter.message(QStringLiteral("第%1行第%2列的文字转换后过长，表格未转换。")
                                               .arg(converted.tooLong->row)
                                               .arg(converted.tooLong->column),
                                           kErrorTitle, common::MessageIcon::Critical);
        return;
    }
    // encoding_ follows the table only when the session reports the edit done.
    if (window_.session().edit(Snapshot::Before, [&] { writeCells(window_.document(), converted); }))
        encoding_ = target;
}

} // namespace telmiro
