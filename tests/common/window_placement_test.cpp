/*
 * Checks WindowPlacement, which shows a window under a settings key. A first start opens
 * maximized; later starts bring back the size and state saved last time. Changes are saved after a
 * delay.
 */
#include "common/platform/window_placement.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace common;

namespace {
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sends native user settings into the temporary folder, so each test starts with no saved
        // placement and real settings are left alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // A window shown under key as the program shows it at start.
    std::unique_ptr<QWidget> open(const QString& key) {
        auto window = std::make_unique<QWidget>();
        (new WindowPlacement(*window))->show(key);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // Long enough for the delayed write.
    static void settle() { QTest::qWait(450); }

    QTemporaryDir dir;
};
} // namespace

TEST_F(WindowPlacementTest, FirstStartIsMaximizedThenTheLastSizeAndStateComeBack) {
    auto first = open(QStringLiteral("主窗口/甲"));
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);
    first->showNormal();
    first->setGeometry(40, 50, 700, 500);
    // The wait lets the delayed save run before the window is destroyed, so the next open sees 700
    // by 500.
    settle();
    first.reset();

    auto second = open(QStringLiteral("主窗口/甲"));
    EXPECT_FALSE(second->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(second->size(), QSize(700, 500));
    second->showMaximized();
    settle();
    second.reset();

    EXPECT_TRUE(open(QStringLiteral("主窗口/甲"))->windowState() & Qt::WindowMaximized);
}

TEST_F(WindowPlacementTest, EachKeyKeepsItsOwnPlacement) {
    auto clerk = open(QStringLiteral("主窗口/甲"));
    clerk->showNormal();
    clerk->resize(640, 480);
    settle();
    clerk.reset();
    // Only 甲 was saved, so 乙 still opens maximized as on a first start.
    EXPECT_TRUE(open(QStringLiteral("主窗口/乙"))->windowState() & Qt::WindowMaximized);
}
