// The template file: written key by key in its fixed order, read back without paper and styles.
#include "envelope_fixture.h"

#include "common/ini/ini_file.h"
#include "common/text/gbk.h"
#include "telmiro/envelope/envelope_template.h"

#include <QFile>

using namespace telmiro;
using namespace envelope_testing;

namespace {

// The helper reads a file as GBK and splits it at CRLF with empty lines dropped, so tests compare
// key lines and not the raw bytes.
class EnvelopeTemplate : public EnvelopeFixture {
protected:
    QStringList lines(const QString& path) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return common::fromGbk(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// Each field writes six keys in fixed order under its own section, then [打印] holds the paper code
// and the orientation, here 1 and 1 for A3 landscape.
TEST_F(EnvelopeTemplate, SectionsAndKeysAreWrittenInTheirOrderInGbk) {
    EnvelopeLayout layout = initialLayout();
    layout.paperCode = kPaperA3;
    layout.landscape = true;
    layout[Field::Name].width = 250;
    const QString path = file(QStringLiteral("模板.ini"));
    ASSERT_TRUE(saveEnvelopeTemplate(layout, path));

    QStringList expected;
    for (int i = 0; i < kFieldCount; ++i) {
        const EnvelopeField& f = layout[fieldAt(i)];
        expected << QLatin1Char('[') + keyOf(fieldAt(i)) + QLatin1Char(']')
                 << QStringLiteral("左边=%1").arg(f.left) << QStringLiteral("顶边=%1").arg(f.top)
                 << QStringLiteral("高度=%1").arg(f.height) << QStringLiteral("宽度=%1").arg(f.width)
                 << QStringLiteral("字体=") + f.font.face << QStringLiteral("字号=%1").arg(f.font.size);
    }
    expected << QStringLiteral("[打印]") << QStringLiteral("纸张大小=1") << QStringLiteral("纸张方向=1");
    EXPECT_EQ(lines(path), expected);
    EXPECT_TRUE(lines(path).contains(QStringLiteral("宽度=250")));
    EXPECT_TRUE(lines(path).contains(QStringLiteral("字体=楷体_GB2312")));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The raw bytes must start with the GBK form of the first section and its first key, CRLF
    // included, which the line helper cannot show.
    EXPECT_TRUE(raw.readAll().startsWith(common::toGbk(QStringLiteral("[邮1]\r\n左边=44\r\n"))));
}

// A4 portrait writes paper 2 and orientation 0.
TEST_F(EnvelopeTemplate, A4PortraitWritesTwoAndZero) {
    const QString path = file(QStringLiteral("a4.ini"));
    ASSERT_TRUE(saveEnvelopeTemplate(initialLayout(), path));
    const common::IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("打印"), QStringLiteral("纸张大小")), QStringLiteral("2"));
    EXPECT_EQ(ini.read(QStringLiteral("打印"), QStringLiteral("纸张方向")), QStringLiteral("0"));
}

// Post1 is saved with new geometry and face, and SenderPostcode with top 999; loading must restore
// geometry, face and size while the target's italic, bold, red colour, text "7" and A4 portrait
// stay as they were.
TEST_F(EnvelopeTemplate, LoadingRestoresGeometryAndFacesButNotPaperStylesOrTexts) {
    EnvelopeLayout saved = initialLayout();
    saved[Field::Post1] = {10,
                           20,
                           30,
                           40,
                           {QStringLiteral("宋体"), 9, false, false, false, false},
                           Qt::black,
                           false,
                           QStringLiteral("x")};
    saved[Field::SenderPostcode].top = 999;
    saved.paperCode = kPaperA3;
    saved.landscape = true;
    const QString path = file(QStringLiteral("t.ini"));
    ASSERT_TRUE(saveEnvelopeTemplate(saved, path));

    EnvelopeLayout loaded = initialLayout();
    loaded[Field::Post1].font.italic = true;
    loaded[Field::Post1].color = Qt::red;
    loaded[Field::Post1].text = QStringLiteral("7");
    loadEnvelopeTemplate(loaded, path);
    for (int i = 0; i < kFieldCount; ++i) {
        const EnvelopeField& s = saved[fieldAt(i)];
        const EnvelopeField& l = loaded[fieldAt(i)];
        EXPECT_EQ(QRect(l.left, l.top, l.width, l.height), QRect(s.left, s.top, s.width, s.height)) << i;
        EXPECT_EQ(l.font.face, s.font.face) << i;
        EXPECT_EQ(l.font.size, s.font.size) << i;
    }
    EXPECT_TRUE(loaded[Field::Post1].font.italic);
    // The saved Post1 has bold false, yet the loaded one is still bold, so bold is not read back.
    EXPECT_TRUE(loaded[Field::Post1].font.bold);
    EXPECT_EQ(loaded[Field::Post1].color, QColor(Qt::red));
    EXPECT_EQ(loaded[Field::Post1].text, QStringLiteral("7"));
    EXPECT_EQ(loaded.paperCode, kPaperA4);
    EXPECT_FALSE(loaded.landscape);
}

// A file without the field sections yields zero geometry, empty faces and size 0 for every field.
TEST_F(EnvelopeTemplate, AFileWithoutTheSectionsEmptiesEveryField) {
    const QString path = file(QStringLiteral("other.ini"));
    ASSERT_TRUE(
        common::IniFile(path).write(QStringLiteral("别的"), QStringLiteral("键"), QStringLiteral("1")));
    EnvelopeLayout layout = initialLayout();
    loadEnvelopeTemplate(layout, path);
    for (const EnvelopeField& f : layout.fields) {
        EXPECT_EQ(QRect(f.left, f.top, f.width, f.height), QRect(0, 0, 0, 0));
        EXPECT_TRUE(f.font.face.isEmpty());
        EXPECT_EQ(f.font.size, 0);
    }
}

// Saving keeps the unrelated section and rewrites the existing [邮1] in place, so its left becomes
// 44 and the section appears only once.
TEST_F(EnvelopeTemplate, SavingOverAnExistingFileKeepsItsOtherContent) {
    const QString path = file(QStringLiteral("setup.ini"));
    ASSERT_TRUE(
        common::IniFile(path).write(QStringLiteral("别的"), QStringLiteral("键"), QStringLiteral("留下")));
    ASSERT_TRUE(
        common::IniFile(path).write(QStringLiteral("邮1"), QStringLiteral("左边"), QStringLiteral("1")));
    ASSERT_TRUE(saveEnvelopeTemplate(initialLayout(), path));
    const common::IniFile ini(path);
    EXPECT_EQ(ini.read(QStringLiteral("别的"), QStringLiteral("键")), QStringLiteral("留下"));
    EXPECT_EQ(ini.read(QStringLiteral("邮1"), QStringLiteral("左边")), QStringLiteral("44"));
    EXPECT_EQ(lines(path).count(QStringLiteral("[邮1]")), 1);
}

TEST_F(EnvelopeTemplate, AnUnwritableFileIsReported) {
    // The target folder does not exist, so the save reports false.
    EXPECT_FALSE(saveEnvelopeTemplate(initialLayout(), file(QStringLiteral("无此目录/模板.ini"))));
}

} // namespace
