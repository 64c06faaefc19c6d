/*
 * Tests the other-settings tab of the settings window. This covers the print fonts kept in the 设置
 * table, the local flags and preset texts kept in the 管理项目 section of peizi.ini, and the menu path
 * that opens the tab. The fixture reads fonts back from the database as "font/size/flag" strings
 * and reads local values directly from peizi.ini. It can also add a SQLite trigger that aborts
 * updates of one 设置 row, which makes a single save statement fail. Font choices come from the
 * scripted prompter, where std::nullopt stands for a cancelled font dialog. Preset texts are
 * tested through separate SettingsWindow objects built on the fixture's context and state, so a
 * second window shows only what the first one saved.
 */
#include "settings_fixture.h"

#include "common/ini/ini_file.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct OtherSettingsFixture : SettingsFixture {
    OtherSettingsFixture() : SettingsFixture(3) {}
    // Reads what a label shows. Labels change as soon as a font is chosen, before anything is
    // saved.
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    QString local(const QString& key) {
        return common::IniFile(file(QStringLiteral("peizi.ini"))).read(QStringLiteral("管理项目"), key);
    }
    QString font(const QString& item) {
        // A failed query is reported as a test failure instead of passing silently.
        EXPECT_TRUE(db.query(QStringLiteral("select 字体, 字号, 是否打印 from 设置 where 项目=?"), {item}));
        const QString out = db.readText(QStringLiteral("字体")) + QLatin1Char('/') +
                            QString::number(db.readInteger(QStringLiteral("字号")).value_or(-1)) +
                            QLatin1Char('/') +
                            QString::number(db.readInteger(QStringLiteral("是否打印")).value_or(-1));
        // The query is closed before returning, so later statements run with no read left open.
        db.closeQuery();
        return out;
    }
    // The trigger's name and its WHEN clause both take the item, so each refused item gets its own
    // trigger. ASSERT_TRUE in a void helper returns only from the helper, and the test goes on.
    void refuseUpdatesOf(const QString& item) {
        ASSERT_TRUE(
            db.execute(QStringLiteral("create trigger refuse_%1 before update on 设置 when new.项目='%1' "
                                      "begin select raise(abort, 'refused'); end")
                           .arg(item)));
    }
};

} // namespace

TEST(CorvelPrintSettings, FontsAreChosenThroughTheDialogAndSavedInOrder) {
    OtherSettingsFixture f;
    // These are the values the fixture starts with: title 黑体 18, body 宋体 12, and the print box
    // checked.
    EXPECT_EQ(f.label("标签标题字体"), QStringLiteral("黑体"));
    EXPECT_EQ(f.label("标签标题字号"), QStringLiteral("18"));
    EXPECT_EQ(f.label("标签正文字体"), QStringLiteral("宋体"));
    EXPECT_EQ(f.label("标签正文字号"), QStringLiteral("12"));
    EXPECT_TRUE(f.find<QCheckBox>("选择框是否打印")->isChecked());

    // A cancelled font dialog leaves the label as it was.
    f.prompter.answerFont(std::nullopt);
    f.press("按钮标题打印");
    EXPECT_EQ(f.label("标签标题字体"), QStringLiteral("黑体"));
    f.prompter.answerFont(QFont(QStringLiteral("楷体"), 22));
    f.press("按钮标题打印");
    f.prompter.answerFont(QFont(QStringLiteral("仿宋"), 14));
    f.press("按钮正文打印");
    EXPECT_EQ(f.label("标签标题字体") + f.label("标签标题字号"), QStringLiteral("楷体22"));
    EXPECT_EQ(f.label("标签正文字体") + f.label("标签正文字号"), QStringLiteral("仿宋14"));
    // Font choices change only the labels. The 设置 rows keep their starting values until 按钮10
    // saves.
    EXPECT_EQ(f.font(QStringLiteral("标题")), QStringLiteral("黑体/18/1")) << "nothing stored before 保存";

    // 选择框是否打印 sets the print flag of the 编号 row, which reads 0 after the save below.
    f.find<QCheckBox>("选择框是否打印")->setChecked(false);
    f.find<QCheckBox>("选择框单机")->setChecked(true);
    f.find<QCheckBox>("选择框显示快捷")->setChecked(false);
    f.press("按钮10");
    // The success message is found by its 信息： title.
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("保存成功"));
    EXPECT_EQ(f.font(QStringLiteral("标题")), QStringLiteral("楷体/22/1"));
    EXPECT_EQ(f.font(QStringLiteral("正文")), QStringLiteral("仿宋/14/1"));
    // The 编号 row keeps its font and size. Only its flag follows the cleared check box.
    EXPECT_EQ(f.font(QStringLiteral("编号")), QStringLiteral("宋体/12/0"));
    // Saving also updates the shared state: the sheet fonts, the number flag and
    // standAloneSetting.
    EXPECT_EQ(f.state.sheetFonts.titleFont, QStringLiteral("楷体"));
    EXPECT_EQ(f.state.sheetFonts.bodySize, 14);
    EXPECT_FALSE(f.state.sheetFonts.printNumber);
    // Check boxes are stored in peizi.ini as 是 or 否.
    EXPECT_EQ(f.local(QStringLiteral("单机模式")), QStringLiteral("是"));
    EXPECT_EQ(f.local(QStringLiteral("显示快捷")), QStringLiteral("否"));
    EXPECT_EQ(f.state.standAloneSetting, QStringLiteral("是"));
    // The three queued font answers were used by the three presses, with none left over.
    EXPECT_TRUE(f.prompter.scriptUsedUp());
}

TEST(CorvelPrintSettings, AFailingStatementStopsTheRestButTheFlagsAreStillWritten) {
    {
        OtherSettingsFixture f;
        // The save statements run in the order 标题, 正文, 编号. With 正文 refused, the 标题 update still
        // takes effect and 编号 is skipped, so 编号 keeps flag 1 even though the box was cleared.
        f.refuseUpdatesOf(QStringLiteral("正文"));
        f.prompter.answerFont(QFont(QStringLiteral("楷体"), 22));
        f.press("按钮标题打印");
        f.find<QCheckBox>("选择框是否打印")->setChecked(false);
        f.find<QCheckBox>("选择框单机")->setChecked(true);
        f.press("按钮10");
        // A refused 正文 statement shows no message.
        EXPECT_TRUE(f.prompter.messages().empty());
        EXPECT_EQ(f.font(QStringLiteral("标题")), QStringLiteral("楷体/22/1"));
        EXPECT_EQ(f.font(QStringLiteral("编号")), QStringLiteral("宋体/12/1"));
        // The ini flag is still written after the failed statement.
        EXPECT_EQ(f.local(QStringLiteral("单机模式")), QStringLiteral("是"));
    }
    OtherSettingsFixture f;
    // Refusing 标题, the first statement, shows 标题错了. It also skips the 正文 update, even though a new
    // body font was chosen.
    f.refuseUpdatesOf(QStringLiteral("标题"));
    f.prompter.answerFont(QFont(QStringLiteral("仿宋"), 14));
    f.press("按钮正文打印");
    f.press("按钮10");
    EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("标题错了"));
    EXPECT_EQ(f.prompter.messages().size(), 1u);
    EXPECT_EQ(f.font(QStringLiteral("正文")), QStringLiteral("宋体/12/1"));
    // Here the flag stays 否, so a 标题 failure ends the save before the ini is written, unlike a 正文
    // failure.
    EXPECT_EQ(f.local(QStringLiteral("单机模式")), QStringLiteral("否"));
}

TEST(CorvelPrintSettings, PresetTextsRoundTripThroughTheIniFile) {
    {
        OtherSettingsFixture f;
        f.localSetting(QStringLiteral("预留分管1"), QStringLiteral("请张科长阅"));
        f.localSetting(QStringLiteral("预留分管2"), QStringLiteral("不动"));
        // A window built after localSetting loads the stored preset into its box.
        SettingsWindow window(f.context, f.state, 3);
        auto* proposal = window.findChild<QLineEdit*>(QStringLiteral("编辑框拟办"));
        EXPECT_EQ(proposal->text(), QStringLiteral("请张科长阅"));
        // 按钮清空 empties the box, and the save then writes an empty value for 预留分管1.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮清空")), Qt::LeftButton);
        EXPECT_TRUE(proposal->text().isEmpty());
        window.findChild<QLineEdit*>(QStringLiteral("编辑框领导批示"))
            ->setText(QStringLiteral("同意；按规定办理"));
        window.findChild<QLineEdit*>(QStringLiteral("编辑框办理结果"))
            ->setText(QStringLiteral("已办结 100%"));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮预设保存")), Qt::LeftButton);
        EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("保存成功."));
        EXPECT_EQ(f.local(QStringLiteral("预留分管1")), QString());
        // 预留分管2 keeps its stored value through the save.
        EXPECT_EQ(f.local(QStringLiteral("预留分管2")), QStringLiteral("不动"));
        // A full-width semicolon, a space and a percent sign are stored as typed.
        EXPECT_EQ(f.local(QStringLiteral("预留批示1")), QStringLiteral("同意；按规定办理"));
        EXPECT_EQ(f.local(QStringLiteral("预留结果1")), QStringLiteral("已办结 100%"));
    }
    OtherSettingsFixture f;
    // A directory with the name peizi.ini makes the preset save fail.
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("peizi.ini")));
    SettingsWindow window(f.context, f.state, 3);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮预设保存")), Qt::LeftButton);
    EXPECT_EQ(f.lastMessage(), QStringLiteral("保存失败，请检查！"));
}

TEST(CorvelPrintSettings, PresetTextsComeBackExactlyAsTypedOrAreRefused) {
    // These texts have leading and trailing spaces, both kinds of quote and an ideographic space.
    // Each must come back exactly after a save and a reload.
    const QString kept[] = {QStringLiteral("  请阅  "), QStringLiteral("\"同意\""), QStringLiteral("'已办'"),
                            QStringLiteral("\u3000拟办"), QStringLiteral("\" 引号与空格 \"")};
    for (const QString& text : kept) {
        OtherSettingsFixture f;
        {
            // The first window is destroyed before the second is built, so the second shows only
            // what was stored.
            SettingsWindow window(f.context, f.state, 3);
            window.findChild<QLineEdit*>(QStringLiteral("编辑框拟办"))->setText(text);
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮预设保存")), Qt::LeftButton);
            EXPECT_EQ(f.lastMessage(QStringLiteral("信息：")), QStringLiteral("保存成功."));
        }
        SettingsWindow again(f.context, f.state, 3);
        EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("编辑框拟办"))->text(), text)
            << text.toStdString();
        EXPECT_EQ(f.local(QStringLiteral("预留分管1")), text);
    }
    // Each refused text is paired with the expected start of its message, which quotes the refused
    // character.
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("拟办\U0001F600"), QStringLiteral("拟办意见预设内容中的字符“\U0001F600”")},
        {QStringLiteral("甲\u00a0乙\u00a0"), QStringLiteral("拟办意见预设内容中的字符“\u00a0”")},
    };
    // The second text holds two no-break spaces, but its message quotes the character only once.
    for (const auto& [text, start] : refused) {
        OtherSettingsFixture f;
        f.localSetting(QStringLiteral("预留分管1"), QStringLiteral("请张科长阅"));
        SettingsWindow window(f.context, f.state, 3);
        window.findChild<QLineEdit*>(QStringLiteral("编辑框拟办"))->setText(text);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("按钮预设保存")), Qt::LeftButton);
        ASSERT_EQ(f.prompter.messages().size(), 1u);
        EXPECT_EQ(f.lastMessage(),
                  start + QStringLiteral("不能保存到配置文件（配置文件使用GBK编码，不能保存这些字符），"
                                         "没有保存。请修改后再保存。"));
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Warning);
        // A refused save writes nothing, so the stored preset is kept.
        EXPECT_EQ(f.local(QStringLiteral("预留分管1")), QStringLiteral("请张科长阅")) << "nothing written";
    }
}

TEST(CorvelPrintSettings, MenuOpensTheSettingsOnTheOtherSettingsTab) {
    StartedWindow s(0);
    int shown = -1;
    // The hook records which tab the dialog opened on, then closes it with 按钮保存返回.
    s.f.onModal = [&](QDialog& dialog) {
        shown = dialog.findChild<QTabWidget*>(QStringLiteral("设置选择夹"))->currentIndex();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮保存返回")), Qt::LeftButton);
        return dialog.result();
    };
    s.w->findChild<QAction*>(QStringLiteral("软件设置"))->trigger();
    // Index 2 is the other-settings tab that these tests cover.
    EXPECT_EQ(shown, 2);
}
