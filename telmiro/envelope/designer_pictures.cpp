/*
 * Draws each alignment button's picture into a 20×20 transparent pixmap with a dark blue pen and
 * light blue fill, and wraps it as an icon. Tops hangs three bars of different heights from a line
 * at y = 3, Lefts extends two bars from a line at x = 3, and the two spacing pictures show evenly
 * spaced boxes under or over guide lines.
 */
#include "telmiro/envelope/designer_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace telmiro {

QIcon alignPicture(AlignPicture picture) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkBlue, 1));
    p.setBrush(QColor(120, 160, 220));
    switch (picture) {
    case AlignPicture::Tops:
        p.drawLine(1, 3, 18, 3);
        p.drawRect(2, 4, 4, 10);
        p.drawRect(8, 4, 4, 6);
        p.drawRect(14, 4, 4, 13);
        break;
    case AlignPicture::Lefts:
        p.drawLine(3, 1, 3, 18);
        p.drawRect(4, 3, 13, 4);
        p.drawRect(4, 11, 8, 4);
        break;
    case AlignPicture::SpaceFirstPair:
        // Three boxes at x = 1, 7 and 13 are each 6 px apart, and the two lines mark the first and
        // second gaps.
        for (const int x : {1, 7, 13})
            p.drawRect(x, 7, 4, 6);
        p.drawLine(3, 4, 9, 4);
        p.drawLine(9, 16, 15, 16);
        break;
    case AlignPicture::SpaceEvenly:
        // Six 2 px boxes at x = 1, 4, … 16 fill the width, under one line spanning them all.
        for (int k = 0; k < 6; ++k)
            p.drawRect(1 + 3 * k, 7, 2, 6);
        p.drawLine(1, 4, 18, 4);
        break;
    }
    return QIcon(pixmap);
}

} // namespace telmiro
