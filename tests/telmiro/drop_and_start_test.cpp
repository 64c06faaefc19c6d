/*
 * Exercises dropping files on the grid, starting the window with arguments, registering the .zdb
 * file type, storing display options when the window is destroyed, and the about and feature-note
 * boxes, all against the real main window built by EditorFixture. Drops delivers a drag-enter and
 * then a drop of local-file URLs to the grid viewport. The first dropped file is the only one that
 * may open in this window, after the save question. Each further file becomes a startProgram call
 * on the shell fake, carrying the program path. The scripted prompter must be used up by TearDown,
 * so every test scripts exactly the answers its prompts consume.
 */
#include "editor_fixture.h"
#include "support/log_capture.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace telmiro_testing;

namespace {
// Returns the whole file, or an empty array when it cannot be opened, so a missing registration
// file makes the contains checks fail instead of stopping the test.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class Drops : public EditorFixture {
protected:
    // Drags the paths onto the viewport at (50, 50). The enter event must be accepted or the drop
    // would not be taken. The mime data is deleted only after both events, which sendEvent
    // delivers synchronously, have been handled.
    void drop(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        QWidget* target = grid().viewport();
        const QPointF at(50, 50);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropEvent);
        delete data;
    }
};

// Three files with an unsaved edit: answering No to the yes/no/cancel question discards the edit,
// the first .grd opens here with a clean title, and the second .grd and the .txt each start a copy
// in drop order. The space in the third name stays inside one argument.
TEST_F(Drops, TheFirstFileOpensHereAndEveryFurtherOneStartsANewCopy) {
    const QString first = writeTable(QStringLiteral("一.grd"), QStringLiteral("第一"));
    const QString second = writeTable(QStringLiteral("二.grd"), QStringLiteral("第二"));
    const QString third = file(QStringLiteral("三 有空格.txt"));
    edit(1, 1, QStringLiteral("未存"));
    // Scripts the reply to the save question that the edit at (1, 1) causes.
    prompter.answerNo();
    drop({first, second, third});

    EXPECT_EQ(prompter.calls().at(0).kind, QStringLiteral("yesnocancel"));
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("第一"));
    EXPECT_EQ(window->state().currentFile, first);
    EXPECT_FALSE(window->state().modified);
    EXPECT_EQ(title(), titled(first));
    // Opening a file leaves 恢复 disabled, so the discarded edit cannot be brought back.
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
    // The program handed to startProgram is the file telmiro in the program folder, which the
    // fixture sets to the temporary directory.
    const QString program = file(QStringLiteral("telmiro"));
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].kind, QStringLiteral("startProgram"));
    EXPECT_EQ(shell.calls[0].args, (QStringList{program, second}));
    EXPECT_EQ(shell.calls[1].args, (QStringList{program, third}));
}

// The capitalised first file is not a table kind, so nothing opens here and nothing is asked. The
// second file still starts a copy, even though it is a .grd, because it is not the first.
TEST_F(Drops, ACapitalisedExtensionIsIgnoredButFurtherFilesStillStart) {
    const QString upper = writeTable(QStringLiteral("大.GRD"), QStringLiteral("大写"));
    const QString other = writeTable(QStringLiteral("other.grd"), QStringLiteral("别的"));
    edit(1, 1, QStringLiteral("留下"));
    drop({upper, other});
    EXPECT_TRUE(prompter.calls().empty()); // nothing to open here, so nothing to ask
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("留下"));
    // The title keeps the untitled name with its star, so the edit is untouched.
    EXPECT_EQ(title(), kUntitled + QStringLiteral("*"));
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].args.at(1), other);
}

// Cancel stops the drop before anything opens or starts: the edit stays and the shell gets no
// call.
TEST_F(Drops, CancellingTheSaveQuestionKeepsTheTable) {
    const QString first = writeTable(QStringLiteral("一.grd"), QStringLiteral("第一"));
    edit(1, 1, QStringLiteral("留下"));
    prompter.answerCancel();
    drop({first});
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("留下"));
    EXPECT_TRUE(shell.calls.empty());
}

// A missing file, an option-like argument and an empty list each leave the untitled window without
// a prompt. Only an existing .grd opens, and it leaves 恢复 disabled, as a drop does.
TEST_F(EditorFixture, CommandLineTableFileOpensAndOtherArgumentsAreIgnored) {
    window->start({file(QStringLiteral("missing.grd"))});
    window->start({QStringLiteral("--weird")});
    window->start({});
    EXPECT_EQ(title(), kUntitled);
    EXPECT_TRUE(prompter.calls().empty());

    const QString path = writeTable(QStringLiteral("命令行.grd"), QStringLiteral("参数"));
    window->start({path});
    EXPECT_EQ(doc().text(1, 1), QStringLiteral("参数"));
    EXPECT_EQ(title(), titled(path));
    EXPECT_EQ(window->state().currentFile, path);
    EXPECT_FALSE(action(QStringLiteral("恢复"))->isEnabled());
}

// The fixture points XDG_DATA_HOME at the temporary data folder, where start writes a mime package
// for *.zdb and a desktop entry. The Exec line quotes the program path and ends with %f.
TEST_F(EditorFixture, StartRegistersTheDatabaseFileTypeForTheUser) {
    window->start({});
    const QString data = file(QStringLiteral("data"));
    const QByteArray mime = contents(data + QStringLiteral("/mime/packages/telmiro-zdb.xml"));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.zdb\"/>"));
    EXPECT_TRUE(mime.contains("type=\"application/x-telmiro-zdb\""));
    EXPECT_TRUE(mime.contains(QStringLiteral("Pel数据库").toUtf8()));
    const QString desktop =
        QString::fromUtf8(contents(data + QStringLiteral("/applications/telmiro-zdb.desktop")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("Exec=\"") + file(QStringLiteral("telmiro")) +
                                 QStringLiteral("\" %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("MimeType=application/x-telmiro-zdb;\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("Icon=") + file(QStringLiteral("telmiro.png"))));
}

TEST_F(EditorFixture, RegistrationFailuresAreLoggedAndStartUpGoesOn) {
    // A file where the data folder should be: the registration is tried, fails, and start-up goes on.
    QFile blocker(file(QStringLiteral("data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        // Collects messages of the telmiro.editor category while in scope: exactly one warning is
        // expected, and it names .zdb.
        const testing_support::LogCapture log("telmiro.editor");
        window->start({});
        ASSERT_EQ(log.warnings().size(), 1);
        EXPECT_TRUE(log.warnings()[0].contains(QStringLiteral(".zdb")));
    }
    EXPECT_TRUE(prompter.calls().empty());
    EXPECT_EQ(title(), kUntitled);
    // Start-up leaves the blocking file in place rather than replacing it with a folder.
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data"))).isFile());
}

// Options set on the grid reach QSettings, which the fixture points into the temporary folder,
// only when reset destroys the window. Colours are stored as 0xRRGGBB integers, so QColor(0x12,
// 0x34, 0x56) reads back as 0x123456, and switches as 0 or 1.
TEST_F(EditorFixture, DisplayOptionsAreStoredWhenTheWindowGoes) {
    grid().setLineColor(QColor(0x12, 0x34, 0x56));
    grid().setBackgroundColor(QColor(0xfe, 0xdc, 0xba));
    grid().setBlockSelection(false);
    grid().setShowRuler(true);
    grid().setDashedEmptyLines(false);
    grid().setFixedRowHeights(true);
    grid().setFixedColumnWidths(false);
    grid().setPasteMayExtend(true);
    window.reset();
    QSettings settings(QStringLiteral("Telmiro"));
    settings.beginGroup(QStringLiteral("用户习惯"));
    EXPECT_EQ(settings.value(QStringLiteral("表格线颜色")).toUInt(), 0x123456u);
    EXPECT_EQ(settings.value(QStringLiteral("背景颜色")).toUInt(), 0xfedcbau);
    const std::pair<const char16_t*, int> switches[] = {{u"允许选择块", 0},   {u"显示标尺", 1},
                                                        {u"显示空表格线", 0}, {u"禁止调整行高", 1},
                                                        {u"禁止调整列宽", 0}, {u"允许粘贴扩展", 1}};
    // The key is streamed so that a failing expectation names the setting.
    for (const auto& [key, value] : switches)
        EXPECT_EQ(settings.value(QString::fromUtf16(key)).toInt(), value)
            << QString::fromUtf16(key).toStdString();
}

// The runModal hook stands in for running the dialog: it opens it, records its modality, clicks
// the button named 返回按钮, expects the dialog hidden, and returns the result as a modal run would.
TEST_F(EditorFixture, AboutWindowIsModalWithTitleAndReturnButton) {
    QString shownTitle;
    bool modal = false;
    window->context().runModal = [&](QDialog& dialog) {
        shownTitle = dialog.windowTitle();
        dialog.open();
        modal = dialog.isModal();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("返回按钮")), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    };
    // Toolbar 1, button 33, counted with separators from 1.
    clickButton(1, 33);
    EXPECT_EQ(shownTitle, QStringLiteral("关于 - Telmiro增强版(信封打印系统) V 3.30"));
    EXPECT_TRUE(modal);
}

// Each of the five 特色介绍 actions shows one box titled 注意 with some text. The first text is compared
// in full, including its \r\n break, and the fourth must mention 八列.
TEST_F(EditorFixture, FeatureNotesAreBoxesTitledAttention) {
    const QStringList items{QStringLiteral("关于累加计算特色介绍"), QStringLiteral("关于函数面板特色介绍"),
                            QStringLiteral("关于属性面板特色介绍"), QStringLiteral("关于信封打印特色介绍"),
                            QStringLiteral("关于表单面板特色介绍")};
    for (const QString& item : items)
        trigger(item);
    const auto boxes = prompter.messages();
    ASSERT_EQ(boxes.size(), 5u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, QStringLiteral("注意"));
        EXPECT_FALSE(box.text.isEmpty());
    }
    EXPECT_EQ(boxes[0].text, QStringLiteral("累加计算只能对整数型等数值型进行计算，不能对文本型进行计算！\r\n"
                                            "使用方法:点击主菜单：“文件”→“修改数据"
                                            "库”，打开一个有数值型的数据库，就可以操作了。“如果累加失败,"
                                            "可以点主菜单：“单元格”→“输入方式”→“整数"
                                            "型”等，将单元格中的数据转换为可以累计的属性。"));
    EXPECT_TRUE(boxes[3].text.contains(QStringLiteral("八列")));
}
