/*
 * Tests the year rollover on the settings window. This covers the check box 选择框1 that reveals the
 * save button, the checks of the new year's values, the backup taken first, the move of the
 * current year's three file tables into 历史收文, and the clearing buttons. The fixture puts one row
 * into each of 承办文件, 传阅文件 and 活动文件. A count of "1 1 1 0 1" therefore means nothing changed, and "0
 * 0 0 3 1" means a full rollover. rollOver clicks the check box, types five values, clicks it
 * again and then presses 按钮修改与保存, the order in which the button appears. A child program that ends
 * with a crash at each RolloverStage shows that the file is left either as before or fully rolled
 * over.
 */
#include "settings_fixture.h"

#include "corvel/admin/database_backup.h"
#include "corvel/admin/year_rollover.h"
#include "corvel/incoming/numbering.h"
#include "corvel/incoming/query_statement.h"
#include "corvel/widgets/incoming_record.h"

#include <QCheckBox>
#include <QDir>
#include <QProcess>

using namespace corvel;
using namespace corvel_testing;

namespace {

struct RolloverFixture : SettingsFixture {
    RolloverFixture() {
        // Every row gets the same grade and page count, so a later filter on them can count the
        // moved rows.
        const QString insert =
            QStringLiteral("insert into %1(文件编号,文件标题,文件等级,文件页数) values (?,?,'特急','3')");
        EXPECT_TRUE(db.execute(insert.arg(QStringLiteral("承办文件")),
                               {QStringLiteral("20260001"), QStringLiteral("甲")}));
        EXPECT_TRUE(db.execute(insert.arg(QStringLiteral("传阅文件")),
                               {QStringLiteral("CY20260001"), QStringLiteral("乙")}));
        EXPECT_TRUE(db.execute(insert.arg(QStringLiteral("活动文件")),
                               {QStringLiteral("HD20260001"), QStringLiteral("丙")}));
    }
    // A real mouse click emits clicked as well as toggled, which setChecked alone would not.
    void clickArmed() {
        auto* armed = find<QCheckBox>("选择框1");
        QTest::mouseClick(armed, Qt::LeftButton, {}, QPoint(6, armed->height() / 2));
    }
    // Unlock, type the new year's values, lock, press 保存.
    void rollOver(const QStringList& values) {
        clickArmed();
        // The box names follow the order of kNewYear: the unit, the year, then the three start
        // numbers.
        const char* names[] = {"编辑框11", "编辑框1", "编辑框2", "编辑框呈", "编辑框活"};
        for (int i = 0; i < 5; ++i)
            find<QLineEdit>(names[i])->setText(values[i]);
        clickArmed();
        press("按钮修改与保存");
    }
    qint64 count(const QString& table) {
        // -1 shows a count that could not be read.
        return db.scalarInteger(QStringLiteral("select count(*) from %1").arg(table)).value_or(-1);
    }
    QString counts() {
        QStringList out;
        // The table order is fixed. "1 1 1 0 1" reads as the three starting rows, an empty 历史收文
        // and the single 基础信息 row.
        for (const char* table : {"承办文件", "传阅文件", "活动文件", "历史收文", "基础信息"})
            out << QString::number(count(QString::fromUtf8(table)));
        return out.join(QLatin1Char(' '));
    }
    QString year() {
        // Only the first row is read. 基础信息 holds one row, as counts() shows.
        EXPECT_TRUE(db.query(QStringLiteral("select 年度 from 基础信息")));
        return db.readText(QStringLiteral("年度"));
    }
};

// The unit, the year and the three start numbers, in the order rollOver types them.
const QStringList kNewYear{QStringLiteral("新单位"), QStringLiteral("2027"), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("1")};

} // namespace

TEST(CorvelRollover, TheSaveButtonAppearsOnlyAfterRelockingAndNoChangesNothing) {
    RolloverFixture f;
    auto* save = f.find<QPushButton>("按钮修改与保存");
    EXPECT_TRUE(save->isHidden()) << "hidden at first although 启用 is checked";
    // The confirmation is answered no.
    f.prompter.answerNo();
    f.rollOver(kNewYear);
    EXPECT_EQ(f.prompter.calls().back().text, QStringLiteral("你真的启用新年度收入处理吗？"));
    EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1"));
    EXPECT_EQ(f.year(), QStringLiteral("2026"));
    EXPECT_EQ(f.control.restarts, 0);
    // No backup folder exists after a no, so the backup is taken only after the question.
    EXPECT_FALSE(QDir(f.file(QStringLiteral("backup"))).exists());
    // Beginning a transaction fails if the cancelled rollover had left one open.
    EXPECT_TRUE(f.db.beginTransaction()) << "no transaction left open";
    f.db.rollbackTransaction();
}

TEST(CorvelRollover, RollingOverBacksUpMovesTheYearAndRestarts) {
    RolloverFixture f;
    f.prompter.answerYes();
    f.rollOver(kNewYear);
    const auto messages = f.prompter.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("历史收文数据进行了备份和清理，保存成功，可以重新启用了！"));
    EXPECT_EQ(messages[1].text, QStringLiteral("为使程序生效，将退出程序，请重新手动启动程序进入！"));
    EXPECT_EQ(messages[1].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(f.control.restarts, 1);
    // All three rows moved into 历史收文, and the file tables are empty.
    EXPECT_EQ(f.counts(), QStringLiteral("0 0 0 3 1"));
    EXPECT_EQ(f.year(), QStringLiteral("2027"));
    EXPECT_EQ(f.state.unitName, QStringLiteral("新单位"));
    EXPECT_EQ(f.state.templateChoice, TemplateChoice::Enhanced);
    EXPECT_EQ(f.db.scalarInteger(
                  QStringLiteral("select count(*) from 历史收文 where 文件等级='特急' and 文件页数='3'")),
              3)
        << "nothing registered is lost at year end";
    // The CY record is looked up again after it has moved into the past-year table.
    const RecordStatement past = queriedRecordStatement(QStringLiteral("CY20260001"), true);
    f.db.query(past.sql, past.values);
    const IncomingRecord shown = readIncomingRecord(f.db);
    f.db.closeQuery();
    EXPECT_EQ(shown.grade + QLatin1Char('/') + shown.pages, QStringLiteral("特急/3"))
        << "a past-year record shows them";
    // Each class starts over in the new year with start number 1. This gives 2027 plus the
    // four-digit 0001, after the class prefix: none, CY or HD.
    for (const auto& [id, start, expected] :
         {std::tuple{IncomingClassId::Handling, f.state.handlingStart, "20270001"},
          std::tuple{IncomingClassId::Reading, f.state.readingStart, "CY20270001"},
          std::tuple{IncomingClassId::Activity, f.state.activityStart, "HD20270001"}})
        EXPECT_EQ(nextIncomingNumber(f.db, id, f.state.year, start, f.prompter), QString::fromUtf8(expected));

    // Exactly one backup file exists, and it still holds the 承办文件 row.
    const QStringList backups = QDir(f.file(QStringLiteral("backup"))).entryList(QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    RegistryDb copy;
    ASSERT_TRUE(copy.open(f.file(QStringLiteral("backup/") + backups.front()), kDbPassword));
    EXPECT_EQ(copy.scalarInteger(QStringLiteral("select count(*) from 承办文件")), 1)
        << "taken before the rollover";
}

TEST(CorvelRollover, ValuesThatMakeWrongNumbersAreRefusedBeforeAnythingChanges) {
    struct Case {
        int field; // in kNewYear
        const char* value;
        const char* message;
    };
    // The rules are: the year must be four digits and later than the stored 2026, and each start
    // number must be an integer from 1 to 9999.
    const Case cases[] = {
        {1, "27", "启用年度“27”不对：应是2026年以后的四位数年份。没有启用新年度。"},
        {1, "", "启用年度“”不对：应是2026年以后的四位数年份。没有启用新年度。"},
        {1, "2026", "启用年度“2026”不对：应是2026年以后的四位数年份。没有启用新年度。"},
        {1, "2025", "启用年度“2025”不对：应是2026年以后的四位数年份。没有启用新年度。"},
        {1, "20270", "启用年度“20270”不对：应是2026年以后的四位数年份。没有启用新年度。"},
        {2, "-5", "承办件开始编号“-5”不对：应是1到9999之间的整数。没有启用新年度。"},
        {2, "0", "承办件开始编号“0”不对：应是1到9999之间的整数。没有启用新年度。"},
        {3, "", "呈阅件开始编号“”不对：应是1到9999之间的整数。没有启用新年度。"},
        {3, "abc", "呈阅件开始编号“abc”不对：应是1到9999之间的整数。没有启用新年度。"},
        {4, "10000", "活动件开始编号“10000”不对：应是1到9999之间的整数。没有启用新年度。"},
        {4, "1.5", "活动件开始编号“1.5”不对：应是1到9999之间的整数。没有启用新年度。"},
    };
    for (const Case& c : cases) {
        RolloverFixture f;
        QStringList values = kNewYear;
        values[c.field] = QString::fromUtf8(c.value);
        f.rollOver(values);
        // Only the message call is recorded, so the values are checked before the confirmation is
        // asked.
        ASSERT_EQ(f.prompter.calls().size(), 1u) << c.message << ": refused before the question";
        EXPECT_EQ(f.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(f.prompter.messages().back().title, QStringLiteral("温馨提示"));
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Warning);
        EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1")) << c.message;
        EXPECT_EQ(f.year(), QStringLiteral("2026"));
        EXPECT_FALSE(QDir(f.file(QStringLiteral("backup"))).exists()) << c.message;
        EXPECT_EQ(f.control.restarts, 0);
    }
    // With a default AppState, the message asks only for a four-digit year and 2013 is accepted.
    // The lower limit therefore comes from the state's year. "0001" counts as 1, and 9999 is the
    // top that is still allowed.
    AppState fresh;
    EXPECT_EQ(newYearRefusal(fresh, {QString(), QStringLiteral("27"), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("1")}),
              QStringLiteral("启用年度“27”不对：应是四位数的年份。"));
    EXPECT_EQ(newYearRefusal(fresh, {QString(), QStringLiteral("2013"), QStringLiteral("0001"),
                                     QStringLiteral("9999"), QStringLiteral("1")}),
              QString());
}

TEST(CorvelRollover, AnyFailureRollsEverythingBack) {
    {
        RolloverFixture f;
        // The trigger refuses only the HD row of 活动文件, so rows copied into 历史收文 before it must be
        // undone.
        ASSERT_TRUE(
            f.db.execute(QStringLiteral("create trigger refuse before insert on 历史收文 when new.文件编号 "
                                        "like 'HD%' begin select raise(abort, 'refused'); end")));
        f.prompter.answerYes();
        f.rollOver(kNewYear);
        EXPECT_EQ(f.lastMessage(), QStringLiteral("不小心失败了,数据自动恢复"));
        EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1")) << "the copies made before the failure are undone";
    }
    RolloverFixture f;
    // A wrong database password makes the backup fail, and the rollover stops before changing
    // anything.
    f.context.databasePassword = QStringLiteral("wrong");
    f.prompter.answerYes();
    f.rollOver(kNewYear);
    EXPECT_EQ(f.lastMessage(),
              QStringLiteral("启用新年度前的数据备份没有成功，没有启用新年度，数据没有改动。"))
        << "no rollover without a backup";
    EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Warning);
    EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1"));
}

TEST(CorvelRollover, ClearingAsksAndEmptiesItsTablesTogether) {
    RolloverFixture f;
    // A 制发文件 row shows that clearing the current year leaves that table alone.
    ASSERT_TRUE(f.db.execute(QStringLiteral("insert into 制发文件(文件标题) values ('发文')")));
    // Two clicks lock and relock the box, which shows all three buttons.
    f.clickArmed();
    f.clickArmed();
    for (const char* name : {"按钮修改与保存", "按钮清空当年", "按钮清空发文"})
        EXPECT_FALSE(f.find<QPushButton>(name)->isHidden()) << name;

    f.prompter.answerNo();
    f.press("按钮清空当年");
    EXPECT_EQ(f.prompter.calls().back().text, QStringLiteral("你真的清空当年数据吗？"));
    EXPECT_EQ(f.prompter.calls().back().title, QStringLiteral("信息："));
    EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1"));

    // Refusing deletes from 活动文件 makes the clear fail partway. The counts below show the other
    // deletes were undone as well.
    ASSERT_TRUE(f.db.execute(QStringLiteral("create trigger refuse before delete on 活动文件 begin select "
                                            "raise(abort, 'refused'); end")));
    f.prompter.answerYes();
    f.press("按钮清空当年");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("清除失败，请检查！"));
    EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1")) << "all or nothing";
    ASSERT_TRUE(f.db.execute(QStringLiteral("drop trigger refuse")));
    f.prompter.answerYes();
    f.press("按钮清空当年");
    EXPECT_EQ(f.lastMessage(), QStringLiteral("当年数据已经清除！"));
    EXPECT_EQ(f.counts(), QStringLiteral("0 0 0 0 1"));
    EXPECT_EQ(f.count(QStringLiteral("制发文件")), 1);

    f.prompter.answerYes();
    f.press("按钮清空发文");
    // The question is the call before last, because the message after it is the last call.
    EXPECT_EQ(f.prompter.calls()[f.prompter.calls().size() - 2].text,
              QStringLiteral("你真的清空发文历年数据吗？"));
    // Clearing 制发文件 reports with the same text as the current-year clear.
    EXPECT_EQ(f.lastMessage(), QStringLiteral("当年数据已经清除！"));
    EXPECT_EQ(f.count(QStringLiteral("制发文件")), 0);
}

TEST(CorvelRollover, AKilledRolloverLeavesTheFileAsBeforeOrFullyRolledOver) {
    // The backup name carries a fixed time stamp. The child is expected to name its backup exactly
    // like this.
    const QString backupName = QStringLiteral("backup/2026年度收文记录2026年12月12日9时5分3秒.mdb");
    for (const RolloverStage stage :
         {RolloverStage::BackedUp, RolloverStage::HistoryCopied, RolloverStage::TablesCleared,
          RolloverStage::BaseInfoWritten, RolloverStage::Committed}) {
        RolloverFixture f;
        // The test's connection is closed, so only the child has the file open.
        f.db.close();
        QProcess child;
        // CORVEL_ROLLOVER_CHILD is the path of the child program. It gets the folder, the database
        // password and the stage at which to crash.
        child.start(QStringLiteral(CORVEL_ROLLOVER_CHILD),
                    {f.dir.path(), kDbPassword, QString::number(int(stage))});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << int(stage);
        ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        // Only a crash after Committed shows the new year. Every earlier stage leaves the old data
        // whole.
        if (stage == RolloverStage::Committed) {
            EXPECT_EQ(f.counts(), QStringLiteral("0 0 0 3 1"));
            EXPECT_EQ(f.year(), QStringLiteral("2027"));
        } else {
            EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1")) << int(stage);
            EXPECT_EQ(f.year(), QStringLiteral("2026")) << int(stage);
        }
        // The backup is complete at every stage, BackedUp included, and still holds the original
        // unit.
        EXPECT_TRUE(isRegistryFile(f.file(backupName), kDbPassword)) << int(stage);
        EXPECT_EQ(unitOf(f.file(backupName)), QStringLiteral("测试单位"));
    }
}

TEST(CorvelRollover, TheProgressWindowCanStopItBeforeTheCommit) {
    RolloverFixture f;
    f.prompter.answerYes();
    // The progress prompt is cancelled at step TablesCleared + 1, after the tables are cleared but
    // before the commit. Everything is undone.
    f.prompter.cancelProgressAt(int(RolloverStage::TablesCleared) + 1);
    f.rollOver(kNewYear);
    EXPECT_EQ(f.lastMessage(), QStringLiteral("已取消启用新年度，数据没有改动。"));
    EXPECT_EQ(f.counts(), QStringLiteral("1 1 1 0 1"));
    EXPECT_EQ(f.control.restarts, 0);
    const auto& calls = f.prompter.calls();
    // The progress window is recorded as a call of kind progress with the title 启用新年度.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const testing_support::PromptCall& c) {
        return c.kind == QStringLiteral("progress") && c.title == QStringLiteral("启用新年度");
    }));
}
