/*
 * Builds a raised frame holding a 3×3 grid of auto-raised tool buttons, one for each alignment
 * number 1 to 9. Each button has a drawn icon, and the alignment's name as its tooltip and
 * accessible name. A click emits alignmentChosen with that button's number. Button n sits at row
 * (n−1)/3 and column (n−1)%3, which is where its icon draws the bars.
 */
#include "alignment_palette.h"

#include "common/table/cell_format.h"

#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

namespace telmiro {

namespace {
// Three short bars placed where the alignment puts text in a cell.
QIcon alignmentIcon(int alignment) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 19, 19);
    // Numbers run row by row. For example, 5 gives column 1 and row 1, so top is 8 and the bars
    // lie at y 8, 10 and 12 in the middle band.
    const int column = (alignment - 1) % 3;
    const int row = (alignment - 1) / 3;
    const int top = 3 + row * 5;
    for (int line = 0; line < 3; ++line) {
        const int width = line == 1 ? 6 : 10;
        // Column 0 starts each bar at x=3. Column 1 centres it on x=10, so a 10-wide bar starts at
        // 5 and the 6-wide one at 7. Column 2 ends it at x=17.
        const int left = column == 0 ? 3 : column == 1 ? 10 - width / 2 : 17 - width;
        painter.fillRect(left, top + line * 2, width, 1, Qt::black);
    }
    return QIcon(pixmap);
}
} // namespace

AlignmentPalette::AlignmentPalette(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("图片框1"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (int n = 1; n <= 9; ++n) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("图形按钮%1").arg(n));
        button->setIcon(alignmentIcon(n));
        button->setToolTip(common::alignmentName(n));
        button->setAccessibleName(common::alignmentName(n));
        button->setAutoRaise(true);
        // n is captured by value, so each button keeps its own number after the loop ends.
        connect(button, &QToolButton::clicked, this, [this, n] { emit alignmentChosen(n); });
        layout->addWidget(button, (n - 1) / 3, (n - 1) % 3);
    }
    adjustSize();
}

} // namespace telmiro
