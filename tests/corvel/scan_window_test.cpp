// Scanning through the real window on SANE's virtual scanner: sources, the settings written to the
// device, pages saved as numbered BMP files, cancelling, device errors, the preview and attaching.
#include "scan_fixture.h"

#include "corvel/scan/options_dialog.h"
#include "corvel/scan/preview_window.h"
#include "corvel/scan/scan_files.h"
#include "corvel/scan/scan_progress.h"
#include "corvel/scan/source_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QScrollBar>
#include <QtEndian>
#include <sane/sane.h>

using namespace corvel;
using namespace corvel_testing;

namespace {

// These fields are read from the standard BMP info header.
struct BmpHeader {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int xPelsPerMeter = 0;
    int yPelsPerMeter = 0;
};

BmpHeader readBmpHeader(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray b = file.read(54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    if (b.size() < 54)
        return {};
    auto at = [&b](int offset) { return qFromLittleEndian<qint32>(b.constData() + offset); };
    // The offsets are those of a 54-byte BMP header: width at 18, height at 22, bit count at 28,
    // and pixels per metre at 38 and 42. The height is made positive because a top-down bitmap
    // stores it negative. A header shorter than 54 bytes gives all zeros.
    return {at(18), std::abs(at(22)), qFromLittleEndian<quint16>(b.constData() + 28), at(38), at(42)};
}

void setText(const ScanSetup& t, const char* name, const QString& text) {
    t.find<QLineEdit>(name)->setText(text);
}

// Small, slow reads of the virtual scanner.
const QByteArray kSlowReads =
    "read-limit true\nread-limit-size 64\nread-delay true\nread-delay-duration 100000\n";

// 254 dpi (10 dots a millimetre) over 10 mm by 20 mm, from 5 mm and 3 mm: 100 × 200 pixels.
void setTenByTwentyMillimetres(const ScanSetup& t, int pixelType, int dpi = 254) {
    // The pixel type is the combo index: 0 black-and-white, 1 grey, 2 and 3 colour. Both
    // resolution boxes get the same value.
    t.find<QComboBox>("像素类型组合框")->setCurrentIndex(pixelType);
    setText(t, "分辨率编辑框", QString::number(dpi));
    setText(t, "分辨率编辑框2", QString::number(dpi));
    setText(t, "顶边编辑框", QStringLiteral("3"));
    setText(t, "底边编辑框", QStringLiteral("23"));
    setText(t, "左边编辑框", QStringLiteral("5"));
    setText(t, "右边编辑框", QStringLiteral("15"));
}

} // namespace

// The window opens on the two test devices without a prompt, and the pixel type stays unselected
// until 获取默认值按钮 reads the device. That reading gives the SaneConfig defaults: grey (index 1), 50
// dpi, top 0, bottom 100, left 0 and right 80 mm.
TEST(ScanWindow, ListsTheSourcesAndFetchesTheDevicesValues) {
    ScanSetup t;
    t.openWindow();
    EXPECT_TRUE(t.prompter.calls().empty());
    auto* sources = t.find<QComboBox>("来源列表");
    ASSERT_EQ(sources->count(), 2);
    EXPECT_TRUE(sources->itemText(0).contains(QStringLiteral("(test:0)")));
    EXPECT_TRUE(sources->itemText(1).contains(QStringLiteral("(test:1)")));
    EXPECT_EQ(t.find<QComboBox>("像素类型组合框")->currentIndex(), -1);

    t.click("获取默认值按钮");
    EXPECT_EQ(t.find<QComboBox>("像素类型组合框")->currentIndex(), 1);
    EXPECT_EQ(t.find<QLineEdit>("分辨率编辑框")->text(), QStringLiteral("50"));
    EXPECT_EQ(t.find<QLineEdit>("分辨率编辑框2")->text(), QStringLiteral("50"));
    EXPECT_EQ(t.find<QLineEdit>("顶边编辑框")->text(), QStringLiteral("0"));
    EXPECT_EQ(t.find<QLineEdit>("底边编辑框")->text(), QStringLiteral("100"));
    EXPECT_EQ(t.find<QLineEdit>("左边编辑框")->text(), QStringLiteral("0"));
    EXPECT_EQ(t.find<QLineEdit>("右边编辑框")->text(), QStringLiteral("80"));

    // Values written by a scan are what the device reports next time.
    setTenByTwentyMillimetres(t, 2);
    t.scanWith("获取图象按钮");
    for (const char* name : {"分辨率编辑框", "底边编辑框", "右边编辑框"})
        setText(t, name, QString());
    t.find<QComboBox>("像素类型组合框")->setCurrentIndex(0);
    t.click("获取默认值按钮");
    EXPECT_EQ(t.find<QComboBox>("像素类型组合框")->currentIndex(), 2);
    EXPECT_EQ(t.find<QLineEdit>("分辨率编辑框")->text(), QStringLiteral("254"));
    EXPECT_EQ(t.find<QLineEdit>("底边编辑框")->text(), QStringLiteral("23"));
    EXPECT_EQ(t.find<QLineEdit>("右边编辑框")->text(), QStringLiteral("15"));
    EXPECT_TRUE(t.prompter.calls().empty());
}

TEST(ScanWindow, EachPixelTypeGivesABmpOfItsSizeDepthAndResolution) {
    struct Case {
        int pixelType;
        QImage::Format format;
        int bitCount;
    };
    const Case cases[] = {{0, QImage::Format_Mono, 1},
                          {1, QImage::Format_Grayscale8, 8},
                          {2, QImage::Format_RGB888, 24},
                          {3, QImage::Format_RGB888, 24}};
    ScanSetup t;
    t.openWindow();
    int n = 0;
    // The scan folder starts empty, so the n-th scan is saved as n.bmp. Types 2 and 3 both give
    // 24-bit RGB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelType);
        setTenByTwentyMillimetres(t, c.pixelType);
        t.scanWith("获取图象按钮");
        ++n;
        const QString path = QDir(t.scans()).filePath(QString::number(n) + QStringLiteral(".bmp"));
        const BmpHeader h = readBmpHeader(path);
        EXPECT_EQ(h.width, 100);
        EXPECT_EQ(h.height, 200);
        EXPECT_EQ(h.bitCount, c.bitCount);
        // 254 dpi is 10 dots a millimetre, which is 10000 pixels a metre.
        EXPECT_EQ(h.xPelsPerMeter, 10000);
        EXPECT_EQ(h.yPelsPerMeter, 10000);
        EXPECT_EQ(t.window->lastImage().image.format(), c.format);
        EXPECT_EQ(t.window->lastImage().image.size(), QSize(100, 200));
        EXPECT_EQ(QImage(path).size(), QSize(100, 200));
    }
    EXPECT_EQ(bmpNames(t.scans()).size(), 4);
    EXPECT_TRUE(t.prompter.calls().empty());
}

TEST(ScanWindow, ThreePassColourIsJoinedIntoOnePicture) {
    // three-pass makes the test backend send red, green and blue as separate frames, which must
    // come out as one 24-bit picture already in RGB888.
    ScanSetup t("three-pass true\n");
    t.openWindow();
    setTenByTwentyMillimetres(t, 2);
    t.scanWith("获取图象按钮");
    const QImage image(QDir(t.scans()).filePath(QStringLiteral("1.bmp")));
    EXPECT_EQ(image.size(), QSize(100, 200));
    EXPECT_EQ(readBmpHeader(QDir(t.scans()).filePath(QStringLiteral("1.bmp"))).bitCount, 24);
    EXPECT_EQ(t.window->lastImage().image,
              t.window->lastImage().image.convertToFormat(QImage::Format_RGB888));
    EXPECT_TRUE(t.prompter.calls().empty());
}

TEST(ScanWindow, TheNextScanFollowsTheLargestLeadingNumber) {
    ScanSetup t;
    // The largest leading number among the existing files is 7, so the scan is saved as 8.bmp.
    // 扫描.bmp counts as 0, and notes.txt is not a BMP.
    for (const char* name : {"1.bmp", "2.bmp", "7.bmp", "notes.txt", "扫描.bmp"}) {
        QFile file(QDir(t.scans()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    t.openWindow();
    t.scanWith("获取图象按钮");
    EXPECT_TRUE(QFileInfo::exists(QDir(t.scans()).filePath(QStringLiteral("8.bmp"))));
    EXPECT_EQ(bmpNames(t.scans()).size(), 5);
}

TEST(ScanWindow, ADocumentFeederGivesOneFilePerPageUntilItIsEmpty) {
    ScanSetup t;
    t.openWindow();
    // The options window built from the device's descriptors switches to the feeder.
    t.modal = [](QDialog& dialog) {
        auto* source = dialog.findChild<QComboBox*>(QStringLiteral("source"));
        EXPECT_NE(source, nullptr);
        if (!source)
            return int(QDialog::Rejected);
        source->setCurrentIndex(source->findData(QStringLiteral("Automatic Document Feeder")));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("扫描按钮")), Qt::LeftButton);
        return dialog.result();
    };
    t.scanWith("界面获取");
    QStringList expected;
    for (int n = 1; n <= 10; ++n)
        expected << QString::number(n) + QStringLiteral(".bmp");
    QStringList names = bmpNames(t.scans());
    // bmpNames sorts by name, which would put 10.bmp before 2.bmp, so the names are re-sorted by
    // leading number.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return leadingNumber(a) < leadingNumber(b); });
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(t.prompter.calls().empty());
}

TEST(ScanWindow, OptionsWindowCancelledScansNothing) {
    ScanSetup t;
    t.openWindow();
    t.modal = [](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("扫描设置"));
        auto* resolution = dialog.findChild<QWidget*>(QStringLiteral("resolution"));
        EXPECT_NE(resolution, nullptr);
        return int(QDialog::Rejected);
    };
    // Rejecting the options window starts no scan and writes no file.
    t.click("界面获取");
    EXPECT_FALSE(t.scanning());
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
}

TEST(ScanWindow, CancelMidScanLeavesNoFile) {
    // Slow reads: the scan runs long enough to be cancelled in the middle.
    ScanSetup t(kSlowReads);
    t.openWindow();
    setTenByTwentyMillimetres(t, 1);
    t.click("获取图象按钮");
    ASSERT_TRUE(t.scanning());
    QPointer<ScanProgressDialog> progress =
        t.window->findChild<ScanProgressDialog*>(QStringLiteral("扫描进度"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("正在扫描"));
    auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("进度条"));
    ASSERT_TRUE(waitUntil([bar] { return bar->value() > 0; }));
    // 20 mm at 10 dots a millimetre gives 200 lines, and the label repeats the bar's value as
    // lines read.
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("进度说明"))->text(),
              QStringLiteral("正在扫描第 1 页：已读 %1 / 200 行").arg(bar->value()));
    QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("取消按钮")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&t] { return !t.scanning(); }, 10000));
    // A cancelled scan saves no file and keeps no last image.
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
    EXPECT_TRUE(t.window->lastImage().image.isNull());
    EXPECT_TRUE(t.prompter.calls().empty());
    // The progress window is deleted once the scan has ended.
    EXPECT_TRUE(waitUntil([&progress] { return progress.isNull(); }));
}

TEST(ScanWindow, ClosingTheWindowMidScanStopsTheScan) {
    ScanSetup t(kSlowReads);
    t.openWindow();
    t.click("获取图象按钮");
    ASSERT_TRUE(t.scanning());
    // Destroying the window while the scan runs must stop the scan, and it leaves no file.
    t.window.reset();
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
}

TEST(ScanWindow, ADeviceErrorShowsTheDevicesOwnTextAndSavesNothing) {
    // Every read fails with an I/O error. The message shows SANE's own text for that status after
    // a fixed prefix, and the acquire button is enabled again.
    ScanSetup t("read-status-code \"SANE_STATUS_IO_ERROR\"\n");
    t.openWindow();
    t.scanWith("获取图象按钮");
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    const testing_support::PromptCall& m = t.prompter.messages()[0];
    EXPECT_EQ(
        m.text,
        QStringLiteral("扫描未能完成：%1").arg(QString::fromUtf8(sane_strstatus(SANE_STATUS_IO_ERROR))));
    EXPECT_EQ(m.title, common::kDefaultTitle);
    EXPECT_EQ(m.icon, common::MessageIcon::Warning);
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
    EXPECT_TRUE(t.find<QPushButton>("获取图象按钮")->isEnabled());
}

TEST(ScanWindow, WithoutDevicesTheWindowSaysSoAndEveryButtonActsOnNoSource) {
    // An empty dll.conf loads no backend, so there are no devices. Opening the window raises one
    // message, and each of the four buttons then raises its own message without starting a scan.
    ScanSetup t({}, false);
    t.openWindow();
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_EQ(t.prompter.messages()[0].text,
              QStringLiteral("没有找到扫描仪或其他图像来源。请检查设备是否已连接、已打开电源。"));
    EXPECT_EQ(t.prompter.messages()[0].title, common::kDefaultTitle);
    EXPECT_EQ(t.find<QComboBox>("来源列表")->count(), 0);
    t.prompter.clear();
    for (const char* button : {"获取默认值按钮", "获取图象按钮", "界面获取", "选择来源"}) {
        t.click(button);
        EXPECT_FALSE(t.scanning());
    }
    ASSERT_EQ(t.prompter.messages().size(), 4u);
    for (const testing_support::PromptCall& m : t.prompter.messages())
        EXPECT_EQ(m.text, QStringLiteral("没有可用的图像来源。请连接扫描仪或数码设备后重新打开本窗口。"));
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
    // Nothing to preview and nothing to attach.
    QTest::mouseClick(t.find<QWidget>("缩略图画板"), Qt::LeftButton);
    t.click("按钮1");
    EXPECT_TRUE(t.window->attachedEntries().isEmpty());
}

TEST(ScanWindow, TheSourceWindowMakesItsChoiceCurrent) {
    ScanSetup t;
    t.openWindow();
    // The source list starts on the current source, row 0. Choosing row 1 changes both the
    // window's combo and the device's current source, while rejecting leaves them unchanged.
    t.modal = [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("来源清单"));
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("选择按钮")), Qt::LeftButton);
        return dialog.result();
    };
    t.click("选择来源");
    EXPECT_EQ(t.find<QComboBox>("来源列表")->currentIndex(), 1);
    EXPECT_EQ(t.device.currentSource(), 1);
    t.modal = [](QDialog&) { return int(QDialog::Rejected); };
    t.click("选择来源");
    EXPECT_EQ(t.find<QComboBox>("来源列表")->currentIndex(), 1);
}

TEST(ScanWindow, TheThumbnailOpensThePreviewOfTheLastScan) {
    ScanSetup t;
    t.openWindow();
    bool opened = false;
    t.modal = [&opened](QDialog& dialog) {
        opened = true;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("预览"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("预览"));
        dialog.show();
        EXPECT_EQ(dialog.size(), QSize(380, 250));
        auto* picture = dialog.findChild<QLabel*>(QStringLiteral("图片框"));
        auto* canvas = dialog.findChild<QWidget*>(QStringLiteral("画板"));
        auto* horizontal = dialog.findChild<QScrollBar*>(QStringLiteral("横向滚动条"));
        auto* vertical = dialog.findChild<QScrollBar*>(QStringLiteral("纵向滚动条"));
        // 4 × 254 dpi is 40 dots a millimetre, so 10 × 20 mm gives a 400 × 800 picture. It is
        // shown unscaled in the 380 × 250 preview.
        EXPECT_EQ(picture->size(), QSize(400, 800));
        EXPECT_EQ(canvas->width() + vertical->width(), 380);
        EXPECT_EQ(canvas->height() + horizontal->height(), 250);
        // Each scroll range is the picture's size less the visible canvas. Scrolling moves the
        // picture by minus the bar values.
        EXPECT_EQ(horizontal->maximum(), 400 - canvas->width());
        EXPECT_EQ(vertical->maximum(), 800 - canvas->height());
        horizontal->setValue(30);
        vertical->setValue(70);
        EXPECT_EQ(picture->pos(), QPoint(-30, -70));
        QTest::keyClick(&dialog, Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_PageDown);
        // The Right key steps the horizontal bar by 1 (30 to 31), and PageDown steps the vertical
        // bar by its page step.
        EXPECT_EQ(picture->pos(), QPoint(-31, -70 - vertical->pageStep()));
        dialog.resize(600, 900);
        // At 900 high the canvas is taller than the 800-pixel picture, so the vertical range is 0
        // and the picture sits at the top.
        EXPECT_EQ(vertical->maximum(), 0);
        EXPECT_EQ(picture->y(), 0);
        return int(QDialog::Accepted);
    };
    // Nothing scanned yet: nothing to show.
    QTest::mouseClick(t.find<QWidget>("缩略图画板"), Qt::LeftButton);
    EXPECT_FALSE(opened);
    setTenByTwentyMillimetres(t, 1, 4 * 254);
    t.scanWith("获取图象按钮");
    QTest::mouseClick(t.find<QWidget>("缩略图画板"), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// The two leftover files and the new scan (3.bmp) are all moved, each renamed as the number
// followed by its leading number: CY20260005 with 1 gives CY202600051.bmp. The contents are kept
// as they were.
TEST(ScanWindow, ConfirmMovesEveryScanToTheDocumentsFolderUnderItsNumber) {
    ScanSetup t;
    // Left by an earlier visit of the window.
    for (const char* name : {"1.bmp", "2.bmp"}) {
        QFile file(QDir(t.scans()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    t.openWindow(QStringLiteral("CY20260005"));
    t.scanWith("获取图象按钮");
    t.click("按钮1");
    EXPECT_EQ(t.window->result(), QDialog::Accepted);
    EXPECT_EQ(t.window->attachedEntries(),
              (QStringList{QStringLiteral("CY202600051.bmp"), QStringLiteral("CY202600052.bmp"),
                           QStringLiteral("CY202600053.bmp")}));
    EXPECT_TRUE(bmpNames(t.scans()).isEmpty());
    EXPECT_EQ(bmpNames(t.edocs()), t.window->attachedEntries());
    QFile first(QDir(t.edocs()).filePath(QStringLiteral("CY202600051.bmp")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("1.bmp"));
    // The new scan uses the defaults: 50 dpi over 80 × 100 mm is about 157.5 × 196.9 pixels, which
    // comes out as 157 × 196.
    EXPECT_EQ(QImage(QDir(t.edocs()).filePath(QStringLiteral("CY202600053.bmp"))).size(), QSize(157, 196));
    EXPECT_TRUE(t.prompter.calls().empty());
}

TEST(ScanWindow, AFailedCopyIsReportedAndTheScanStaysWhereItWas) {
    ScanSetup t;
    t.openWindow();
    t.scanWith("获取图象按钮");
    // With the documents folder gone, the copy fails. The message names the file, nothing is
    // attached, and the scan stays in 图像文件.
    ASSERT_TRUE(QDir(t.edocs()).removeRecursively());
    t.click("按钮1");
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_TRUE(t.prompter.messages()[0].text.startsWith(QStringLiteral("以下文件未能复制到电子文档文件夹")));
    EXPECT_TRUE(t.prompter.messages()[0].text.contains(QStringLiteral("1.bmp")));
    EXPECT_TRUE(t.window->attachedEntries().isEmpty());
    EXPECT_EQ(bmpNames(t.scans()), QStringList{QStringLiteral("1.bmp")});
}

TEST(ScanWindow, ANumberThatWouldLeaveTheFolderIsRefused) {
    // Each number would place the files outside 收文电子版. With "../2026", for example, page 1 would
    // land in the program folder as 20261.bmp, which is why the program folder is checked for
    // files. Each number is refused with a message naming it, and the scan stays in 图像文件.
    for (const QString& number : {QStringLiteral("../2026"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        SCOPED_TRACE(number.toStdString());
        ScanSetup t;
        t.openWindow(number);
        t.scanWith("获取图象按钮");
        t.click("按钮1");
        ASSERT_EQ(t.prompter.messages().size(), 1u);
        EXPECT_TRUE(t.prompter.messages()[0].text.contains(number));
        EXPECT_EQ(t.prompter.messages()[0].title, QStringLiteral("温馨提示"));
        EXPECT_NE(t.window->result(), QDialog::Accepted);
        EXPECT_EQ(bmpNames(t.scans()), QStringList{QStringLiteral("1.bmp")});
        EXPECT_TRUE(QDir(t.program.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(bmpNames(t.edocs()).isEmpty());
    }
}

TEST(ScanWindow, AMissingScanFolderIsReportedAndNothingIsSaved) {
    ScanSetup t;
    // Without 图像文件 the scan still runs and keeps its last image, but saving fails with a message
    // and the folder is not made again.
    ASSERT_TRUE(QDir(t.scans()).removeRecursively());
    t.openWindow();
    t.scanWith("获取图象按钮");
    ASSERT_EQ(t.prompter.messages().size(), 1u);
    EXPECT_TRUE(t.prompter.messages()[0].text.startsWith(QStringLiteral("扫描得到的图像未能保存到文件夹")));
    EXPECT_FALSE(QFileInfo::exists(t.scans()));
    EXPECT_FALSE(t.window->lastImage().image.isNull());
}
