#include "common/ini/ini_file.h"
#include "common/text/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {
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
    writeAll(path, toGbk(QStringLiteral("; note\r\n[Net]\r\nAddress = \\\\srv\\a.mdb \r\n\r\n[管理项目]\r\n"
                                        "单机模式=否\r\nother=1\r\n\r\n[Tail]\r\nz=9\r\n")));
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("net"), QStringLiteral("address")), QStringLiteral("\\\\srv\\a.mdb"));
    ASSERT_TRUE(ini.write(QStringLiteral("管理项目"), QStringLiteral("单机模式"), QStringLiteral("是")));
    ASSERT_TRUE(ini.write(QStringLiteral("管理项目"), QStringLiteral("预留分管1"), QStringLiteral("请阅")));
    ASSERT_TRUE(ini.write(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(
        fromGbk(readAll(path)),
        QStringLiteral("; note\r\n[Net]\r\nAddress = \\\\srv\\a.mdb \r\n\r\n[管理项目]\r\n单机模式=是\r\n"
                       "other=1\r\n预留分管1=请阅\r\n\r\n[Tail]\r\nz=9\r\n[New]\r\nk=v\r\n"));
}

TEST(IniFile, SeveralEntriesAtOnceWriteWhatSingleWritesWould) {
    QTemporaryDir dir;
    const QByteArray start = toGbk(QStringLiteral("[甲]\r\na=1\r\n\r\n[乙]\r\nb=2\r\n"));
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
    EXPECT_FALSE(IniFile(dir.filePath(QStringLiteral("无/x.ini"))).write(entries));
}

TEST(IniFile, GarbledContentAndQuotes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.ini"));
    writeAll(path, QByteArray("\xff\xfe garbage\n[s]\nq=\"quoted value\"\nbroken line\n=novalue\nempty=\n"));
    IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("q")), QStringLiteral("quoted value"));
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("missing"), QStringLiteral("d")),
              QStringLiteral("d"));
}
