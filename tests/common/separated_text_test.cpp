/*
 * Checks CSV reading and writing. parseSeparated splits text into records, handling quoted fields,
 * doubled quotes, CR LF or bare LF ends and empty fields. separatedText quotes only the fields
 * that need it. The export encoders add a UTF-8 byte order mark or write GBK, and
 * decodeUnknownText tells the two apart.
 */
#include "common/text/gbk.h"
#include "common/text/separated_text.h"

#include <gtest/gtest.h>

using namespace common;

TEST(SeparatedText, ReadsQuotesCommasLineBreaksAndEmptyFields) {
    struct Case {
        const char* text;
        QList<QStringList> records;
    };
    // A line break inside quotes becomes CR LF in the field. A quoted empty field followed by a
    // blank line gives two one-field records, so a blank line counts as a record holding one empty
    // field.
    const Case cases[] = {
        {"", {}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"\"two\nlines\",z\r\n", {{"two\r\nlines", "z"}}},
        {",,\n", {{"", "", ""}}},
        {"\"\"\n\n", {{""}, {""}}},
        {"ab\"c,\"open",
         {{"ab\"c", "open"}}}, // a quote inside a field is text; an open quote runs to the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSeparated(QString::fromUtf8(c.text), kCsvSeparator), c.records) << c.text;
}

TEST(SeparatedText, WritesWhatItReadsBack) {
    const QList<QStringList> records{{QStringLiteral("收文,编号"), QStringLiteral("他说\"好\"")},
                                     {QStringLiteral("第一行\r\n第二行"), QString()},
                                     {QStringLiteral(" 前后空格 "), QStringLiteral("普通")}};
    // Fields with a separator, quote, line break or edge spaces are quoted, while 普通 and the empty
    // field stay bare. Every record ends with CR LF.
    const QString text = separatedText(records, kCsvSeparator);
    EXPECT_EQ(text,
              QStringLiteral(
                  "\"收文,编号\",\"他说\"\"好\"\"\"\r\n\"第一行\r\n第二行\",\r\n\" 前后空格 \",普通\r\n"));
    EXPECT_EQ(parseSeparated(text, kCsvSeparator), records);
}

TEST(SeparatedText, EncodingsAreRecognisedAndExportedFaithfully) {
    const QString text = QStringLiteral("名称,数量\r\n甲,1\r\n");
    const QByteArray utf8 = *encodeForExport(text, TextEncoding::Utf8);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    const QByteArray gbk = *encodeForExport(text, TextEncoding::Gbk);
    EXPECT_EQ(gbk, toGbk(text));
    // UTF-8 without the mark is recognised as well as marked UTF-8 and GBK.
    for (const QByteArray& bytes : {utf8, text.toUtf8(), gbk})
        EXPECT_EQ(decodeUnknownText(bytes).text, text);
    EXPECT_EQ(decodeUnknownText(gbk).encoding, TextEncoding::Gbk);
    EXPECT_EQ(decodeUnknownText(utf8).encoding, TextEncoding::Utf8);
    // What GBK cannot hold is refused, not silently dropped.
    EXPECT_FALSE(encodeForExport(QStringLiteral("a\U0001F600"), TextEncoding::Gbk).has_value());
}
