#include "common/text/gbk.h"

#include <gtest/gtest.h>

using namespace common;

TEST(Gbk, RoundTripsChineseAndAscii) {
    const QString text = QStringLiteral("收文处理 abc 123，。");
    const QByteArray bytes = toGbk(text);
    EXPECT_EQ(bytes.left(2), QByteArray("\xca\xd5", 2)); // 收 in GBK
    EXPECT_EQ(fromGbk(bytes), text);
}

TEST(Gbk, DropsWhatTheTargetCannotHold) {
    // GBK has no U+00A0 and nothing outside the BMP; the rest still converts.
    EXPECT_EQ(fromGbk(toGbk(QStringLiteral("a\u00a0b\U0001F600c"))), QStringLiteral("abc"));
    // BIG5 cannot hold simplified-only characters.
    EXPECT_EQ(decodeText(*encodeText(QStringLiteral("书a头"), "BIG5"), "BIG5"), QStringLiteral("a"));
}

TEST(Gbk, UnknownEncodingIsRefusedAndBadBytesSkipped) {
    EXPECT_FALSE(encodeText(QStringLiteral("x"), "NO-SUCH-CODE").has_value());
    EXPECT_EQ(fromGbk(QByteArray("a\xff"
                                 "b",
                                 3)),
              QStringLiteral("ab"));
}
