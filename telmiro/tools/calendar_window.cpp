/*
 * Provides the Pel万年历 tool. A QCalendarWidget subclass paints each day's number above a lunar
 * note, and the window shows the selected day as text, with the lunar date as its tooltip. Both
 * read one LunarCalendar owned by the window, whose caches fill up as cells are painted. A
 * selection change refreshes the label. A left click on the label, or the date button, writes the
 * date into the cursor cell through writeCell_, and the time button writes the clock's current
 * time.
 */
#include "calendar_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace telmiro {

LunarMonthCalendar::LunarMonthCalendar(const LunarCalendar& lunar, QWidget* parent)
    : QCalendarWidget(parent), lunar_(lunar) {
    setObjectName(QStringLiteral("月历1"));
    setAccessibleName(QStringLiteral("月历"));
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
}

void LunarMonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    // save and restore wrap each cell because the font and pen set here would otherwise carry over
    // to the next cell painted with the same painter.
    painter->save();
    const bool selected = date == selectedDate();
    const bool inMonth = date.month() == monthShown();
    if (selected)
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().highlight());
    const bool weekend = date.dayOfWeek() >= 6;
    QColor dayColor = selected ? palette().highlightedText().color()
                               : (weekend ? QColor(0xc0, 0x20, 0x20) : palette().text().color());
    // Days of neighbouring months shown in the grid are drawn at alpha 110 of 255 unless they are
    // selected.
    if (!inMonth && !selected)
        dayColor.setAlpha(110);
    QFont font = painter->font();
    const int height = rect.height();
    // The number fills the top 11/20 of the cell and the note fills the rest. A 40-pixel cell gets
    // a 22-pixel number in a 23-pixel band, and a 16-pixel note in an 18-pixel band starting 22
    // pixels down. The minimums apply only to small cells.
    font.setPixelSize(std::max(8, height * 11 / 20));
    painter->setFont(font);
    painter->setPen(dayColor);
    painter->drawText(QRect(rect.left(), rect.top(), rect.width(), height * 11 / 20 + 1),
                      Qt::AlignHCenter | Qt::AlignBottom, QString::number(date.day()));

    // When no lunar date is available, only the Gregorian number is drawn.
    if (const auto lunar = lunar_.dateOf(date)) {
        const auto term = lunar_.solarTermOn(date);
        QColor noteColor = selected ? palette().highlightedText().color()
                                    : (term ? QColor(0x1a, 0x7f, 0x37) : QColor(0x70, 0x70, 0x70));
        if (!inMonth && !selected)
            noteColor.setAlpha(110);
        font.setPixelSize(std::max(7, height * 8 / 20));
        painter->setFont(font);
        painter->setPen(noteColor);
        painter->drawText(QRect(rect.left(), rect.top() + height * 11 / 20, rect.width(), height * 9 / 20),
                          Qt::AlignHCenter | Qt::AlignTop, lunarDayNote(*lunar, term));
    }
    painter->restore();
}

CalendarWindow::CalendarWindow(CellWriter writeCell, const common::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool), writeCell_(std::move(writeCell)), clock_(clock) {
    setObjectName(QStringLiteral("Pel万年历"));
    setWindowTitle(QStringLiteral("Pel万年历"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(289, 234);

    // lunar_ is declared before calendar_, so it is already constructed when this reference to it
    // is handed over.
    calendar_ = new LunarMonthCalendar(lunar_, this);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("标签1"));
    label_->setAccessibleName(QStringLiteral("选定的日期"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setCursor(Qt::PointingHandCursor);
    // The filter turns a left click on the label into a copy.
    label_->installEventFilter(this);
    auto* copyDate = new QPushButton(QStringLiteral("复制日期到单元格"), this);
    copyDate->setObjectName(QStringLiteral("按钮1"));
    auto* copyTime = new QPushButton(QStringLiteral("复制时间到单元格"), this);
    copyTime->setObjectName(QStringLiteral("按钮2"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(calendar_, 1);
    layout->addWidget(label_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyDate);
    buttons->addWidget(copyTime);
    layout->addLayout(buttons);

    connect(calendar_, &QCalendarWidget::selectionChanged, this, &CalendarWindow::showValue);
    connect(copyDate, &QPushButton::clicked, this, [this] { writeCell_(datePartText(value())); });
    connect(copyTime, &QPushButton::clicked, this, [this] { writeCell_(timePartText(clock_.now())); });
    // Fills the label for the initial selection, since selectionChanged fires only on later
    // changes.
    showValue();
}

QDateTime CalendarWindow::value() const {
    // The time is midnight, because the month grid carries no time of day.
    return QDateTime(calendar_->selectedDate(), QTime(0, 0));
}

void CalendarWindow::showValue() {
    const QDate date = calendar_->selectedDate();
    label_->setText(fullDateText(value()));
    const auto lunar = lunar_.dateOf(date);
    // The tooltip is cleared when no lunar date is available.
    label_->setToolTip(lunar ? lunarDateText(*lunar, lunar_.solarTermOn(date)) : QString());
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        writeCell_(fullDateText(value()));
        // The release is consumed once the full date text has been written.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace telmiro
