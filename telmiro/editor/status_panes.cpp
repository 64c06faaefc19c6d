/*
 * Lays out a row of sunken QLabel panes inside a frame by setting each pane's geometry directly,
 * with no layout. Both setWidths and resizeEvent call placePanes, so the panes follow either a new
 * width list or a new frame size. text and setText ignore an index outside the panes, because
 * QList::value returns null there.
 */
#include "status_panes.h"

#include <QLabel>

namespace telmiro {

StatusPanes::StatusPanes(const QString& name, int panes, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setAccessibleName(name);
    for (int i = 0; i < panes; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(name + QStringLiteral("面板") + QString::number(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setIndent(2);
        panes_ << label;
    }
}

QString StatusPanes::text(int index) const {
    return panes_.value(index) ? panes_[index]->text() : QString();
}

void StatusPanes::setText(int index, const QString& text) {
    if (QLabel* label = panes_.value(index))
        label->setText(text);
}

void StatusPanes::setWidths(const QList<int>& widths) {
    widths_ = widths;
    placePanes();
}

void StatusPanes::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placePanes();
}

void StatusPanes::placePanes() {
    int fixed = 0;
    for (int i = 0; i < panes_.size() && i < widths_.size(); ++i)
        fixed += widths_[i];
    // Panes past the end of widths_ are the free ones, and widths beyond the last pane are
    // ignored. For example, 4 panes with widths {100, 50} in a 350 px frame give fixed = 150 and 2
    // free panes of 100 each.
    const qsizetype free = panes_.size() - std::min(panes_.size(), widths_.size());
    // A negative remainder is clamped to 0, so free panes never get a negative width; fixed panes
    // keep their widths even when they overflow the frame.
    const int share = free > 0 ? std::max(0, width() - fixed) / int(free) : 0;
    int x = 0;
    for (int i = 0; i < panes_.size(); ++i) {
        const int w = i < widths_.size() ? widths_[i] : share;
        panes_[i]->setGeometry(x, 0, w, height());
        x += w;
    }
}

// For example, a client width of 1000 gives the first pane 345; anything up to 656 gives it 1.
QList<int> cellBarWidths(int clientWidth) {
    // The fixed panes sum to 655; the first one never shrinks below one pixel.
    return {std::max(1, clientWidth - 655), 100, 100, 105, 105, 90, 90, 65};
}

} // namespace telmiro
