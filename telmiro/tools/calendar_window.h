#pragma once

#include "common/platform/clock.h"
#include "telmiro/tools/cell_writer.h"
#include "telmiro/tools/lunar_calendar.h"

#include <QCalendarWidget>
#include <QWidget>

class QLabel;

namespace telmiro {

// A month calendar that writes the lunar day or the solar term under each day.
class LunarMonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    LunarMonthCalendar(const LunarCalendar& lunar, QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    const LunarCalendar& lunar_;
};

// Pel万年历: the chosen date as text, copied into the main table's cursor cell by a click on the text or
// by the two buttons. The chosen day's lunar date and solar term are the text's tooltip. The month
// calendar carries no time of day, so 复制时间到单元格 writes the time of the clock.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    CalendarWindow(CellWriter writeCell, const common::Clock& clock, QWidget* parent = nullptr);

    // The calendar's value: the selected day.
    QDateTime value() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();

    CellWriter writeCell_;
    const common::Clock& clock_;
    LunarCalendar lunar_;
    LunarMonthCalendar* calendar_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace telmiro
