/*
 * Tests the two path windows of the settings window, opened by 按钮网络 and 按钮网络1, with a fixture that
 * first writes a database address and a document folder into the Net section of NetPeizi.ini. Each
 * test sets its steps as the modal hook and presses the opening button. While the dialog is up,
 * the steps use the edit box and the buttons 按钮1 to 按钮4. After the dialog closes, the test reads
 * NetPeizi.ini from disk to see what was stored. File choices come from the scripted prompter,
 * where an empty answer acts as a cancelled choice. The tests also check the prompter's record of
 * calls and messages, the restart count and the titles of the modals shown.
 */
#include "settings_fixture.h"

#include "common/ini/ini_file.h"

#include <QLabel>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Each test builds its own fixture, so both path windows open on the two values written here
// unless a test overwrites them.
struct PathsFixture : SettingsFixture {
    PathsFixture() : SettingsFixture(3) {
        // Both keys are written so a test can check that saving one window leaves the other key as
        // it was.
        netSetting(QStringLiteral("Address"), QStringLiteral("/srv/共享/swdata.mdb"));
        netSetting(QStringLiteral("AddressFile"), QStringLiteral("/srv/共享/收文电子版"));
    }
    // Reads the file on disk each time, so it shows only what a save actually wrote.
    QString net(const QString& key) {
        return common::IniFile(file(QStringLiteral("NetPeizi.ini"))).read(QStringLiteral("Net"), key);
    }
    // Opens the window of the button and runs steps in it.
    void inWindow(const char* button, const std::function<void(QDialog&)>& steps) {
        // The lambda keeps its own copy of steps. It returns the dialog's result after the steps
        // have run, and that result is the modal's outcome.
        onModal = [steps](QDialog& dialog) {
            steps(dialog);
            return dialog.result();
        };
        // The steps run only if pressing the button opens a modal dialog. If none opens, the
        // expectations inside never run.
        press(button);
    }
    // Both path windows give their edit box the same object name, so one helper serves both.
    static QLineEdit* box(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("编辑框_地址")); }
    static void click(QDialog& d, const char* name) {
        // Object names are passed as UTF-8 literals and converted here, because the names are
        // Chinese.
        QTest::mouseClick(d.findChild<QPushButton*>(QString::fromUtf8(name)), Qt::LeftButton);
    }
};

} // namespace

TEST(CorvelPaths, TheDatabaseWindowShowsChoosesAndSavesTheAddress) {
    PathsFixture f;
    f.inWindow("按钮网络", [&f](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("配置内网数据库"));
        EXPECT_EQ(PathsFixture::box(d)->text(), QStringLiteral("/srv/共享/swdata.mdb"));
        // An empty file answer is the cancelled case, so the box must keep its text.
        f.prompter.answerFile(QString());
        PathsFixture::click(d, "按钮3");
        EXPECT_EQ(PathsFixture::box(d)->text(), QStringLiteral("/srv/共享/swdata.mdb")) << "cancelled";
        f.prompter.answerFile(QStringLiteral("/mnt/办公室/swdata.mdb"));
        PathsFixture::click(d, "按钮3");
        // The recorded title of the file prompt is empty. The message reads this as no file
        // filter.
        EXPECT_EQ(f.prompter.calls().back().title, QString()) << "no filter";
        // Choosing a file changes only the box. The ini keeps the old address until 按钮1 saves.
        EXPECT_EQ(f.net(QStringLiteral("Address")), QStringLiteral("/srv/共享/swdata.mdb"))
            << "not before 保存";
        // 按钮1 saves and 按钮2 then closes the dialog, which is why it is hidden below.
        PathsFixture::click(d, "按钮1");
        PathsFixture::click(d, "按钮2");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(f.net(QStringLiteral("Address")), QStringLiteral("/mnt/办公室/swdata.mdb"));
    // Saving the database address must leave the document folder key untouched.
    EXPECT_EQ(f.net(QStringLiteral("AddressFile")), QStringLiteral("/srv/共享/收文电子版"));
    EXPECT_TRUE(f.prompter.messages().empty());
    EXPECT_EQ(f.control.restarts, 0);
    // Only this one modal was shown, so the save opened no second window.
    EXPECT_EQ(f.modals, QStringList{QStringLiteral("配置内网数据库")});
}

// A password written into a server's address is not shown, and stays stored unless the address is edited.
TEST(CorvelPaths, AServerAddressIsShownWithoutItsPassword) {
    PathsFixture f;
    const QString stored = QStringLiteral("postgresql://clerk:秘密@db.office/registry?sslmode=require");
    f.netSetting(QStringLiteral("Address"), stored);
    f.inWindow("按钮网络", [](QDialog& d) {
        // The box shows the address with the password part removed. The user name, host, path and
        // query stay.
        EXPECT_EQ(PathsFixture::box(d)->text(),
                  QStringLiteral("postgresql://clerk@db.office/registry?sslmode=require"));
        PathsFixture::click(d, "按钮1");
        PathsFixture::click(d, "按钮2");
    });
    // Saving an unedited box writes back the stored address, not the shortened text shown in the
    // box.
    EXPECT_EQ(f.net(QStringLiteral("Address")), stored);
    f.inWindow("按钮网络", [](QDialog& d) {
        PathsFixture::box(d)->setText(QStringLiteral("postgresql://clerk@db2.office/registry"));
        PathsFixture::click(d, "按钮1");
        PathsFixture::click(d, "按钮2");
    });
    EXPECT_EQ(f.net(QStringLiteral("Address")), QStringLiteral("postgresql://clerk@db2.office/registry"));
}

TEST(CorvelPaths, TheDocumentFolderWindowStartsEmptyAndACancelledChoiceStoresEmpty) {
    PathsFixture f;
    f.inWindow("按钮网络1", [&f](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("配置电子文档路径"));
        // AddressFile was written with a folder by the fixture, yet this box opens empty.
        EXPECT_TRUE(PathsFixture::box(d)->text().isEmpty());
        f.prompter.answerFile(QStringLiteral("/srv/新收文"));
        PathsFixture::click(d, "按钮3");
        // This window asks the prompter for a folder, with 浏览文件夹 as the prompt text. The database
        // window asks for a file instead.
        EXPECT_EQ(f.prompter.calls().back().kind, QStringLiteral("folder"));
        EXPECT_EQ(f.prompter.calls().back().text, QStringLiteral("浏览文件夹"));
        EXPECT_EQ(PathsFixture::box(d)->text(), QStringLiteral("/srv/新收文"));
        // Unlike the database window, a cancelled choice here empties the box.
        f.prompter.answerFile(QString());
        PathsFixture::click(d, "按钮3");
        EXPECT_TRUE(PathsFixture::box(d)->text().isEmpty());
        PathsFixture::click(d, "按钮1");
    });
    // The empty box is stored as an empty value and replaces the folder written by the fixture.
    // Address is not touched.
    EXPECT_TRUE(f.net(QStringLiteral("AddressFile")).isEmpty());
    EXPECT_EQ(f.net(QStringLiteral("Address")), QStringLiteral("/srv/共享/swdata.mdb"));
}

TEST(CorvelPaths, RestartingSavesNothingAndClosesTheWindows) {
    PathsFixture f;
    // The main window is shown first, so the test can see that the restart hides it.
    f.window->show();
    f.inWindow("按钮网络", [](QDialog& d) {
        PathsFixture::box(d)->setText(QStringLiteral("/未保存.mdb"));
        // 按钮4 restarts without saving. The typed path must not reach the ini, and the control
        // records one restart.
        PathsFixture::click(d, "按钮4");
    });
    EXPECT_EQ(f.control.restarts, 1);
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_EQ(f.net(QStringLiteral("Address")), QStringLiteral("/srv/共享/swdata.mdb"));
}

TEST(CorvelPaths, AnUnwritableConfigurationSaysSo) {
    PathsFixture f;
    QFile ini(f.file(QStringLiteral("NetPeizi.ini")));
    // A directory with the ini's name takes the file's place, so writing NetPeizi.ini fails
    // without any change to permissions.
    ASSERT_TRUE(ini.remove());
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("NetPeizi.ini")));
    // 按钮1 starts the save, and the failed write must show as a message that names the file.
    f.inWindow("按钮网络1", [](QDialog& d) { PathsFixture::click(d, "按钮1"); });
    EXPECT_EQ(f.lastMessage(), QStringLiteral("配置文件NetPeizi.ini无法写入，设置没有保存，请检查！"));
}

TEST(CorvelPaths, APathGbkCannotHoldIsRefusedAndTheStoredOneKept) {
    // Each path window runs on its own fresh fixture, so a refusal in one cannot hide a change
    // made by the other.
    for (const char* button : {"按钮网络", "按钮网络1"}) {
        PathsFixture f;
        // Both keys are joined into one string, so a single comparison shows that neither changed.
        const QString before = f.net(QStringLiteral("Address")) + f.net(QStringLiteral("AddressFile"));
        f.inWindow(button, [](QDialog& d) {
            // U+20000 is a character this test expects GBK cannot hold, so the save must refuse it
            // before writing.
            PathsFixture::box(d)->setText(QStringLiteral("/srv/共享\U00020000库/swdata.mdb"));
            PathsFixture::click(d, "按钮1");
        });
        // The message names the field by the label that belongs to the window that was opened.
        const QString label = QString::fromUtf8(button) == QStringLiteral("按钮网络")
                                  ? QStringLiteral("数据库路径及名称")
                                  : QStringLiteral("电子文档路径及名称");
        // The message quotes the refused character itself.
        EXPECT_EQ(f.lastMessage(),
                  label + QStringLiteral("中的字符“\U00020000”不能保存到配置文件（配置文件使用GBK编码，"
                                         "不能保存这些字符），没有保存。请修改后再保存。"));
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Warning);
        EXPECT_EQ(f.net(QStringLiteral("Address")) + f.net(QStringLiteral("AddressFile")), before) << button;
    }
}
