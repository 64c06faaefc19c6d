#include "common/table/table_document.h"
#include "common/text/gbk.h"
#include "telmiro/tools/table_conversion.h"

#include <gtest/gtest.h>

using namespace telmiro;
using E = TableEncoding;

namespace {
QString convert(int code, const QString& text) {
    const TextConversion conversion(code);
    EXPECT_TRUE(conversion.isReady());
    return conversion.convert(text);
}
} // namespace

TEST(TableConversion, CommandsPickTheirConversionFromTheState) {
    const struct {
        E from;
        E to;
        std::optional<int> code;
    } cases[] = {
        {E::GB, E::GB, std::nullopt},     {E::GBK, E::GB, 3},   {E::BIG5, E::GB, 5}, {E::GB, E::GBK, 4},
        {E::GBK, E::GBK, std::nullopt},   {E::BIG5, E::GBK, 2}, {E::GB, E::BIG5, 1}, {E::GBK, E::BIG5, 1},
        {E::BIG5, E::BIG5, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(conversionCode(c.from, c.to), c.code) << int(c.from) << int(c.to);
}

TEST(TableConversion, EachConversionMapsWholeTexts) {
    const QString simplified = QStringLiteral("后台头发为众人，abc 123");
    const QString traditional = convert(4, simplified);
    EXPECT_EQ(traditional, QStringLiteral("後臺頭髮爲衆人，abc 123"));
    EXPECT_EQ(convert(3, traditional), simplified);

    // The Taiwan forms, held as the characters themselves so that they read correctly wherever they go.
    const QString big5 = convert(1, simplified);
    EXPECT_EQ(big5, QStringLiteral("後臺頭髮為眾人，abc 123"));
    EXPECT_TRUE(common::encodeText(big5, "CP950"));
    EXPECT_EQ(convert(2, big5), big5);
    EXPECT_EQ(convert(5, big5), simplified);
    EXPECT_EQ(convert(1, traditional), big5); // from GBK the same conversion
}

TEST(TableConversion, RoundTripsKeepCharactersOutsideGb2312AndBig5) {
    // 镕 and 堃 are outside GB2312; 酶 and 坂 have no BIG5 code; the emoji is in neither.
    const QString text = QStringLiteral("朱镕基 堃 酶 坂 \U0001F600 №");
    EXPECT_EQ(convert(3, convert(4, text)), text);
    EXPECT_EQ(convert(5, convert(1, text)), text);
    EXPECT_EQ(convert(3, convert(2, convert(1, text))), text);
    // BIG5 bytes that GBK does not read (a box-drawing line, the ideographic space, 一) come back.
    const QString big5Only = *common::decodeText(QByteArray("\xf9\xf9\xa1\x40\xa4\x40", 6), "CP950");
    ASSERT_EQ(big5Only.size(), 3);
    EXPECT_EQ(convert(2, convert(1, big5Only)), big5Only);
}

TEST(TableConversion, TheWholeTableIsConvertedAndEmptyCellsStayEmpty) {
    common::TableDocument table(3, 2);
    table.setText(1, 1, QStringLiteral("头发"));
    table.setText(3, 2, QStringLiteral("后台"));
    ASSERT_TRUE(table.merge({1, 1, 2, 2}));
    table.setText(2, 2, QStringLiteral("里面")); // hidden under the merge, converted all the same
    const ConvertedCells converted = convertCells(table, TextConversion(4));
    EXPECT_FALSE(converted.tooLong);
    EXPECT_EQ(converted.cells.size(), 3u);
    EXPECT_EQ(table.text(1, 1), QStringLiteral("头发")); // nothing written yet
    writeCells(table, converted);
    EXPECT_EQ(table.text(1, 1), QStringLiteral("頭髮"));
    EXPECT_EQ(table.text(2, 2), QStringLiteral("裏面"));
    EXPECT_EQ(table.text(3, 2), QStringLiteral("後臺"));
    EXPECT_EQ(table.text(1, 2), QString());
    EXPECT_EQ(table.text(3, 1), QString());

    // The converted text is kept by the table's own image, as in a saved file or an undo step.
    writeCells(table, convertCells(table, TextConversion(1)));
    common::TableDocument copy;
    ASSERT_TRUE(copy.fromBytes(table.toBytes()));
    writeCells(copy, convertCells(copy, TextConversion(5)));
    EXPECT_EQ(copy.text(1, 1), QStringLiteral("头发"));
    EXPECT_EQ(copy.text(3, 2), QStringLiteral("后台"));
}

TEST(TableConversion, ATextGrowingPastTheCellLimitStopsTheWholeConversion) {
    // 㓆 becomes 𠗣, which takes two code units: a cell of them more than half full does not fit.
    common::TableDocument table(2, 2);
    table.setText(1, 1, QStringLiteral("头"));
    table.setText(2, 2, QString(common::kMaxTextLength / 2 + 1, QChar(u'㓆')));
    const ConvertedCells converted = convertCells(table, TextConversion(1));
    ASSERT_TRUE(converted.tooLong);
    EXPECT_EQ(converted.tooLong->row, 2);
    EXPECT_EQ(converted.tooLong->column, 2);
    EXPECT_TRUE(converted.cells.empty());
}
