#include "common/table/grid_view.h"
#include "common/text/number_text.h"
#include "telmiro/properties/panel_figures.h"
#include "telmiro/properties/reference_line.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

using telmiro::LineScale;

namespace {

// The figures the line was first laid out with: a 96-dpi screen showing paper at its true size (0.265 mm a
// pixel), the grid's first column at x 62 or, on the other family of systems, 68.
constexpr LineScale kNt{62, 0.265};
constexpr LineScale k9x{68, 0.265};

TEST(ReferenceLine, DistancesAndPlacesOfThePublishedFigures) {
    struct Case {
        LineScale scale;
        int x;
        const char* distance;
    };
    const Case distances[] = {
        {kNt, 62, "0"},      {kNt, 63, "0.265"}, {kNt, 778, "189.74"},
        {kNt, 61, "-0.265"}, {k9x, 68, "0"},     {k9x, 784, "189.74"},
    };
    for (const Case& c : distances)
        EXPECT_EQ(common::doubleText(telmiro::markedWidth(c.x, c.scale)), QString::fromUtf8(c.distance))
            << c.x;

    struct Place {
        LineScale scale;
        double millimetres;
        int x;
    };
    const Place places[] = {
        {kNt, 190, 778}, // 716.98 pixels, truncated
        {k9x, 190, 784}, {kNt, 0, 62},     {kNt, 0.265, 63},
        {kNt, 0.26, 62}, {kNt, -0.53, 60}, // truncated toward the origin
    };
    for (const Place& p : places)
        EXPECT_EQ(telmiro::lineX(p.millimetres, p.scale), p.x) << p.millimetres;
}

TEST(ReferenceLine, EveryPixelReadsBackToItself) {
    for (const LineScale scale : {kNt, LineScale{5, 25.4 / 96 / 1.2}, LineScale{-40, 25.4 / 144}})
        for (int x = -300; x <= 3000; ++x)
            ASSERT_EQ(telmiro::lineX(telmiro::markedWidth(x, scale), scale), x) << scale.origin;
}

TEST(ReferenceLine, AbsurdWidthsStayOnAScreenAWayOff) {
    EXPECT_GT(telmiro::lineX(1e12, kNt), 1'000'000);
    EXPECT_LT(telmiro::lineX(-1e12, kNt), -1'000'000);
    EXPECT_EQ(telmiro::lineX(std::numeric_limits<double>::quiet_NaN(), kNt), 62);
    EXPECT_EQ(telmiro::lineX(190, LineScale{62, 0}), 62);
}

// The grid measures with the screen's DPI and its zoom: at 100 % a 96-dpi screen gives the published
// 0.265 mm a pixel (to three places), at the native 120 % a sixth less.
TEST(ReferenceLine, ScaleAndOriginComeFromTheGrid) {
    common::TableDocument doc(3, 3);
    QWidget window;
    auto* grid = new common::GridView(&window);
    grid->setDocument(&doc);
    grid->setGeometry(5, 84, 600, 300);
    for (int zoom : {50, 100, 120, 200}) {
        grid->setZoom(zoom);
        const LineScale scale = telmiro::lineScaleOf(*grid, window);
        EXPECT_DOUBLE_EQ(scale.millimetresPerPixel, 25.4 / grid->logicalDpiX() * 100 / zoom);
        const QPoint first = grid->viewport()->mapTo(&window, grid->cellRect(1, 1).topLeft());
        EXPECT_EQ(scale.origin, first.x());
        // A line placed for the first column's width stands on its right edge.
        const int right = grid->viewport()->mapTo(&window, grid->cellRect(1, 1).topRight()).x() + 1;
        EXPECT_NEAR(telmiro::lineX(doc.columnWidth(1) / 10.0, scale), right, 1) << zoom;
    }
    grid->setZoom(100);
    if (grid->logicalDpiX() == 96) {
        EXPECT_EQ(QString::number(telmiro::lineScaleOf(*grid, window).millimetresPerPixel, 'f', 3),
                  QStringLiteral("0.265"));
    }
    grid->setDocument(nullptr);
}

TEST(PanelFigures, PageAndSelection) {
    common::PrintSettings a4;
    EXPECT_EQ(telmiro::pageFigures(a4).width, QStringLiteral("164"));
    EXPECT_EQ(telmiro::pageFigures(a4).height, QStringLiteral("251"));
    common::PrintSettings turned = a4;
    turned.orientation = 1;
    turned.marginLeft = 205;
    EXPECT_EQ(telmiro::pageFigures(turned).width, QStringLiteral("253.5"));

    common::TableDocument doc(4, 3);
    doc.setRowHeight(1, 1, 56);
    doc.setRowHeight(2, 1, 60);
    doc.setRowHeight(3, 1, 80);
    doc.setColumnWidth(1, 2, 258);
    doc.setMargin(common::cellAt(2, 2), 15);
    struct Case {
        common::CellRange recorded;
        int cursorRow;
        int cursorColumn;
        const char* width;
        const char* height;
        const char* margin;
    };
    const Case cases[] = {
        {{1, 1, 3, 2}, 2, 2, "51.6", "19.6", "1.5"},
        {{0, 0, 1, 1}, 1, 1, "", "", "0.9"},      // nothing recorded yet
        {{3, 3, 5, 5}, 9, 9, "25.6", "13.6", ""}, // partly beyond the table; the cursor outside it
    };
    for (const Case& c : cases) {
        const telmiro::SelectionFigures figures =
            telmiro::selectionFigures(doc, c.recorded, c.cursorRow, c.cursorColumn);
        EXPECT_EQ(figures.width, QString::fromUtf8(c.width));
        EXPECT_EQ(figures.height, QString::fromUtf8(c.height));
        EXPECT_EQ(figures.margin, QString::fromUtf8(c.margin));
    }
}

} // namespace
