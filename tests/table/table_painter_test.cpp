#include "common/table/table_painter.h"
#include "sample_documents.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {
constexpr double kDots = 96.0 / 254.0;

QImage render(const TableDocument& doc, PaintOptions options = {}, CellRange block = {}) {
    if (block.isEmpty())
        block = doc.all();
    const TablePainter painter(doc, options);
    const QRectF area = painter.rangeRect(block, block, QPointF(0, 0));
    QImage image(area.size().toSize() + QSize(1, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paint(p, block, QPointF(0, 0));
    return image;
}

int countColour(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}
} // namespace

TEST(TablePainter, RendersTheSampleTemplate) {
    const QImage image = render(table_testing::richDocument());
    EXPECT_TRUE(image.save(QStringLiteral("/tmp/table_sample.png")));
}
