// Column widths of corvel's list grids: the figures given, scaled to the interface font on screen, and a
// width the user chose kept for the next time.
#include "corvel/widgets/list_grid.h"

#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

const std::vector<ListColumn> kColumns{
    {QStringLiteral("收文日期"), 90}, {QStringLiteral("文件标题"), 200}, {QStringLiteral("隐藏"), 0}};

std::unique_ptr<ListGrid> gridIn(double pointSize) {
    auto grid = std::make_unique<ListGrid>();
    grid->setObjectName(QStringLiteral("测试列表"));
    QFont font = grid->font();
    font.setPointSizeF(pointSize);
    grid->setFont(font);
    grid->setColumns(kColumns);
    return grid;
}

} // namespace

TEST(ListGridColumns, WidthsFollowTheInterfaceFontAndTheUsersWidening) {
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    const auto nine = gridIn(9);
    EXPECT_NEAR(nine->fontScale(), 1.0, 0.01);
    EXPECT_EQ(nine->columnWidth(0), 90);

    // A larger interface font widens the columns in proportion; exports and prints keep the figures.
    const auto large = gridIn(13.5);
    EXPECT_NEAR(large->fontScale(), 1.5, 0.15);
    EXPECT_EQ(large->columnWidth(0), qRound(90 * large->fontScale()));
    EXPECT_EQ(large->columnWidth(1), qRound(200 * large->fontScale()));
    EXPECT_EQ(large->columnWidthPx(0), 90);
    EXPECT_TRUE(large->isColumnHidden(2));

    // The user widens the title column: the next grid of that name shows it so.
    large->horizontalHeader()->resizeSection(1, 420);
    const auto again = gridIn(13.5);
    EXPECT_EQ(again->columnWidth(1), 420);
    EXPECT_EQ(again->columnWidth(0), qRound(90 * again->fontScale()));
    EXPECT_EQ(again->columnWidthPx(1), 200);
    EXPECT_TRUE(again->isColumnHidden(2));
}
