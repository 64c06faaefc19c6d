// Every test binary runs Qt on the offscreen platform with the shipped font aliases, icon theme and
// accessibility of pop-ups and buttons' Alt keys, as the programs do.
#include "common/platform/access_keys.h"
#include "common/platform/accessible_popups.h"
#include "common/platform/icon_theme.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", SUITE_FONTS_CONF);
    QApplication app(argc, argv);
    common::useShippedIconTheme();
    common::installPopupAccess();
    common::installAccessKeys();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
