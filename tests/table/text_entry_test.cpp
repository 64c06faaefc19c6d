/*
 * Checks whether typed text fits a cell's input format, and that tables travel through the
 * clipboard either as tab-separated text or as a table block that carries formats and merges.
 */
#include "common/table/input_format.h"
#include "common/table/table_clipboard.h"
#include "common/table/table_document.h"

#include <QMimeData>
#include <gtest/gtest.h>

using namespace common;

TEST(InputFormat, AcceptsWhatEachFormatHolds) {
    // Each format code is probed at its edges. Format 1 takes 0 to 255, formats 2 and 4 take the
    // 16- and 64-bit signed ranges, and format 3 takes a 32-bit value with thousands separators
    // but no letters. Empty text fits format 3.
    struct Case {
        int format;
        const char* text;
        bool fits;
    } cases[] = {
        {0, "任何文字", true},
        {1, "255", true},
        {1, "256", false},
        {1, "-1", false},
        {2, "-32768", true},
        {2, "32768", false},
        {3, "2,147,483,647", true},
        {3, "2147483648", false},
        {3, "12a", false},
        {4, "-9223372036854775808", true},
        {4, "9223372036854775808", false},
        {5, "3.5e2", true},
        {5, "三", false},
        {6, " -0.125 ", true},
        {7, "真", true},
        {7, "FALSE", true},
        {7, "也许", false},
        {8, "2012年5月3日", true},
        {8, "2012-05-03 09:05:03", true},
        {8, "昨天", false},
        {3, "", true},
        {9, "anything", true},
    };
    // The streamed format code and text name any failing case.
    for (const Case& c : cases)
        EXPECT_EQ(fitsInputFormat(c.format, QString::fromUtf8(c.text)), c.fits) << c.format << " " << c.text;
}

TEST(TableClipboard, TabSeparatedTextRoundTrips) {
    TableDocument doc(2, 3);
    doc.setText(1, 1, QStringLiteral("甲"));
    doc.setText(1, 2, QStringLiteral("有\t制表"));
    doc.setText(1, 3, QStringLiteral("\"引号\""));
    doc.setText(2, 1, QStringLiteral("两\r\n行"));
    // Fields holding a tab, a quote or a line break are wrapped in quotes, with inner quotes
    // doubled. Every row, the last included, ends in CRLF, and empty cells leave empty fields.
    const QString text = tabSeparatedText(doc, doc.all());
    EXPECT_EQ(text, QStringLiteral("甲\t\"有\t制表\"\t\"\"\"引号\"\"\"\r\n\"两\r\n行\"\t\t\r\n"));
    EXPECT_EQ(
        parseTabSeparated(text),
        (QList<QStringList>{{QStringLiteral("甲"), QStringLiteral("有\t制表"), QStringLiteral("\"引号\"")},
                            {QStringLiteral("两\r\n行"), QString(), QString()}}));
    // Parsing also accepts a bare LF as a row end, keeps a last row that has none, and lets rows
    // differ in length.
    EXPECT_EQ(parseTabSeparated(QStringLiteral("a\tb\nc")), (QList<QStringList>{{"a", "b"}, {"c"}}));
    EXPECT_TRUE(parseTabSeparated(QString()).isEmpty());
}

TEST(TableClipboard, PastesOurOwnFormatWithFormatsAndFallsBackToText) {
    TableDocument source(2, 2);
    source.setText(1, 1, QStringLiteral("源"));
    source.setAlignment(cellAt(1, 1), 9);
    source.merge(CellRange{2, 1, 1, 2});
    std::unique_ptr<QMimeData> data(tableMimeData(source, source.all()));
    TableDocument target(3, 3);
    // The block lands with its top-left at 2,2, bringing its text, alignment 9 and its merge,
    // which moves from 2,1 to 3,2.
    EXPECT_TRUE(pasteMimeData(target, *data, 2, 2, false));
    EXPECT_EQ(target.text(2, 2), QStringLiteral("源"));
    EXPECT_EQ(target.format(2, 2).alignment, 9);
    EXPECT_EQ(target.mergedRange(3, 3), (CellRange{3, 2, 1, 2}));

    // A damaged block of our own format is passed over for the text.
    data->setData(kTableBlockMimeType, "damaged");
    TableDocument plain(3, 3);
    EXPECT_TRUE(pasteMimeData(plain, *data, 1, 1, false));
    EXPECT_EQ(plain.text(1, 1), QStringLiteral("源"));
    EXPECT_EQ(plain.format(1, 1).alignment, CellFormat{}.alignment);
    QMimeData empty;
    // Mime data with neither a table block nor text pastes nothing and returns false.
    EXPECT_FALSE(pasteMimeData(plain, empty, 1, 1, false));
}
