/*
 * Checks IniFile, which reads and writes GBK-encoded ini files with CR LF line ends. The tests
 * cover missing files, in-place edits that keep every untouched line, and batch writes equal to
 * single writes. They also cover tolerant reading of damaged text and exact round trips of awkward
 * values. Values that GBK or the line format cannot carry are reported by cannotHold, and they
 * make a whole batch write fail without touching the file.
 */
#include "common/ini/ini_file.h"
#include "common/text/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {
// These helpers ignore open failures: a missing file reads as empty bytes, which the comparisons
// then catch.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
} // namespace

// Reading a missing file returns the fallback. The first write creates the file with one section
// header and one entry.
TEST(IniFile, MissingFileReadsFallbackAndWriteCreatesIt) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("peizi.ini")));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read(QStringLiteral("管理项目"), QStringLiteral("显示快捷"), QStringLiteral("x")),
              QStringLiteral("x"));
    ASSERT_TRUE(ini.write(QStringLiteral("管理项目"), QStringLiteral("显示快捷"), QStringLiteral("是")));
    EXPECT_EQ(readAll(ini.path()), toGbk(QStringLiteral("[管理项目]\r\n显示快捷=是\r\n")));
}

TEST(IniFile, WritesInPlaceAndKeepsEveryOtherLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // Section and key lookup ignore case, as net finds Net, and spaces around = and at the end of
    // the value are dropped on read. The file itself keeps them, as the expected text below shows.
    writeAll(path, toGbk(QStringLiteral("; note\r\n[Net]\r\nAddress = \\\\srv\\a.mdb \r\n\r\n[管理项目]\r\n"
                                        "单机模式=否\r\nother=1\r\n\r\n[Tail]\r\nz=9\r\n")));
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("net"), QStringLiteral("address")), QStringLiteral("\\\\srv\\a.mdb"));
    ASSERT_TRUE(ini.write(QStringLiteral("管理项目"), QStringLiteral("单机模式"), QStringLiteral("是")));
    ASSERT_TRUE(ini.write(QStringLiteral("管理项目"), QStringLiteral("预留分管1"), QStringLiteral("请阅")));
    ASSERT_TRUE(ini.write(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v")));
    // A changed key keeps its place. A new key goes after the section's last entry, before its
    // blank line. A new section is appended at the end of the file.
    EXPECT_EQ(
        fromGbk(readAll(path)),
        QStringLiteral("; note\r\n[Net]\r\nAddress = \\\\srv\\a.mdb \r\n\r\n[管理项目]\r\n单机模式=是\r\n"
                       "other=1\r\n预留分管1=请阅\r\n\r\n[Tail]\r\nz=9\r\n[New]\r\nk=v\r\n"));
}

TEST(IniFile, SeveralEntriesAtOnceWriteWhatSingleWritesWould) {
    QTemporaryDir dir;
    const QByteArray start = toGbk(QStringLiteral("[甲]\r\na=1\r\n\r\n[乙]\r\nb=2\r\n"));
    // 乙 gains a key, 丙 is new and written twice, and 甲 gets a key differing from its a only in
    // case. The batch must match four separate writes byte for byte.
    const QList<IniEntry> entries{{QStringLiteral("乙"), QStringLiteral("c"), QStringLiteral("3")},
                                  {QStringLiteral("丙"), QStringLiteral("d"), QStringLiteral("4")},
                                  {QStringLiteral("甲"), QStringLiteral("A"), QStringLiteral("5")},
                                  {QStringLiteral("丙"), QStringLiteral("e"), QStringLiteral("6")}};
    const QString one = dir.filePath(QStringLiteral("one.ini"));
    const QString many = dir.filePath(QStringLiteral("many.ini"));
    writeAll(one, start);
    writeAll(many, start);
    for (const IniEntry& e : entries)
        ASSERT_TRUE(IniFile(one).write(e.section, e.key, e.value));
    ASSERT_TRUE(IniFile(many).write(entries));
    EXPECT_EQ(readAll(many), readAll(one));
    // A path inside a missing folder cannot be written, so the batch reports failure.
    EXPECT_FALSE(IniFile(dir.filePath(QStringLiteral("无/x.ini"))).write(entries));
}

TEST(IniFile, GarbledContentAndQuotes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.ini"));
    // Invalid bytes, a line without = and an entry with an empty key do not stop the good entries
    // from being read. Surrounding double quotes are removed from the value.
    writeAll(path, QByteArray("\xff\xfe garbage\n[s]\nq=\"quoted value\"\nbroken line\n=novalue\nempty=\n"));
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("q")), QStringLiteral("quoted value"));
    // An entry present with an empty value returns the empty string, not the fallback.
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("missing"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(IniFile, ValuesComeBackExactlyAndWhatGbkCannotHoldIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.ini"));
    const IniFile ini(path);
    // Edge spaces, quotes, an unmatched quote, a full-width space, = and ; all must come back
    // unchanged. The writer therefore has to protect them, while plain values stay bare as checked
    // below.
    for (const QString& value :
         {QStringLiteral(" 前后有空格 "), QStringLiteral("\"引号\""), QStringLiteral("'单引号'"),
          QStringLiteral("\""), QStringLiteral("\"只有前引号"), QStringLiteral("\u3000全角空格"),
          QStringLiteral("a=b;c"), QString()}) {
        ASSERT_TRUE(ini.write(QStringLiteral("s"), QStringLiteral("k"), value));
        EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("k")), value) << value.toStdString();
    }
    ASSERT_TRUE(ini.write(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("平常")));
    EXPECT_TRUE(readAll(path).contains(toGbk(QStringLiteral("k=平常\r\n")))) << "plain values stay unquoted";

    // Each pair is a value and what cannotHold reports for it: characters outside the BMP, line
    // breaks, tabs, a no-break space and NUL. Each is listed once, in order of first appearance,
    // so the trailing tab is not repeated.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("拟办\U0001F600"), QStringLiteral("\U0001F600")},
        {QStringLiteral("/共享\U00020000库/swdata.mdb"), QStringLiteral("\U00020000")},
        {QStringLiteral("a\nb=c"), QStringLiteral("\n")},
        {QStringLiteral("a\tb\u00a0c\t"), QStringLiteral("\t\u00a0")},
        {QStringLiteral("NUL") + QChar(0), QString(QChar(0))},
    };
    // Every refused batch puts a valid entry first. Comparing bytes with this snapshot shows that
    // not even that entry was written.
    const QByteArray before = readAll(path);
    for (const auto& [value, characters] : refused) {
        EXPECT_EQ(IniFile::cannotHold(value), characters) << value.toStdString();
        EXPECT_FALSE(ini.write({{QStringLiteral("s"), QStringLiteral("other"), QStringLiteral("x")},
                                {QStringLiteral("s"), QStringLiteral("k"), value}}));
        EXPECT_EQ(readAll(path), before) << "nothing of the entries is written";
    }
    // Simplified and traditional Chinese, ASCII and a circled digit all fit in GBK, so nothing is
    // reported.
    EXPECT_EQ(IniFile::cannotHold(QStringLiteral("中文 ASCII 繁體 ①")), QString());
}
