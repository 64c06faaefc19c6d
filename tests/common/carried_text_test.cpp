/*
 * Tests carryText and releaseText, which show text held as BIG5 bytes the way a GBK display reads
 * those bytes and recover the original from that display form. It also tests the four
 * ScriptConverter mappings. carry and release fix the encodings at CP950 and GBK, and most checks
 * are round trips through the pair.
 */
#include "common/text/carried_text.h"
#include "common/text/chinese_script.h"
#include "common/text/gbk.h"

#include <gtest/gtest.h>

using namespace common;

namespace {
QString carry(const QString& text) {
    return carryText(text, "CP950", "GBK");
}
QString release(const QString& text) {
    return releaseText(text, "CP950", "GBK");
}

// Every character BIG5 holds.
QString allBig5Characters() {
    QString text;
    for (int lead = 0xA1; lead <= 0xF9; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[] = {char(lead), char(trail)};
            const QString c = decodeText(QByteArray(pair, 2), "CP950").value_or(QString());
            if (c.size() == 1)
                text += c;
        }
    return text;
}
} // namespace

TEST(CarriedText, ShowsTheHeldBytesAsTheDisplayReadsThem) {
    // 中 is A4A4 in BIG5, which GBK reads as the kana い.
    EXPECT_EQ(carry(QStringLiteral("中")), QStringLiteral("い"));
    const QString carried = carry(QStringLiteral("中文abc"));
    // The carried text, written out as GBK, must give exactly the original's BIG5 bytes.
    EXPECT_EQ(toGbk(carried), *encodeText(QStringLiteral("中文abc"), "CP950"));
    EXPECT_NE(carried, QStringLiteral("中文abc"));
    EXPECT_EQ(release(carried), QStringLiteral("中文abc"));
}

TEST(CarriedText, EveryBig5CharacterComesBackThroughTheGbkDisplay) {
    const QString all = allBig5Characters();
    ASSERT_GT(all.size(), 13000);
    const QString carried = carry(all);
    // Some BIG5 pairs mean nothing in GBK: they are kept as byte characters.
    EXPECT_TRUE(std::any_of(carried.begin(), carried.end(), [](QChar c) {
        // The byte characters occupy the 256 code points from kCarriedByte upward.
        return c.unicode() >= kCarriedByte && c.unicode() <= kCarriedByte + 0xFF;
    }));
    EXPECT_EQ(release(carried), all);
}

TEST(CarriedText, CharactersBig5CannotHoldAreKeptAsThemselves) {
    // 酶 and 坂 have no BIG5 code, nor the emoji; the PUA characters stand for themselves too.
    const QString text = QStringLiteral("酶a坂\U0001F600\uF6FF\uE001，後臺");
    const QString carried = carry(text);
    // The marker U+F6FF goes before each character BIG5 cannot hold.
    EXPECT_TRUE(carried.contains(QStringLiteral("\uF6FF酶")));
    EXPECT_TRUE(carried.contains(QStringLiteral("\uF6FF\U0001F600")));
    EXPECT_EQ(release(carried), text);
}

TEST(CarriedText, TextTypedWhileCarriedIsReadAsDisplayBytes) {
    // Typing GBK text into a carried cell gives bytes that BIG5 may not read: they survive too.
    const QString typed = carry(QStringLiteral("臺")) + QStringLiteral("简体\U0001F600x");
    const QString released = release(typed);
    EXPECT_TRUE(released.startsWith(QStringLiteral("臺")));
    EXPECT_TRUE(released.endsWith(QStringLiteral("\U0001F600x")));
    EXPECT_EQ(release(carry(released)), released);
}

TEST(CarriedText, EmptyTextAndAMarkerAtTheEnd) {
    EXPECT_EQ(carry(QString()), QString());
    EXPECT_EQ(release(QString()), QString());
    // A marker with nothing after it is dropped.
    EXPECT_EQ(release(QStringLiteral("a\uF6FF")), QStringLiteral("a"));
}

TEST(ScriptConverter, MapsPhrasesBothWays) {
    const ScriptConverter toTraditional(ScriptMapping::SimplifiedToTraditional);
    const ScriptConverter toSimplified(ScriptMapping::TraditionalToSimplified);
    const ScriptConverter toTaiwan(ScriptMapping::SimplifiedToTaiwan);
    const ScriptConverter fromTaiwan(ScriptMapping::TaiwanToSimplified);
    // Each converter needs its character tables loaded, so readiness is asserted before any
    // conversion.
    ASSERT_TRUE(toTraditional.isReady() && toSimplified.isReady() && toTaiwan.isReady() &&
                fromTaiwan.isReady());
    // The ASCII letters and the blank pass through unchanged.
    EXPECT_EQ(toTraditional.convert(QStringLiteral("后台头发 abc")), QStringLiteral("後臺頭髮 abc"));
    EXPECT_EQ(toSimplified.convert(QStringLiteral("後臺頭髮")), QStringLiteral("后台头发"));
    EXPECT_EQ(toTaiwan.convert(QStringLiteral("为众人")), QStringLiteral("為眾人"));
    EXPECT_EQ(fromTaiwan.convert(QStringLiteral("為眾人")), QStringLiteral("为众人"));
    EXPECT_EQ(toTraditional.convert(QString()), QString());
}
