// The button "扫描" of the incoming form: the scanning window over SANE's virtual scanner, and the scans
// it attaches listed among the document's electronic documents.
#include "query_fixture.h"
#include "scan_fixture.h"

#include "corvel/scan/scan_opener.h"
#include "corvel/widgets/attachment_text.h"

#include <QListWidget>

using namespace corvel;
using namespace corvel_testing;

namespace {

QStringList items(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The fixture's setup makes both folders and installs scanWindowOpener as context.scanImages,
// which is what enables 按钮扫描 on the form. Scans are attached as the registration number followed
// by a page number, so page 1 of 20260001 is 202600011.bmp.
TEST(ScanFromTheIncomingForm, ScansAreListedUnderTheRegistrationNumber) {
    SaneConfig sane;
    SaneScanDevice device;
    QueryWindow t({}, [&device](AppFixture& f) {
        ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("图像文件")));
        ASSERT_TRUE(QDir(f.dir.path()).mkpath(QStringLiteral("收文电子版")));
        f.context.scanImages = scanWindowOpener(device, f.prompter, f.context.dir, f.context.runModal);
    });
    t.tabs()->setCurrentIndex(0);
    t.click("按钮登记");
    ASSERT_EQ(t.find<QLineEdit>("编辑框流水")->text(), QStringLiteral("20260001"));
    ASSERT_TRUE(t.enabled("按钮扫描"));
    auto* list = t.find<QListWidget>("列表框收文附件");
    // kNoElectronicDocument stands as the only row while nothing is attached.
    EXPECT_EQ(items(list), QStringList{kNoElectronicDocument});

    // Two pages, then "确定并返回".
    t.f.onModal = [](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("数码设备文件扫描"));
        auto* acquire = dialog.findChild<QPushButton*>(QStringLiteral("获取图象按钮"));
        for (int page = 0; page < 2; ++page) {
            QTest::mouseClick(acquire, Qt::LeftButton);
            EXPECT_TRUE(waitUntil([acquire] { return acquire->isEnabled(); }));
        }
        // Returning dialog.result() after 按钮1 gives the accepted result that attaches the two
        // pages. They are moved out of 图像文件, so that folder is empty afterwards.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
        return dialog.result();
    };
    t.click("按钮扫描");
    EXPECT_EQ(items(list), (QStringList{QStringLiteral("202600011.bmp"), QStringLiteral("202600012.bmp")}));
    EXPECT_EQ(bmpNames(t.f.file(QStringLiteral("收文电子版"))), items(list));
    EXPECT_TRUE(bmpNames(t.f.file(QStringLiteral("图像文件"))).isEmpty());

    // Closed without "确定并返回": the scan waits in 图像文件 and the list stays as it was.
    t.f.onModal = [](QDialog& dialog) {
        auto* acquire = dialog.findChild<QPushButton*>(QStringLiteral("获取图象按钮"));
        QTest::mouseClick(acquire, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([acquire] { return acquire->isEnabled(); }));
        // A rejected visit leaves its scan as 1.bmp in 图像文件, adds nothing to the list and raises
        // no message.
        return int(QDialog::Rejected);
    };
    t.click("按钮扫描");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(bmpNames(t.f.file(QStringLiteral("图像文件"))), QStringList{QStringLiteral("1.bmp")});
    EXPECT_TRUE(t.f.prompter.messages().empty());

    // A later visit numbers its pages on from those attached: the first pages stay as they were.
    const auto bytesOf = [&t](const char* name) {
        QFile file(t.f.file(QStringLiteral("收文电子版/") + QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray firstPage = bytesOf("202600011.bmp");
    ASSERT_FALSE(firstPage.isEmpty());
    // The appended marker proves that the first attached page is not rewritten by the next visit.
    QFile marked(t.f.file(QStringLiteral("收文电子版/202600011.bmp")));
    ASSERT_TRUE(marked.open(QIODevice::Append));
    marked.write("first visit");
    marked.close();
    t.f.onModal = [](QDialog& dialog) {
        auto* acquire = dialog.findChild<QPushButton*>(QStringLiteral("获取图象按钮"));
        QTest::mouseClick(acquire, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([acquire] { return acquire->isEnabled(); }));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮1")), Qt::LeftButton);
        return dialog.result();
    };
    // This visit scans one page, but 1.bmp left by the rejected visit is still waiting. The two
    // files in 图像文件 are moved together and numbered on from the two attached pages, as pages 3 and
    // 4.
    t.click("按钮扫描");
    EXPECT_EQ(items(list), (QStringList{QStringLiteral("202600011.bmp"), QStringLiteral("202600012.bmp"),
                                        QStringLiteral("202600013.bmp"), QStringLiteral("202600014.bmp")}));
    EXPECT_EQ(bmpNames(t.f.file(QStringLiteral("收文电子版"))), items(list));
    EXPECT_EQ(bytesOf("202600011.bmp"), firstPage + "first visit");
    EXPECT_TRUE(t.f.prompter.messages().empty());
}

// The default fixture installs no scan opener, so the form's button stays disabled.
TEST(ScanFromTheIncomingForm, WithoutScanningTheButtonIsDisabled) {
    QueryWindow t;
    t.tabs()->setCurrentIndex(0);
    EXPECT_FALSE(t.enabled("按钮扫描"));
}
