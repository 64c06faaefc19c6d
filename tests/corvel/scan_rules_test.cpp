// The rules under the scanning window: pictures from device frames, pixel types and device modes, the
// settings read from and written to its boxes, and the numbering of scan files.
#include "corvel/scan/pixel_modes.h"
#include "corvel/scan/raw_frames.h"
#include "corvel/scan/scan_files.h"
#include "corvel/scan/scan_form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvel;

namespace {

// The arguments follow RawFrame's field order: channel, bits per sample, pixels per line, bytes
// per line, data. The number of lines follows from the data size divided by bytes per line.
RawFrame frame(RawFrame::Channel channel, int depth, int pixels, int bytesPerLine, const QByteArray& data) {
    return RawFrame{channel, depth, pixels, bytesPerLine, data};
}

} // namespace

TEST(ScanFrames, OneBitGreyIsBlackOnWhiteAndPaddingIsIgnored) {
    // Ten pixels in two bytes plus one byte of padding per line; a set bit is black.
    const QImage image = imageFromFrames(
        {frame(RawFrame::Channel::Gray, 1, 10, 3, QByteArray("\x80\x40\xff\x00\x00\xff", 6))});
    ASSERT_EQ(image.format(), QImage::Format_Mono);
    ASSERT_EQ(image.size(), QSize(10, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
}

TEST(ScanFrames, SixteenBitSamplesKeepTheirHighByte) {
    QByteArray data(12, '\0');
    const quint16 samples[] = {0x1234, 0xff00, 0x0080, 0xabcd, 0x0000, 0xffff};
    // The samples are copied in the host's own byte order, and the expected values are their high
    // bytes: 0x1234 gives 0x12 and 0xffff gives 0xff.
    std::memcpy(data.data(), samples, sizeof samples);
    // In grey, 3 pixels at 6 bytes a line make 2 lines of the 12 bytes, so pixel (2,1) is the
    // sixth sample, 0xffff.
    const QImage grey = imageFromFrames({frame(RawFrame::Channel::Gray, 16, 3, 6, data)});
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(grey.size(), QSize(3, 2));
    EXPECT_EQ(qGray(grey.pixel(0, 0)), 0x12);
    EXPECT_EQ(qGray(grey.pixel(2, 1)), 0xff);
    // In colour, one line of 12 bytes holds 2 pixels of three samples each. Pixel 0 takes the high
    // bytes of 0x1234, 0xff00 and 0x0080, and pixel 1 those of 0xabcd, 0x0000 and 0xffff.
    const QImage colour = imageFromFrames({frame(RawFrame::Channel::Rgb, 16, 2, 12, data)});
    ASSERT_EQ(colour.format(), QImage::Format_RGB888);
    EXPECT_EQ(colour.pixel(0, 0), qRgb(0x12, 0xff, 0x00));
    EXPECT_EQ(colour.pixel(1, 0), qRgb(0xab, 0x00, 0xff));
}

TEST(ScanFrames, SeparateColourFramesMakeOnePicture) {
    // The planes arrive blue, red, green. Each is placed by its channel tag, not by its position
    // in the list.
    const QImage image = imageFromFrames({frame(RawFrame::Channel::Blue, 8, 2, 2, "\x03\x06"),
                                          frame(RawFrame::Channel::Red, 8, 2, 2, "\x01\x04"),
                                          frame(RawFrame::Channel::Green, 8, 2, 2, "\x02\x05")});
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(1, 0), qRgb(4, 5, 6));
}

// Each case must give a null image rather than a partial one. In the last case, the blue plane's 2
// bytes make it 2 lines tall against 1 line for the others.
TEST(ScanFrames, FramesThatMakeNoPictureGiveNone) {
    const std::vector<std::vector<RawFrame>> bad = {
        {},
        {frame(RawFrame::Channel::Gray, 8, 4, 4, {})},     // nothing read
        {frame(RawFrame::Channel::Gray, 8, 4, 2, "abcd")}, // lines shorter than their pixels
        {frame(RawFrame::Channel::Gray, 4, 2, 1, "ab")},   // a depth we do not know
        {frame(RawFrame::Channel::Rgb, 8, 0, 3, "abc")},   // no pixels
        {frame(RawFrame::Channel::Red, 8, 1, 1, "a"), frame(RawFrame::Channel::Green, 8, 1, 1, "a")},
        {frame(RawFrame::Channel::Red, 8, 1, 1, "a"), frame(RawFrame::Channel::Green, 8, 1, 1, "a"),
         frame(RawFrame::Channel::Blue, 8, 1, 1, "ab")}, // planes of different heights
    };
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_TRUE(imageFromFrames(bad[i]).isNull()) << i;
}

TEST(ScanModes, PixelTypesChooseTheDevicesOwnModes) {
    struct Case {
        PixelType type;
        QStringList modes;
        QList<int> depths;
        std::optional<QString> mode;
        std::optional<int> depth;
    };
    const QStringList sane{QStringLiteral("Lineart"), QStringLiteral("Gray"), QStringLiteral("Color")};
    const QStringList test{QStringLiteral("Gray"), QStringLiteral("Color")};
    const QStringList vendor{QStringLiteral("Black & White"), QStringLiteral("True Gray"),
                             QStringLiteral("Gray"), QStringLiteral("24bit Color")};
    // The depth is chosen only when the mode alone does not settle it. Black-and-white uses
    // Lineart where the device has it. On the test backend, which has no such mode, it falls back
    // to Gray at 1 bit, and gives nothing when 1 bit is not offered. Vendor mode names are matched
    // too, and plain Gray is chosen over True Gray. Palette maps to Color without a depth. A
    // device with only Gray gives no colour mode.
    const Case cases[] = {
        {PixelType::BlackWhite, sane, {8, 16}, QStringLiteral("Lineart"), std::nullopt},
        {PixelType::BlackWhite, test, {1, 8, 16}, QStringLiteral("Gray"), 1},
        {PixelType::BlackWhite, test, {8, 16}, std::nullopt, std::nullopt},
        {PixelType::BlackWhite, vendor, {}, QStringLiteral("Black & White"), std::nullopt},
        {PixelType::Gray, test, {1, 8, 16}, QStringLiteral("Gray"), 8},
        {PixelType::Gray, vendor, {}, QStringLiteral("Gray"), std::nullopt},
        {PixelType::Rgb, test, {1, 8, 16}, QStringLiteral("Color"), 8},
        {PixelType::Rgb, vendor, {}, QStringLiteral("24bit Color"), std::nullopt},
        {PixelType::Palette, test, {1, 8, 16}, QStringLiteral("Color"), std::nullopt},
        {PixelType::Rgb, {QStringLiteral("Gray")}, {8}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes.join(u',').toStdString() + " " + std::to_string(int(c.type)));
        const std::optional<ModeChoice> choice = modeForPixelType(c.type, c.modes, c.depths);
        ASSERT_EQ(choice.has_value(), c.mode.has_value());
        if (choice) {
            EXPECT_EQ(choice->mode, *c.mode);
            EXPECT_EQ(choice->depth, c.depth);
        }
    }
}

// Gray at 1 bit reads back as black-and-white, while Gray at 16 bits stays grey. Modes outside the
// known set, including Color Lineart, give no pixel type.
TEST(ScanModes, ModesAndDepthsReadBackAsPixelTypes) {
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Lineart"), 8), PixelType::BlackWhite);
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Gray"), 1), PixelType::BlackWhite);
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Gray"), 16), PixelType::Gray);
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Color"), 8), PixelType::Rgb);
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Color Lineart"), 1), std::nullopt);
    EXPECT_EQ(pixelTypeOfMode(QStringLiteral("Infrared"), 8), std::nullopt);
}

TEST(ScanForm, BoxesBecomeSettingsAndBack) {
    // The boxes are, in order: pixel type index, resolution X, resolution Y, top, bottom, left,
    // right. Index 2 is RGB and " 300 " is trimmed to 300. Non-numbers ("abc", "x") become 0,
    // while an empty box leaves the setting unset.
    const ScanSettings s =
        settingsFromForm({2, QStringLiteral(" 300 "), QStringLiteral("abc"), QStringLiteral("1.5"),
                          QStringLiteral("297"), QString(), QStringLiteral("x")});
    EXPECT_EQ(s.pixelType, PixelType::Rgb);
    EXPECT_EQ(s.resolutionX, 300);
    EXPECT_EQ(s.resolutionY, 0); // not a number: 0
    EXPECT_EQ(s.top, 1.5);
    EXPECT_EQ(s.bottom, 297.0);
    EXPECT_EQ(s.left, std::nullopt); // empty: the device keeps its value
    EXPECT_EQ(s.right, 0.0);
    EXPECT_EQ(settingsFromForm(ScanFormTexts{}).pixelType, std::nullopt);

    ScanSettings device;
    device.pixelType = PixelType::Gray;
    device.resolutionX = 600;
    // The value is shown rounded to 215.9, and -0.0001 is shown as "0" with no minus sign. Whole
    // numbers lose their decimals, and unset values give empty boxes.
    device.top = 215.899993896484375; // a SANE fixed-point 215.9
    device.bottom = -0.0001;
    device.right = 80;
    const ScanFormTexts form = formFromSettings(device);
    EXPECT_EQ(form.pixelType, 1);
    EXPECT_EQ(form.resolutionX, QStringLiteral("600"));
    EXPECT_EQ(form.resolutionY, QString());
    EXPECT_EQ(form.top, QStringLiteral("215.9"));
    EXPECT_EQ(form.bottom, QStringLiteral("0"));
    EXPECT_EQ(form.left, QString());
    EXPECT_EQ(form.right, QStringLiteral("80"));
}

TEST(ScanFiles, NumbersFollowTheLargestLeadingNumberOfABmpFile) {
    // Only digits at the very start of a name count. A name with none, or with more digits than
    // fit a number, gives 0.
    EXPECT_EQ(leadingNumber(QStringLiteral("7.bmp")), 7);
    EXPECT_EQ(leadingNumber(QStringLiteral("12b.bmp")), 12);
    EXPECT_EQ(leadingNumber(QStringLiteral("b12.bmp")), 0);
    EXPECT_EQ(leadingNumber(QStringLiteral("99999999999999999999.bmp")), 0);

    QTemporaryDir dir;
    EXPECT_EQ(nextScanNumber(dir.path()), 1);
    EXPECT_EQ(nextScanNumber(dir.filePath(QStringLiteral("missing"))), 1);
    for (const char* name : {"1.bmp", "2.bmp", "7.bmp", "30.txt", "12扫描.BMP", "页.bmp"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The largest leading number among .bmp files is 12, from 12扫描.BMP, whose upper-case extension
    // still counts, so the next is 13. 30.txt is ignored, and 页.bmp counts as 0.
    EXPECT_EQ(nextScanNumber(dir.path()), 13);
    QStringList names;
    for (const QString& path : scanFiles(dir.path()))
        names << QFileInfo(path).fileName();
    // scanFiles orders by leading number, so 页.bmp at 0 comes first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("页.bmp"), QStringLiteral("1.bmp"), QStringLiteral("2.bmp"),
                                  QStringLiteral("7.bmp"), QStringLiteral("12扫描.BMP")}));
}

TEST(ScanFiles, ANullPageOrAMissingFolderWritesNothing) {
    QTemporaryDir dir;
    // Saving fails with an empty path when there is no picture or no folder, and neither case
    // leaves a file behind. In an empty folder the first page is saved as 1.bmp.
    EXPECT_TRUE(saveScannedImage({}, dir.path()).isEmpty());
    QImage image(4, 4, QImage::Format_Grayscale8);
    image.fill(0);
    EXPECT_TRUE(saveScannedImage({image, 300, 300}, dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(saveScannedImage({image, 300, 300}, dir.path()), dir.filePath(QStringLiteral("1.bmp")));
}
