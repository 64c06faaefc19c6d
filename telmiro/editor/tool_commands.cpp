#include "tool_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/tools/calculator_window.h"
#include "telmiro/tools/calendar_window.h"

#include <QLoggingCategory>

namespace telmiro {

Q_LOGGING_CATEGORY(editorTools, "telmiro.tools")

ToolCommands::ToolCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    actions.bind(QStringLiteral("计算器"), [this] { openCalculator(); });
    actions.bind(QStringLiteral("万年历"), [this] { openCalendar(); });
    actions.bind(QStringLiteral("到GB码(简体)"), [this] { convertTo(TableEncoding::GB); });
    actions.bind(QStringLiteral("到GBK码(繁体)"), [this] { convertTo(TableEncoding::GBK); });
    actions.bind(QStringLiteral("到BIG5台湾码"), [this] { convertTo(TableEncoding::BIG5); });
}

void ToolCommands::openCalculator() {
    if (!calculatorWindow_)
        calculatorWindow_ = new CalculatorWindow(
            calculator_, window_.context().prompter, [this](const QString& text) { writeCursorCell(text); },
            &window_);
    showPanel(calculatorWindow_);
}

void ToolCommands::openCalendar() {
    if (!calendarWindow_)
        calendarWindow_ =
            new CalendarWindow([this](const QString& text) { writeCursorCell(text); }, &window_);
    showPanel(calendarWindow_);
}

void ToolCommands::showPanel(QWidget* panel) {
    window_.panels().add(panel);
    panel->show();
    panel->raise();
    panel->activateWindow();
    window_.panels().raise();
}

void ToolCommands::writeCursorCell(const QString& text) {
    common::GridView& grid = window_.grid();
    window_.document().setText(grid.cursorRow(), grid.cursorColumn(), text);
    window_.document().commit();
}

void ToolCommands::convertTo(TableEncoding target) {
    const auto code = conversionCode(encoding_, target);
    if (!code)
        return;
    const TextConversion conversion(*code);
    if (!conversion.isReady()) {
        window_.context().prompter.message(QStringLiteral("无法载入简繁字表，表格未转换。"), kErrorTitle,
                                           common::MessageIcon::Critical);
        return;
    }
    window_.session().ensureSnapshot();
    const int refused = convertTable(window_.document(), conversion);
    window_.document().commit();
    encoding_ = target;
    if (refused > 0) {
        qCWarning(editorTools) << refused << "cells kept their text: converted text too long";
        window_.context().prompter.message(
            QStringLiteral("有%1个单元格转换后的文字过长，保留了原来的文字。").arg(refused), kErrorTitle,
            common::MessageIcon::Warning);
    }
}

} // namespace telmiro
