/*
 * Checks that every named action that is neither a separator nor a submenu carries a status tip,
 * and spot-checks three of those tips. It then shows that hovering a toolbar button puts its tip
 * into the status bar's first pane.
 */
#include "editor_fixture.h"
#include "telmiro/editor/editor_toolbars.h"

#include <QMenuBar>

using namespace telmiro_testing;

TEST_F(EditorFixture, EveryItemAndButtonHasAStatusTipShownInTheEmptyPane) {
    QStringList missing;
    for (QAction* a : window->findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->isSeparator() && !a->menu() && a->statusTip().isEmpty())
            missing << a->objectName();
    // On failure, the message lists the object names that lack a tip.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(action(QStringLiteral("筛选"))->statusTip(), QStringLiteral("只显示当前列含有某段文字的行"));
    EXPECT_EQ(action(QStringLiteral("上右"))->statusTip(), QStringLiteral("把选中单元格的对齐方式设为上右"));
    EXPECT_EQ(action(QStringLiteral("工具条3按钮1"))->statusTip(),
              QStringLiteral("把选中单元格的文字设为粗体"));

    QToolBar& bar = window->toolbar(2);
    QAction* insert = telmiro::toolbarButton(bar, 9);
    // Calls showStatusText as a hover would; toolbar 2's button 9 is the insert-row-before button.
    insert->showStatusText(bar.widgetForAction(insert));
    EXPECT_EQ(pane(1, 1), QStringLiteral("在光标行的前面插入一行"));
}
