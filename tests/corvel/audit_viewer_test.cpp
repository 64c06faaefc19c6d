// 信息查询 → 操作日志: administrators only, filters, export and the chain check.
#include "app_fixture.h"

#include "corvel/admin/audit_log_window.h"
#include "corvel/db/audit_query.h"
#include "corvel/db/audit_trail.h"
#include "corvel/widgets/list_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Entries of two operators on two days, written as the program writes them.
struct ViewerFixture : AppFixture {
    // Opens the fixture's database and writes four entries through recordAudit, the same call the
    // program uses. Before each write the actor's clock is replaced with one that returns a fixed
    // time, so the grid's dates and the date filters below give the same result on every run.
    ViewerFixture() {
        EXPECT_TRUE(db.open(file(QStringLiteral("swdata.mdb")), kDbPassword));
        const auto write = [this](const QString& who, const QDateTime& at, const QString& action,
                                  const QString& key) {
            db.auditActor() = {who, QStringLiteral("登记室"), [at] { return at; }};
            EXPECT_TRUE(recordAudit(
                db, {action, QStringLiteral("承办文件"), key, {}, {{QStringLiteral("文件标题"), key}}}));
        };
        // The two days are eleven days apart, so a start or end date set to either day splits the
        // entries into two pairs.
        const QDateTime dayOne(QDate(2026, 12, 1), QTime(8, 30)), dayTwo(QDate(2026, 12, 12), QTime(9, 0));
        write(QStringLiteral("张三"), dayOne, audit::kRegister, QStringLiteral("20260001"));
        write(QStringLiteral("张三"), dayOne, audit::kRegister, QStringLiteral("20260002"));
        write(QStringLiteral("李四"), dayTwo, audit::kModify, QStringLiteral("20260001"));
        write(QStringLiteral("李四"), dayTwo, audit::kDelete, QStringLiteral("CY20260010"));
    }
    // Looks a child up by its object name; a missing widget fails the test with that name in the
    // message.
    template <typename T> T* find(AuditLogWindow& w, const char* name) {
        T* widget = w.findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // Reads the given column of data rows 1 through dataRowCount. The default column 6 holds the
    // file number, as the first expectation below shows.
    QStringList shown(AuditLogWindow& w, int column = 6) {
        QStringList out;
        const ListGridModel& model = find<ListGrid>(w, "操作日志列表")->model();
        for (int row = 1; row <= model.dataRowCount(); ++row)
            out << model.text(row, column);
        return out;
    }
};

} // namespace

TEST(AuditViewer, FiltersByDatesOperatorActionAndNumber) {
    ViewerFixture f;
    AuditLogWindow w(f.context);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("操作日志"));
    // With no filter the grid lists all four entries in the order they were written.
    EXPECT_EQ(f.shown(w), (QStringList{"20260001", "20260002", "20260001", "CY20260010"}));
    EXPECT_EQ(f.shown(w, 1).front(), QStringLiteral("2026年12月1日8时30分"));
    EXPECT_EQ(f.find<QLabel>(w, "记录数标签")->text(), QStringLiteral("共 4 条记录"));
    auto* operators = f.find<QComboBox>(w, "操作员组合框");
    // The operator list holds one entry for "all" and each distinct operator once: two operators
    // with two entries each give three items.
    EXPECT_EQ(operators->count(), 3); // 全部, 李四, 张三

    // A start date equal to the second day keeps only the two entries written that day.
    f.find<QDateEdit>(w, "开始日期")->setDate(QDate(2026, 12, 12));
    QTest::mouseClick(f.find<QPushButton>(w, "查询按钮"), Qt::LeftButton);
    EXPECT_EQ(f.shown(w), (QStringList{"20260001", "CY20260010"}));

    // The end date counts its whole day: an end date equal to the first day still keeps the
    // entries written there at 8:30.
    f.find<QDateEdit>(w, "开始日期")->setDate(QDate(2026, 11, 1));
    f.find<QDateEdit>(w, "结束日期")->setDate(QDate(2026, 12, 1));
    QTest::mouseClick(f.find<QPushButton>(w, "查询按钮"), Qt::LeftButton);
    EXPECT_EQ(f.shown(w), (QStringList{"20260001", "20260002"}));

    f.find<QDateEdit>(w, "结束日期")->setDate(QDate(2026, 12, 31));
    // Operator and action filters combine, so only the second operator's deletion is left.
    operators->setCurrentText(QStringLiteral("李四"));
    f.find<QComboBox>(w, "操作组合框")->setCurrentText(QStringLiteral("删除"));
    QTest::mouseClick(f.find<QPushButton>(w, "查询按钮"), Qt::LeftButton);
    EXPECT_EQ(f.shown(w), QStringList{"CY20260010"});

    // Index 0 is the "all" item in both lists. The date range still covers both days.
    operators->setCurrentIndex(0);
    f.find<QComboBox>(w, "操作组合框")->setCurrentIndex(0);
    // The number filter matches any part of the number: "0001" occurs in 20260001 but not in
    // 20260002 or CY20260010. Pressing Return runs the query without the button.
    QTest::keyClicks(f.find<QLineEdit>(w, "编号编辑框"), "0001");
    QTest::keyClick(f.find<QLineEdit>(w, "编号编辑框"), Qt::Key_Return);
    EXPECT_EQ(f.shown(w), (QStringList{"20260001", "20260001"}));
}

TEST(AuditViewer, TheCheckNamesTheFirstBrokenEntry) {
    ViewerFixture f;
    AuditLogWindow w(f.context);
    QTest::mouseClick(f.find<QPushButton>(w, "校验按钮"), Qt::LeftButton);
    // One check gives exactly one message.
    ASSERT_EQ(f.prompter.messages().size(), 1u);
    // On a fresh workstation no anchor is stored yet, so the message reports zero anchors.
    EXPECT_EQ(
        f.prompter.messages().back().text,
        QStringLiteral("操作日志校验通过：共 4 条记录，没有发现改动；已与本工作站记下的 0 个锚点核对。"));
    EXPECT_EQ(f.prompter.messages().back().title, QStringLiteral("温馨提示"));
    EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Information);

    // Editing a column without recomputing the hashes breaks the chain at the edited row, so the
    // message names sequence 3.
    ASSERT_TRUE(f.db.execute(QStringLiteral("update 操作日志 set 操作员='王五' where 序号=3")));
    QTest::mouseClick(f.find<QPushButton>(w, "校验按钮"), Qt::LeftButton);
    EXPECT_EQ(f.prompter.messages().back().text,
              QStringLiteral("操作日志校验未通过：序号为 3 的记录已被改动或其前面的记录已被删除，"
                             "从这条记录起的日志不可信。"));
    EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Critical);
}

// Whoever holds the database key can rewrite entries and recompute every hash after them, or cut the
// trail's end: the chain then holds, but the head this workstation anchored at its last check does not.
TEST(AuditViewer, ARecomputedOrShortenedChainFailsAgainstTheAnchors) {
    struct Case {
        const char* what;
        std::function<void(RegistryDb&)> tamper;
    };
    const Case cases[] = {
        {"entry 3 rewritten, hashes recomputed",
         [](RegistryDb& db) {
             // Rewrites every row in order, setting its previous hash to the new hash of the row
             // before. This keeps every link valid after the edit to entry 3.
             QString previous;
             for (AuditRecord r : auditRecords(db, {})) {
                 if (r.sequence == 3)
                     r.operatorName = QStringLiteral("王五");
                 r.previousHash = previous;
                 r.hash = auditHash(r);
                 previous = r.hash;
                 ASSERT_TRUE(
                     db.execute(QStringLiteral("update 操作日志 set 操作员=?, 前哈希=?, 哈希=? where 序号=?"),
                                {r.operatorName, r.previousHash, r.hash, r.sequence}));
             }
         }},
        {"the last two entries deleted",
         [](RegistryDb& db) {
             // Deleting entries 3 and 4 leaves entries 1 and 2 with their links intact.
             ASSERT_TRUE(db.execute(QStringLiteral("delete from 操作日志 where 序号 >= 3")));
         }},
    };
    for (const Case& c : cases) {
        // A new fixture and window for each case, so one case's tampering cannot reach the next.
        ViewerFixture f;
        AuditLogWindow w(f.context);
        const auto verify = [&] {
            QTest::mouseClick(f.find<QPushButton>(w, "校验按钮"), Qt::LeftButton);
            return f.prompter.messages().back().text;
        };
        // This first check passes and stores the chain's head. The later check compares the
        // tampered log against it and reports sequence 4, the anchored head.
        EXPECT_EQ(
            verify(),
            QStringLiteral("操作日志校验通过：共 4 条记录，没有发现改动；已与本工作站记下的 0 个锚点核对。"))
            << c.what;
        c.tamper(f.db);
        // verifyAuditChain checks only the links between rows, and both kinds of tampering leave
        // those links intact.
        EXPECT_EQ(verifyAuditChain(f.db).firstBroken, std::nullopt) << c.what << ": the chain alone holds";
        EXPECT_EQ(verify(), QStringLiteral("操作日志校验未通过：序号为 4 的记录与本工作站记下的不符，"
                                           "日志已被整段改写或删除，从这条记录起的日志不可信。"))
            << c.what;
        EXPECT_EQ(f.prompter.messages().back().icon, common::MessageIcon::Critical) << c.what;
    }
}

TEST(AuditViewer, ExportsTheShownEntriesToTheWorkbook) {
    ViewerFixture f;
    AuditLogWindow w(f.context);
    // Filtering on the modify action leaves one entry. The export writes the shown entries to the
    // workbook, and the shell is then called once with its path.
    f.find<QComboBox>(w, "操作组合框")->setCurrentText(QStringLiteral("修改"));
    QTest::mouseClick(f.find<QPushButton>(w, "查询按钮"), Qt::LeftButton);
    QTest::mouseClick(f.find<QPushButton>(w, "导出按钮"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("查询记录.xlsx"))));
    ASSERT_EQ(f.shell.calls.size(), 1u);
    EXPECT_EQ(f.shell.calls.front().args, QStringList{f.file(QStringLiteral("查询记录.xlsx"))});
}

TEST(AuditViewer, OnlyAdministratorsSeeTheMenuItem) {
    // The rights value is written to the 联系电话 column of every user, so whoever logs in has the
    // rights under test.
    for (const bool administrator : {true, false}) {
        AppFixture f;
        f.standAlone();
        {
            // The scope ends this connection's lifetime before the main window starts on the same
            // file.
            RegistryDb db;
            ASSERT_TRUE(db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
            ASSERT_TRUE(db.execute(QStringLiteral("update 用户表 set 联系电话=?"),
                                   {administrator ? kAdministratorRights : kOrdinaryRights}));
        }
        MainWindow w(f.context);
        ASSERT_TRUE(w.start());
        auto* item = w.findChild<QAction*>(QStringLiteral("操作日志"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->isVisible(), administrator);
        // The test also triggers the item directly, to show that no window opens for an ordinary
        // operator even without the menu.
        item->trigger();
        EXPECT_EQ(f.modals.contains(QStringLiteral("操作日志")), administrator);
    }
}
