/*
 * Exercises the lookup-list page of the settings window. 设置组合框2 picks a category, 超级列表框1 lists its
 * entries with a number in column 0 and the text in column 1, and 编辑框7 holds the typed text. The
 * 按钮5, 按钮修改 and 按钮7 buttons add, modify and delete. LookupFixture wraps these controls. The tests
 * check the prompter's last message and the table contents read with SQL through column().
 * Together they cover the tables each category edits, and the blank and duplicate checks that
 * compare texts with all whitespace removed. They also cover literal storage of quotes and
 * wildcards, acting on only one of two equal rows, the selection each action needs, and opening
 * the page from the main menu.
 */
#include "settings_fixture.h"

#include <QComboBox>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct LookupFixture : SettingsFixture {
    LookupFixture() : SettingsFixture(2) {}
    void category(const QString& item) { find<QComboBox>("设置组合框2")->setCurrentText(item); }
    QStringList entries() { return SettingsFixture::column("超级列表框1", 1); }
    void select(const QString& entry) {
        // Exactly one exact match in column 1 is required, so the test with two equal entries
        // picks items by position instead.
        const auto items = find<QTreeWidget>("超级列表框1")->findItems(entry, Qt::MatchExactly, 1);
        ASSERT_EQ(items.size(), 1) << entry.toStdString();
        find<QTreeWidget>("超级列表框1")->setCurrentItem(items.front());
    }
    void type(const QString& text) { find<QLineEdit>("编辑框7")->setText(text); }
};

} // namespace

TEST(CorvelLookupLists, CategoriesEditTheirOwnTables) {
    LookupFixture f;
    auto* combo = f.find<QComboBox>("设置组合框2");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The seven categories, in the order the combo box must list them.
    EXPECT_EQ(items, (QStringList{"来文单位", "内部处科室", "文件密级", "文号样式", "文件种类", "文件等级",
                                  "公开属性"}));
    EXPECT_EQ(f.entries().first(), QStringLiteral("市人民政府办公室"));
    EXPECT_EQ(f.column("超级列表框1", 0).first(), QStringLiteral("1"));

    f.category(QStringLiteral("文件种类"));
    f.select(QStringLiteral("通知"));
    EXPECT_EQ(f.find<QLineEdit>("编辑框7")->text(), QStringLiteral("通知"));
    f.type(QStringLiteral("通知书"));
    f.press("按钮修改");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功更新！"));
    // Entries of 文件种类 live in table 紧急程度 under column 紧急程度, so the renamed entry is read back
    // there.
    EXPECT_EQ(f.column(QStringLiteral("select 紧急程度 as v from 紧急程度 where 紧急程度 like '通知%'")),
              QStringList{QStringLiteral("通知书")});

    f.category(QStringLiteral("文件等级"));
    EXPECT_EQ(f.entries(), (QStringList{"特急", "加急", "平件"}));
    f.select(QStringLiteral("平件"));
    // "平 件 " equals "平件" once blanks are removed, so the change counts as no change.
    f.type(QStringLiteral("平 件 "));
    f.press("按钮修改");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("内容没有改变，修改什么？"));
    f.type(QStringLiteral("普通"));
    f.press("按钮修改");
    EXPECT_EQ(f.column(QStringLiteral("select 紧急程度 as v from 文件等级")),
              (QStringList{"特急", "加急", "普通"}));
    EXPECT_EQ(f.entries(), (QStringList{"特急", "加急", "普通"}));
}

TEST(CorvelLookupLists, AddingChecksEmptyAndDuplicateTextAndStoresItAsTyped) {
    LookupFixture f;
    f.category(QStringLiteral("文件种类"));
    // Text of only blanks is refused as nothing to add. " 通知 " then matches the existing 通知 and is
    // refused without an icon.
    f.type(QStringLiteral("   "));
    f.press("按钮5");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("没有新增项目，无法增加！"));
    f.type(QStringLiteral(" 通知 "));
    f.press("按钮5");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("数据已经存在，请重新输入！"));
    EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::None);

    // A quote, a semicolon, a comment marker and the LIKE wildcards % and _ must all be stored
    // exactly as typed. The two additions land after the nine earlier entries, hence mid(9).
    const QString hostile = QStringLiteral("o'brien'); drop table 紧急程度;-- 100%_");
    for (const QString& typed : {QStringLiteral("会议 通知"), hostile}) {
        f.type(typed);
        f.press("按钮5");
        EXPECT_EQ(f.lastMessage(), QStringLiteral("成功增加！"));
    }
    EXPECT_EQ(f.entries().mid(9), (QStringList{QStringLiteral("会议 通知"), hostile}));
    // The duplicate check compares both texts without blanks.
    f.type(QStringLiteral("o'brien');droptable紧急程度;--100%_"));
    f.press("按钮5");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("数据已经存在，请重新输入！"));
    // "100%" and "100" are both added, because % is compared literally. " 100 % " then matches
    // "100%" once its blanks are removed.
    for (const QString& typed : {QStringLiteral("100%"), QStringLiteral("100")}) {
        f.type(typed);
        f.press("按钮5");
        EXPECT_EQ(f.lastMessage(), QStringLiteral("成功增加！")) << "% matches only itself";
    }
    f.type(QStringLiteral(" 100 % "));
    f.press("按钮5");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("数据已经存在，请重新输入！"));

    f.select(hostile);
    // Renaming the quoted entry replaces it, so only the new text is left in the list.
    f.type(QStringLiteral("o'neil%"));
    f.press("按钮修改");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功更新！"));
    EXPECT_TRUE(f.entries().contains(QStringLiteral("o'neil%")));
    EXPECT_FALSE(f.entries().contains(hostile));
}

TEST(CorvelLookupLists, BlanksAndDuplicatesAreRefusedEverywhere) {
    LookupFixture f;
    f.category(QStringLiteral("文件等级"));
    struct Case {
        const char* button;
        const char* select; // nullptr: no selection needed
        const char* typed;
        const char* message;
    };
    // The cases run in order on one fixture, so later cases see what earlier ones added. The
    // blanks include the ideographic space U+3000 and the tab. The final list shows 平件 renamed to
    // 普通 and "一般 文件" added once.
    const Case cases[] = {
        {"按钮5", nullptr, "\u3000\u3000", "没有新增项目，无法增加！"},
        {"按钮5", nullptr, "\t", "没有新增项目，无法增加！"},
        {"按钮5", nullptr, " \t\u3000 ", "没有新增项目，无法增加！"},
        {"按钮5", nullptr, "特\u3000急", "数据已经存在，请重新输入！"},
        {"按钮5", nullptr, "一般 文件", "成功增加！"},
        {"按钮5", nullptr, "一般 文件", "数据已经存在，请重新输入！"},
        {"按钮5", nullptr, "一般文件", "数据已经存在，请重新输入！"},
        {"按钮修改", "平件", "\u3000", "项目内容是空的，无法修改！"},
        {"按钮修改", "平件", "\t", "项目内容是空的，无法修改！"},
        {"按钮修改", "平件", "特急", "数据已经存在，请重新输入！"},
        {"按钮修改", "平件", " 加 急", "数据已经存在，请重新输入！"},
        {"按钮修改", "平件", "普通", "成功更新！"},
    };
    for (const Case& c : cases) {
        if (c.select)
            f.select(QString::fromUtf8(c.select));
        f.type(QString::fromUtf8(c.typed));
        f.press(c.button);
        EXPECT_EQ(f.lastMessage(), QString::fromUtf8(c.message)) << c.button << " " << c.typed;
    }
    EXPECT_EQ(f.entries(), (QStringList{"特急", "加急", "普通", "一般 文件"}));
}

TEST(CorvelLookupLists, ModifyAndDeleteActOnOneOfTwoEqualEntries) {
    LookupFixture f;
    f.category(QStringLiteral("文件等级"));
    // A second 特急 is inserted straight into the table. Switching the category away and back
    // reloads the list, so both copies show.
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into 文件等级(紧急程度) values ('特急')")));
    f.category(QStringLiteral("来文单位"));
    f.category(QStringLiteral("文件等级"));
    ASSERT_EQ(f.entries(), (QStringList{"特急", "加急", "平件", "特急"}));
    // Item 3 is the second 特急. Deleting it must remove one row and leave the other.
    f.find<QTreeWidget>("超级列表框1")->setCurrentItem(f.find<QTreeWidget>("超级列表框1")->topLevelItem(3));
    f.prompter.answerYes();
    f.press("按钮7");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功删除！"));
    EXPECT_EQ(f.column(QStringLiteral("select 紧急程度 as v from 文件等级 where 紧急程度='特急'")),
              QStringList{QStringLiteral("特急")});

    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into 文件等级(紧急程度) values ('特急')")));
    f.category(QStringLiteral("来文单位"));
    f.category(QStringLiteral("文件等级"));
    auto* list = f.find<QTreeWidget>("超级列表框1");
    // Modifying the first 特急 must change only that row, leaving one 特急, one 特提 and four entries in
    // all.
    list->setCurrentItem(list->findItems(QStringLiteral("特急"), Qt::MatchExactly, 1).front());
    f.type(QStringLiteral("特提"));
    f.press("按钮修改");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功更新！"));
    EXPECT_EQ(f.entries().count(QStringLiteral("特急")), 1);
    EXPECT_EQ(f.entries().count(QStringLiteral("特提")), 1);
    EXPECT_EQ(f.entries().size(), 4);
}

TEST(CorvelLookupLists, ModifyAndDeleteNeedASelectionOfTheListShown) {
    LookupFixture f;
    // Nothing is selected yet, so both actions ask for a selection.
    f.press("按钮修改");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("请选择要修改的项目："));
    f.press("按钮7");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("请选择要删除的项目："));

    f.select(QStringLiteral("县财政局"));
    // Switching the category forgets the selection of the other table.
    f.category(QStringLiteral("内部处科室"));
    f.press("按钮7");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("请选择要删除的项目："));
    f.category(QStringLiteral("来文单位"));

    f.select(QStringLiteral("县财政局"));
    // Answering No keeps all four entries. Answering Yes deletes the row from the table as well as
    // from the list. scriptUsedUp confirms that both queued answers were consumed.
    f.prompter.answerNo();
    f.press("按钮7");
    EXPECT_EQ(f.prompter.calls().back().text, QStringLiteral("你真的要删除吗，请确认！"));
    EXPECT_EQ(f.prompter.calls().back().title, QStringLiteral("温馨提示"));
    EXPECT_EQ(f.entries().size(), 4);
    f.prompter.answerYes();
    f.press("按钮7");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("成功删除！"));
    EXPECT_FALSE(f.entries().contains(QStringLiteral("县财政局")));
    EXPECT_EQ(f.column(QStringLiteral("select 来文单位 as v from 来文单位 where 来文单位='县财政局'")),
              QStringList{});
    EXPECT_TRUE(f.prompter.scriptUsedUp());
}

TEST(CorvelLookupLists, MenuOpensTheSettingsOnTheLookupTabAndReturnCloses) {
    StartedWindow s(0);
    bool closed = false;
    // Runs while the settings dialog is modal. The tab widget must be on index 1, and clicking 按钮2
    // must reject and hide the dialog. The result is returned, so the caller sees Rejected.
    s.f.onModal = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QTabWidget*>(QStringLiteral("设置选择夹"))->currentIndex(), 1);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("按钮2")), Qt::LeftButton);
        closed = dialog.result() == QDialog::Rejected && !dialog.isVisible();
        return dialog.result();
    };
    // The menu action must exist and be enabled. Triggering it must open the dialog titled 软件设置.
    QAction* action = s.w->findChild<QAction*>(QStringLiteral("来文单位信息"));
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(s.f.modals.last(), QStringLiteral("软件设置"));
    EXPECT_TRUE(closed);
}
