/*
 * Tests the tooling that makes a manual's window pictures. picturesNamed pulls img sources out of
 * HTML. PictureBook finds controls by object name and type, takes pictures into the folder beside
 * the manual after clearing old ones, and checks that every picture the manual shows was taken.
 * ModalScript answers modal dialogs by window name. Failures collect in the book, and finish()
 * turns them into 0 or 1. Further tests run the built picture program on a bad manual and check
 * that the shipped manuals' pictures exist and that the manuals read offline.
 */
#include "picture_book.h"
#include "support/qt_printers.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using manual_pictures::kPictureFolder;
using manual_pictures::ModalScript;
using manual_pictures::PictureBook;
using manual_pictures::picturesNamed;

namespace {

// A file that cannot be opened is a non-fatal failure and reads as empty text.
QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Samples every second pixel in both directions and stops at two colours, so the result is 0, 1 or
// 2. A result of 2 means the picture is not one flat colour.
int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 2; y += 2)
        for (int x = 0; x < image.width() && colours.size() < 2; x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// A window with one named button, as the picture programs find controls.
struct SmallWindow {
    QDialog dialog;
    // Parented to the dialog, which owns and deletes it.
    QPushButton* button = new QPushButton(QStringLiteral("保存"), &dialog);
    SmallWindow() {
        dialog.setObjectName(QStringLiteral("小窗口"));
        button->setObjectName(QStringLiteral("保存按钮"));
    }
};

struct ShippedManual {
    const char* folder;
    const char* manual;
};

// Lets gtest print a parameter by its manual's file name.
void PrintTo(const ShippedManual& manual, std::ostream* os) {
    *os << manual.manual;
}

class ShippedManuals : public ::testing::TestWithParam<ShippedManual> {};

} // namespace

// Tag and attribute names match in any case, with spaces allowed around =. An <image> tag and an
// img without src add nothing, and the order follows the text.
TEST(ManualPictures, ImgSourcesAreReadInOrder) {
    EXPECT_EQ(
        picturesNamed(QStringLiteral("<p><img src=\"a/登录.png\" alt=\"x\"> <IMG class=k SRC = \"b.png\">"
                                     "<image src=\"c.png\"><img alt=\"no source\"></p>")),
        (QStringList{QStringLiteral("a/登录.png"), QStringLiteral("b.png")}));
}

// find checks both object name and type. Each miss adds a failure naming the control and its
// window, or (no window) when given null.
TEST(ManualPictures, AMissingControlIsAFailureThatNamesItAndTheWindow) {
    QTemporaryDir dir;
    SmallWindow w;
    PictureBook book(dir.filePath(QStringLiteral("说明书.html")));
    EXPECT_EQ(book.find<QPushButton>(&w.dialog, QStringLiteral("保存按钮")), w.button);
    // finish returns 0 while no failure is recorded.
    EXPECT_EQ(book.finish(), 0);

    EXPECT_EQ(book.find<QPushButton>(&w.dialog, QStringLiteral("删除按钮")), nullptr);
    // The right name but the wrong kind of control is missing too.
    EXPECT_EQ(book.find<QLabel>(&w.dialog, QStringLiteral("保存按钮")), nullptr);
    EXPECT_EQ(book.find(nullptr, QStringLiteral("树型框1")), nullptr);
    EXPECT_EQ(book.failures(), (QStringList{QStringLiteral("no window or control 删除按钮 in 小窗口"),
                                            QStringLiteral("no window or control 保存按钮 in 小窗口"),
                                            QStringLiteral("no window or control 树型框1 in (no window)")}));
    // Any recorded failure makes finish return 1.
    EXPECT_EQ(book.finish(), 1);
}

// take clears pictures already in the folder beside the manual, then writes the new one under the
// given name and size.
TEST(ManualPictures, PicturesGoBesideTheManualAndStaleOnesGo) {
    QTemporaryDir dir;
    const QDir pictures(dir.filePath(kPictureFolder));
    ASSERT_TRUE(pictures.mkpath(QStringLiteral(".")));
    writeText(pictures.filePath(QStringLiteral("旧窗口.png")), QStringLiteral("old"));
    SmallWindow w;
    PictureBook book(dir.filePath(QStringLiteral("说明书.html")));
    book.take(&w.dialog, QStringLiteral("小窗口"), QSize(320, 200));

    EXPECT_FALSE(pictures.exists(QStringLiteral("旧窗口.png")));
    const QImage image(pictures.filePath(QStringLiteral("小窗口.png")));
    EXPECT_EQ(image.size(), QSize(320, 200));
    EXPECT_EQ(book.finish(), 0);
}

TEST(ManualPictures, AManualThatShowsAPictureNoWindowGaveFails) {
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("说明书.html"));
    writeText(manual,
              QStringLiteral("<img src=\"%1/小窗口.png\"><img src=\"%1/大窗口.png\"><img src=\"外面.png\">")
                  .arg(kPictureFolder));
    SmallWindow w;
    PictureBook book(manual);
    book.take(&w.dialog, QStringLiteral("小窗口"));
    // checkManual fails each img source that no take produced, including one outside the picture
    // folder.
    book.checkManual();
    EXPECT_EQ(book.failures(),
              (QStringList{
                  QStringLiteral("the manual shows %1/大窗口.png, which no window gave").arg(kPictureFolder),
                  QStringLiteral("the manual shows 外面.png, which no window gave")}));
    EXPECT_EQ(book.finish(), 1);
}

TEST(ManualPictures, ModalWindowsAreHandledByNameAndMissingOnesFail) {
    QTemporaryDir dir;
    PictureBook book(dir.filePath(QStringLiteral("说明书.html")));
    ModalScript modals(book);
    SmallWindow w;
    int handled = 0;
    // expect runs the action and, when the named window opens modally during that action, answers
    // it with the handler's result.
    modals.expect(
        QStringLiteral("小窗口"), [&] { EXPECT_EQ(modals.run(w.dialog), int(QDialog::Accepted)); },
        [&](QDialog& dialog) {
            ++handled;
            EXPECT_EQ(&dialog, &w.dialog);
            return int(QDialog::Accepted);
        });
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(book.failures().isEmpty());

    // Nothing opens during this action, and the later run falls outside any expectation. It
    // returns Rejected without calling the handler, and both failures are recorded in the order
    // they happened.
    modals.expect(
        QStringLiteral("设置窗口"), [] {}, [&](QDialog&) { return ++handled; });
    EXPECT_EQ(modals.run(w.dialog), int(QDialog::Rejected));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(book.failures(), (QStringList{QStringLiteral("window 设置窗口 did not open"),
                                            QStringLiteral("window 小窗口 opened unexpected")}));
}

// The real program stops the build when its manual names a picture of a window it does not show.
TEST(ManualPictures, ThePictureProgramFailsOnAManualItCannotPicture) {
    QTemporaryDir dir;
    const QString manual = dir.filePath(QStringLiteral("Telmiro说明书.html"));
    writeText(
        manual,
        QStringLiteral("<img src=\"%1/主窗口.png\"><img src=\"%1/不存在的窗口.png\">").arg(kPictureFolder));
    QProcess run;
    // Runs the built picture program on the distribution folder and this manual, allowing two
    // minutes.
    run.start(QStringLiteral(TELMIRO_PICTURES), {QStringLiteral(TELMIRO_DIST), manual});
    ASSERT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(run.exitCode(), 0);
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(
        errors.contains(QStringLiteral("%1/不存在的窗口.png, which no window gave").arg(kPictureFolder)))
        << errors.toStdString();
    // The window it can picture is not reported, and its picture is still written.
    EXPECT_FALSE(errors.contains(QStringLiteral("主窗口.png"))) << errors.toStdString();
    EXPECT_TRUE(QImage(dir.filePath(kPictureFolder + QStringLiteral("/主窗口.png"))).width() > 0);
}

// Every picture a shipped manual shows was made by the build and shows something.
TEST_P(ShippedManuals, EveryPictureExistsAndIsNotBlank) {
    const QDir folder(QString::fromUtf8(GetParam().folder));
    const QStringList pictures =
        picturesNamed(readText(folder.filePath(QString::fromUtf8(GetParam().manual))));
    // A shipped manual must show at least ten pictures, each inside the picture folder, at least
    // 100 by 40, and not one flat colour.
    EXPECT_GE(pictures.size(), 10);
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        EXPECT_TRUE(picture.startsWith(kPictureFolder + QLatin1Char('/')));
        const QImage image(folder.filePath(picture));
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.width(), 100);
        EXPECT_GE(image.height(), 40);
        EXPECT_EQ(colourCount(image), 2);
    }
}

// Both read and print without a network: no address outside the program folder, a print style sheet.
TEST_P(ShippedManuals, NeedNoNetworkAndPrintWithTheirOwnStyle) {
    const QDir folder(QString::fromUtf8(GetParam().folder));
    const QString html = readText(folder.filePath(QString::fromUtf8(GetParam().manual)));
    EXPECT_TRUE(html.contains(QStringLiteral("<link rel=\"stylesheet\" href=\"manual.css\">")));
    static const QRegularExpression reference(QStringLiteral(R"re((?:src|href)\s*=\s*"([^"]*)")re"));
    for (auto it = reference.globalMatch(html); it.hasNext();) {
        const QString address = it.next().captured(1);
        // A colon in any src or href would mean a scheme or a drive letter, so every reference
        // must be relative.
        EXPECT_FALSE(address.contains(QLatin1Char(':'))) << address.toStdString();
    }
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    const QString css = readText(folder.filePath(QStringLiteral("manual.css")));
    EXPECT_TRUE(css.contains(QStringLiteral("@media print")));
    EXPECT_FALSE(css.contains(QStringLiteral("://")));
    EXPECT_FALSE(css.contains(QStringLiteral("@import")));
}

// Names the two instances by index: corvel, then telmiro.
INSTANTIATE_TEST_SUITE_P(Manual, ShippedManuals,
                         ::testing::Values(ShippedManual{CORVEL_DIST, "Corvel说明书.html"},
                                           ShippedManual{TELMIRO_DIST, "Telmiro说明书.html"}),
                         [](const auto& info) { return info.index == 0 ? "corvel" : "telmiro"; });
