#pragma once

#include "common/platform/clock.h"
#include "telmiro/tools/calculator_rules.h"
#include "telmiro/tools/table_conversion.h"

#include <QObject>
#include <QPointer>

namespace telmiro {

class CalculatorWindow;
class CalendarWindow;
class MainWindow;

// The small tools in the editor: 计算器 and 万年历 (menu and 工具条2) open their windows, which write into
// the cursor cell; the three 语言转换 items convert the whole table and keep its encoding, which starts as
// GB and lives for the whole run.
class ToolCommands : public QObject {
    Q_OBJECT
public:
    explicit ToolCommands(MainWindow& window);

    TableEncoding encoding() const { return encoding_; }

private:
    void openCalculator();
    void openCalendar();
    void convertTo(TableEncoding target);
    // No undo image; the document counts as changed, so that closing asks about it.
    void writeCursorCell(const QString& text);

    MainWindow& window_;
    CalculatorState calculator_;
    common::SystemClock clock_;
    TableEncoding encoding_ = TableEncoding::GB;
    QPointer<CalculatorWindow> calculatorWindow_;
    QPointer<CalendarWindow> calendarWindow_;
};

} // namespace telmiro
