/*
 * Paints a clipped block of a TableDocument onto a QPainter in device pixels. paint clips the
 * block and walks its cells so each merged block goes through paintCell once: background, then a
 * picture or wrapped text inside the margins, then diagonals. It then draws every edge line in one
 * pass with paintEdges, so lines lie over every cell's fill. Lengths in 0.1 mm become pixels
 * through toDevice and dotsPerUnit, the painter's transform is left alone, and every clip set here
 * is undone with save/restore.
 */
#include "common/table/table_painter.h"

#include "common/table/cell_picture.h"

#include <QPainter>
#include <QVarLengthArray>

namespace common {

namespace {
// Alignments 1..9 form a 3×3 grid read row by row: (alignment − 1) % 3 picks left, centre or right
// and (alignment − 1) / 3 picks top, middle or bottom. For 6, index 5 gives right and middle;
// anything outside 1..9 is centred both ways.
Qt::Alignment textFlags(int alignment) {
    if (alignment < 1 || alignment > 9)
        return Qt::AlignCenter;
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[(alignment - 1) % 3] | vertical[(alignment - 1) / 3];
}

// Where a picture of the given size goes inside area for the alignments 1..9 and 11.
QRectF placed(const QSizeF& size, const QRectF& area, int alignment) {
    // CenterPicture is placed like the plain centre; other codes go through textFlags, so unknown
    // values also centre.
    const Qt::Alignment flags =
        textFlags(alignment == alignment::CenterPicture ? alignment::Center : alignment);
    // Left and top are the start, and only a centre or right/bottom flag moves the picture. A
    // picture 40 pixels wide, centred in an area from 0 to 100, gets x = 50 − 20 = 30; one wider
    // than the area starts before it.
    double x = area.left();
    double y = area.top();
    if (flags & Qt::AlignHCenter)
        x = area.center().x() - size.width() / 2;
    else if (flags & Qt::AlignRight)
        x = area.right() - size.width();
    if (flags & Qt::AlignVCenter)
        y = area.center().y() - size.height() / 2;
    else if (flags & Qt::AlignBottom)
        y = area.bottom() - size.height();
    return {QPointF(x, y), size};
}

void tile(QPainter& painter, const QImage& image, const QRectF& area, const QSizeF& tileSize) {
    // Tiles under half a pixel are skipped, since they would fill the area with countless nearly
    // invisible copies.
    if (tileSize.width() < 0.5 || tileSize.height() < 0.5)
        return;
    QBrush brush(image);
    // The brush pattern is anchored at the area's corner, so the first tile starts there, and
    // scaled so one image covers exactly tileSize.
    brush.setTransform(QTransform::fromTranslate(area.left(), area.top())
                           .scale(tileSize.width() / image.width(), tileSize.height() / image.height()));
    painter.fillRect(area, brush);
}

void paintPicture(QPainter& painter, const QImage& image, const QRectF& area, int alignment,
                  double dotsPerUnit) {
    // own is the picture's natural size scaled by dotsPerUnit into device pixels; fitted is the
    // largest size of the same shape inside the area.
    const QSizeF own = pictureSize(image) * dotsPerUnit;
    const QSizeF fitted = own.scaled(area.size(), Qt::KeepAspectRatio);
    switch (alignment) {
    // Stretch fills the whole area and may change the picture's shape; Fit centres the fitted
    // size; Tile repeats the natural size.
    case alignment::StretchPicture:
        painter.drawImage(area, image);
        break;
    case alignment::FitPicture:
        painter.drawImage(placed(fitted, area, alignment::Center), image);
        break;
    case alignment::TilePicture:
        tile(painter, image, area, own);
        break;
    case alignment::FitTilePicture:
        // FitTile makes tiles as tall as a wide area or as wide as a tall one, the huge other
        // bound leaving one side to limit the scale: own 20×10 in a 100×40 area gives 80×40 tiles.
        tile(painter, image, area,
             area.width() >= area.height() ? own.scaled(QSizeF(1e9, area.height()), Qt::KeepAspectRatio)
                                           : own.scaled(QSizeF(area.width(), 1e9), Qt::KeepAspectRatio));
        break;
    default:
        // Any other alignment draws the picture at its natural size where placed puts it, possibly
        // past the area, where the caller's clip cuts it.
        painter.drawImage(placed(own, area, alignment), image);
        break;
    }
}

// Turns CR LF and lone CR into LF, so each line break is drawn as one; the text is only rewritten
// when a CR is present.
QString shownText(QString text) {
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}
} // namespace

// fontSize is scaled by dotsPerUnit and rounded to whole pixels, never below 1: 35 at the default
// 96/254 gives 13.2, so 13 pixels.
QFont TablePainter::font(const CellFormat& format) const {
    QFont f(format.fontName);
    f.setPixelSize(std::max(1, qRound(format.fontSize * options_.dotsPerUnit)));
    f.setBold(format.fontAttributes & font_bits::Bold);
    f.setItalic(format.fontAttributes & font_bits::Italic);
    f.setUnderline(format.fontAttributes & font_bits::Underline);
    f.setStrikeOut(format.fontAttributes & font_bits::StrikeOut);
    return f;
}

// Offsets are measured from block's top-left, so a range reaching before the block, as a merged
// cell cut by it does, gets a negative left or top. Right and bottom come from the edge after the
// range's last column and row.
QRectF TablePainter::rangeRect(const CellRange& range, const CellRange& block, QPointF topLeft) const {
    const double left = toDevice(doc_.columnLeft(range.column) - doc_.columnLeft(block.column));
    const double top = toDevice(doc_.rowTop(range.row) - doc_.rowTop(block.row));
    const double right =
        toDevice(doc_.columnLeft(range.column + range.columns) - doc_.columnLeft(block.column));
    const double bottom = toDevice(doc_.rowTop(range.row + range.rows) - doc_.rowTop(block.row));
    return QRectF(topLeft.x() + left, topLeft.y() + top, right - left, bottom - top);
}

void TablePainter::paint(QPainter& painter, const CellRange& requested, QPointF topLeft) const {
    const CellRange block = doc_.clipped(requested);
    if (block.isEmpty())
        return;
    // The state is saved so the clip below is undone at the end and does not reach the caller's
    // later drawing.
    painter.save();
    // The clip is widened by at least one pixel, the width of the line pen, so lines on the
    // block's own border are not cut in half.
    const double reach = std::max(1.0, options_.dotsPerUnit);
    painter.setClipRect(rangeRect(block, block, topLeft).adjusted(-reach, -reach, reach, reach),
                        Qt::IntersectClip);
    for (int r = block.row; r <= block.lastRow(); ++r) {
        for (int c = block.column; c <= block.lastColumn(); ++c) {
            const CellRange cell = doc_.mergedRange(r, c);
            // A merged block is drawn once, from its first cell inside the drawn block.
            if (r != std::max(cell.row, block.row) || c != std::max(cell.column, block.column))
                continue;
            // The rect is the whole merged block, so text and pictures are laid out as in the full
            // block and the clip shows only the part inside.
            paintCell(painter, cell, rangeRect(cell, block, topLeft));
        }
    }
    // Edges come after all cells so no background covers a line.
    paintEdges(painter, block, topLeft);
    painter.restore();
}

void TablePainter::paintCell(QPainter& painter, const CellRange& cell, const QRectF& rect) const {
    const CellFormat format = doc_.format(cell.row, cell.column);
    // kTransparent marks a cell with no background: nothing is filled and whatever lies below
    // shows.
    if (format.backColor != kTransparent)
        painter.fillRect(rect, QColor::fromRgb(format.backColor));
    // A margin larger than half the cell leaves an invalid area, and then neither picture nor text
    // is drawn.
    const double margin = toDevice(format.margin);
    const QRectF area = rect.adjusted(margin, margin, -margin, -margin);
    if (format.type == cell_type::PictureFile || format.type == cell_type::PictureData) {
        // Both picture types are read through cellPicture; a null image draws nothing.
        const QImage image = cellPicture(doc_, cell.row, cell.column);
        if (!image.isNull() && area.isValid()) {
            painter.save();
            // Pictures are clipped to the cell, not to the area, so a natural-size picture can
            // reach into the margins.
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            paintPicture(painter, image, area, format.alignment, options_.dotsPerUnit);
            painter.restore();
        }
    } else {
        const QString text = doc_.text(cell.row, cell.column);
        if (!text.isEmpty() && area.isValid()) {
            // A line of text is often taller than the room inside the margins: it may reach into them, so
            // its underline and descenders show, but never past the cell.
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
            painter.setFont(font(format));
            painter.setPen(QColor::fromRgb(format.textColor));
            painter.drawText(area, int(textFlags(format.alignment)) | Qt::TextWordWrap | Qt::TextDontClip,
                             shownText(text));
            painter.restore();
        }
    }
    // Diagonals are drawn last, over the picture or text.
    paintDiagonals(painter, doc_.lines(cell.row, cell.column), rect);
}

void TablePainter::paintDiagonals(QPainter& painter, int lines, const QRectF& rect) const {
    if (!(lines & line_bits::Diagonals))
        return;
    QVarLengthArray<QLineF, 4> diagonals;
    // Single and cross both draw the falling diagonal and cross adds the rising one; double draws
    // two lines from the top-left corner, to the middle of the right edge and of the bottom edge.
    if (lines & (line_bits::SingleDiagonal | line_bits::Cross))
        diagonals.append(QLineF(rect.topLeft(), rect.bottomRight()));
    if (lines & line_bits::Cross)
        diagonals.append(QLineF(rect.topRight(), rect.bottomLeft()));
    if (lines & line_bits::DoubleDiagonal) {
        diagonals.append(QLineF(rect.topLeft(), QPointF(rect.right(), rect.center().y())));
        diagonals.append(QLineF(rect.topLeft(), QPointF(rect.center().x(), rect.bottom())));
    }
    // The pen is at least one device pixel wide, so lines stay visible when zoomed far out.
    painter.setPen(QPen(options_.lineColor, std::max(1.0, options_.dotsPerUnit)));
    painter.drawLines(diagonals.constData(), int(diagonals.size()));
}

void TablePainter::paintEdges(QPainter& painter, const CellRange& block, QPointF topLeft) const {
    using namespace line_bits;
    QList<QLineF> solid;
    QList<QLineF> empty;
    // Each edge segment goes into the drawn or the undrawn list, so each kind is stroked in one
    // call.
    auto edge = [&](bool drawn, const QLineF& line) { (drawn ? solid : empty).append(line); };
    const int rows = doc_.rowCount();
    const int columns = doc_.columnCount();
    for (int r = block.row; r <= block.lastRow(); ++r) {
        for (int c = block.column; c <= block.lastColumn(); ++c) {
            const CellRange cell = doc_.mergedRange(r, c);
            // Edges are built from cell (r, c)'s own rectangle, so a merged block's outer border
            // is drawn in one-cell pieces.
            const QRectF rect = rangeRect(cellAt(r, c), block, topLeft);
            const int lines = doc_.lines(r, c);
            // Each cell adds its top and left edges only where they are the top or left of its
            // merged block, so lines inside a merge are never drawn. A shared edge counts as drawn
            // when either cell beside it has its bit: the cell above with Bottom counts as this
            // cell's Top.
            if (r == cell.row)
                edge((lines & Top) || (r > 1 && (doc_.lines(r - 1, c) & Bottom)),
                     QLineF(rect.topLeft(), rect.topRight()));
            if (c == cell.column)
                edge((lines & Left) || (c > 1 && (doc_.lines(r, c - 1) & Right)),
                     QLineF(rect.topLeft(), rect.bottomLeft()));
            // Bottom and right edges are added only on the block's last row or column, and only
            // when the merged block ends there too; the neighbour outside the block is still read
            // unless the table ends.
            if (r == block.lastRow() && r == cell.lastRow())
                edge((lines & Bottom) || (r < rows && (doc_.lines(r + 1, c) & Top)),
                     QLineF(rect.bottomLeft(), rect.bottomRight()));
            if (c == block.lastColumn() && c == cell.lastColumn())
                edge((lines & Right) || (c < columns && (doc_.lines(r, c + 1) & Left)),
                     QLineF(rect.topRight(), rect.bottomRight()));
        }
    }
    // Empty edges are drawn first, dashed at alpha 70 with a cosmetic pen one device pixel wide,
    // so the solid lines lie over them.
    if (options_.emptyLines && !empty.isEmpty()) {
        QColor light = options_.lineColor;
        light.setAlpha(70);
        painter.setPen(QPen(light, 0, Qt::DashLine));
        painter.drawLines(empty);
    }
    painter.setPen(QPen(options_.lineColor, std::max(1.0, options_.dotsPerUnit)));
    painter.drawLines(solid);
}

} // namespace common
