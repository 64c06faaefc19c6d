// The tab "发文登记管理" driven through its real widgets: registration, loading, modifying and deleting,
// number styles, electronic documents and the query.
#include "outgoing_fixture.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>

using namespace corvel;
using namespace corvel_testing;

namespace {

// These are the captions the two main buttons switch between, and the prompt title some messages
// use instead of kDefaultTitle.
const QString kSave = QStringLiteral("保存");
const QString kRegister = QStringLiteral("登记");
const QString kModify = QStringLiteral("修改");
const QString kFriendly = QStringLiteral("温馨提示");

// These boxes are read-only in View and writable while registering or modifying.
const char* const kLockedBoxes[] = {"编辑框签发人", "编辑框印刷份", "编辑框字号1", "编辑框标题1",
                                    "编辑框页数"};
// These combos are disabled in View; they start with no choice, and a save clears their choice
// again.
const char* const kLockedCombos[] = {"组合框拟稿", "组合框文种2", "组合框密级1", "组合框等级发",
                                     "组合框公开"};

// Checks both sides of the lock: the listed boxes and combos follow open, while the scope, 抄报 and
// 抄送 boxes, the date and the electronic-document list stay usable in every state.
void expectOpen(const OutgoingWindow& t, bool open) {
    for (const char* name : kLockedBoxes)
        EXPECT_EQ(t.edit(name)->isReadOnly(), !open) << name;
    for (const char* name : kLockedCombos)
        EXPECT_EQ(t.combo(name)->isEnabled(), open) << name;
    for (const char* name : {"编辑框发文范围", "编辑框抄报", "编辑框抄送"})
        EXPECT_FALSE(t.edit(name)->isReadOnly()) << name;
    EXPECT_TRUE(t.find<QDateEdit>("日期发文1")->isEnabled());
    EXPECT_TRUE(t.find<QListWidget>("列表框发文附件")->isEnabled());
}

// Starts a registration and fills every box a save needs.
void fillRegistration(OutgoingWindow& t, const QString& number = QStringLiteral("X发〔2026〕1号")) {
    // Clicking 按钮登记1 first enters registration, which empties the list and opens the locked boxes
    // and combos before they are filled.
    t.click("按钮登记1");
    t.find<QDateEdit>("日期发文1")->setDate(QDate(2026, 11, 30));
    t.choose("组合框拟稿", QStringLiteral("财务科"));
    t.type("编辑框签发人", QStringLiteral("王五"));
    t.type("编辑框发文范围", QStringLiteral("各乡镇"));
    t.choose("组合框文种2", QStringLiteral("请示"));
    t.type("编辑框字号1", number);
    t.choose("组合框密级1", QStringLiteral("机密"));
    t.choose("组合框等级发", QStringLiteral("特急"));
    t.type("编辑框页数", QStringLiteral("4"));
    t.type("编辑框印刷份", QStringLiteral("20"));
    t.choose("组合框公开", QStringLiteral("不予公开"));
    // The single quotes must reach storage unchanged, as the check on the stored title shows.
    t.type("编辑框标题1", QStringLiteral("关于'经费'的请示"));
    t.type("编辑框抄报", QStringLiteral("市政府"));
    t.type("编辑框抄送", QStringLiteral("县财政局"));
}

// Writes a file under 选择/ whose content is its own name, so after a copy storedEdoc can tell which
// source ended up where.
QString chosenFile(const OutgoingWindow& t, const QString& name) {
    const QString path = t.f.file(QStringLiteral("选择/") + name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8());
    return path;
}

// An empty result stands for a missing copy, because every file chosenFile writes has non-empty
// content.
QString storedEdoc(const OutgoingWindow& t, const QString& entry) {
    QFile file(t.f.file(QStringLiteral("发文电子版/") + entry));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(OutgoingForm, StartsInViewWithEveryControlNamedAndLabelled) {
    OutgoingWindow t;
    EXPECT_EQ(t.caption("按钮登记1"), kRegister);
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    EXPECT_EQ(t.caption("按钮发文删除"), QStringLiteral("删除"));
    EXPECT_EQ(t.caption("按钮打印处理笺"), QStringLiteral("打印处理笺"));
    EXPECT_EQ(t.caption("按钮退出1"), QStringLiteral("退出系统"));
    expectOpen(t, false);
    // Filled at start-up, then nothing selected.
    for (const char* name : kLockedCombos) {
        EXPECT_GT(t.combo(name)->count(), 0) << name;
        EXPECT_EQ(t.combo(name)->currentIndex(), -1) << name;
    }
    // The first department item is 办公室.
    EXPECT_EQ(t.combo("组合框拟稿")->itemText(0), QStringLiteral("办公室"));
    // The query's kind combo offers as many kinds as the form's.
    EXPECT_EQ(t.combo("组合框文种发查")->count(), t.combo("组合框文种2")->count());
    EXPECT_EQ(t.edit("编辑框页数")->text(), QStringLiteral("1"));
    EXPECT_EQ(t.edit("编辑框印刷份")->text(), QStringLiteral("1"));
    EXPECT_EQ(t.find<QDateEdit>("日期发文1")->date(), QDate(2026, 12, 12));
    EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("正文无")});
    // The style list stays hidden until the number box is double-clicked.
    EXPECT_FALSE(t.shown("列表框发文号"));
    // The list keeps all 16 columns, but column 11, the stored electronic-document text, has zero
    // width: it is hidden yet read back when a row is loaded.
    ASSERT_EQ(t.list().model().columnCount(), 16);
    EXPECT_EQ(t.list().columnWidthPx(11), 0);

    const struct {
        const char* box;
        const char* label;
    } labels[] = {
        {"日期发文1", "发文日期"},      {"组合框拟稿", "拟稿部门"},   {"编辑框签发人", "签发人"},
        {"编辑框发文范围", "发文范围"}, {"组合框文种2", "文  种"},    {"编辑框字号1", "发文字号"},
        {"组合框密级1", "文件密级"},    {"组合框等级发", "文件等级"}, {"编辑框页数", "文件页数"},
        {"编辑框印刷份", "印刷份数"},   {"组合框公开", "公开属性"},   {"编辑框标题1", "文件标题"},
        {"编辑框抄报", "抄报："},       {"编辑框抄送", "抄送："},     {"列表框发文附件", "电子文档"}};
    for (const auto& l : labels) {
        QWidget* box = t.find<QWidget>(l.box);
        bool found = false;
        // A label counts only if its buddy is the box and its text matches exactly, including the
        // spacing and the full-width colon.
        for (QLabel* label : t.w->findChildren<QLabel*>())
            found = found || (label->buddy() == box && label->text() == QString::fromUtf8(l.label));
        EXPECT_TRUE(found) << l.box;
    }
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"按钮加正文", "加正文"},   {"按钮加附件", "加附件"}, {"按钮附件打开2", "打开"},
                   {"按钮删除", "删除"},       {"按钮清空", "清空"},     {"查询发文", "查   询"},
                   {"查询今天2", "删   除"},   {"按钮15", "打印清单"},   {"按钮10", "导出至Excel"},
                   {"选择框时间发查", "时间"}, {"选择框文种", "文种"},   {"选择框标题1", "文件标题"},
                   {"选择框字号1", "文件字号"}};
    for (const auto& b : buttons)
        EXPECT_EQ(t.find<QAbstractButton>(b.name)->text(), QString::fromUtf8(b.text)) << b.name;
    // These controls are only looked up by name.
    for (const char* name : {"日期框始", "日期框结束", "编辑框标1", "编辑框号1", "发文显示区"})
        t.find<QWidget>(name);

    t.click("按钮退出1");
    // The exit button asks the application control to exit once, with code 0.
    EXPECT_EQ(t.f.control.exits, std::vector<int>{0});
}

TEST(OutgoingForm, RegistersADocumentAndKeepsTheElectronicList) {
    OutgoingWindow t;
    // One seeded row is listed before registering, so the test can see that entering registration
    // empties the list.
    t.seed(QStringLiteral("Y发〔2026〕1号"));
    t.queryAll();
    ASSERT_EQ(t.rows(), 1);
    // An entry added to the electronic-document list before registering survives the switch into
    // registration and is saved with the document.
    t.find<QListWidget>("列表框发文附件")->addItem(QStringLiteral("X发〔2026〕1号附件1、a.doc"));

    fillRegistration(t);
    EXPECT_EQ(t.caption("按钮登记1"), kSave);
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    expectOpen(t, true);
    EXPECT_EQ(t.rows(), 0) << "entering registration empties the list";
    // A second click on the same button, now captioned 保存, saves.
    t.click("按钮登记1");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefaultTitle}});
    EXPECT_EQ(t.caption("按钮登记1"), kRegister);
    expectOpen(t, false);
    ASSERT_EQ(t.rows(), 1);
    // The columns are serial, date, department, signer, scope, secrecy, copies, number, title,
    // kind, pages, electronic documents, level, openness, 抄报 and 抄送. A date at midnight shows
    // without a time, and the electronic-document text ends with a comma.
    EXPECT_EQ(
        t.list().model().rowTexts(1),
        (QStringList{QStringLiteral("1"), QStringLiteral("2026年11月30日"), QStringLiteral("财务科"),
                     QStringLiteral("王五"), QStringLiteral("各乡镇"), QStringLiteral("机密"),
                     QStringLiteral("20"), QStringLiteral("X发〔2026〕1号"),
                     QStringLiteral("关于'经费'的请示"), QStringLiteral("请示"), QStringLiteral("4"),
                     QStringLiteral("正文无,X发〔2026〕1号附件1、a.doc,"), QStringLiteral("特急"),
                     QStringLiteral("不予公开"), QStringLiteral("市政府"), QStringLiteral("县财政局")}));
    // The date is stored with a zero time of day.
    EXPECT_EQ(t.stored("发文时间").back(), QStringLiteral("2026-11-30 00:00:00"));
    EXPECT_EQ(t.stored("印刷份数").back(), QStringLiteral("20"));
    // The page count is stored in the column 领导批示.
    EXPECT_EQ(t.stored("领导批示").back(), QStringLiteral("4"));
    EXPECT_EQ(t.stored("附件").back(), QStringLiteral("正文无,X发〔2026〕1号附件1、a.doc,"));
    EXPECT_EQ(t.stored("文件标题").back(), QStringLiteral("关于'经费'的请示"));

    // The reset empties these and clears the choices; the rest stays for the next document.
    for (const char* name : {"编辑框签发人", "编辑框字号1", "编辑框标题1", "编辑框发文范围"})
        EXPECT_TRUE(t.edit(name)->text().isEmpty()) << name;
    for (const char* name : kLockedCombos)
        EXPECT_EQ(t.combo(name)->currentIndex(), -1) << name;
    EXPECT_EQ(t.edit("编辑框印刷份")->text(), QStringLiteral("20"));
    EXPECT_EQ(t.edit("编辑框抄送")->text(), QStringLiteral("县财政局"));
    EXPECT_EQ(t.items("列表框发文附件"),
              (QStringList{QStringLiteral("正文无"), QStringLiteral("X发〔2026〕1号附件1、a.doc")}));

    // The next registration carries the same entries; the list shows the documents registered since.
    t.f.prompter.clear();
    fillRegistration(t, QStringLiteral("X发〔2026〕2号"));
    t.click("按钮登记1");
    expectMessages(t.f.prompter, {{QStringLiteral("保存成功！"), kDefaultTitle}});
    ASSERT_EQ(t.rows(), 1);
    // The new row is numbered 1 because entering registration emptied the list again.
    EXPECT_EQ(t.list().model().text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(t.stored("附件").back(), QStringLiteral("正文无,X发〔2026〕1号附件1、a.doc,"));
    // There are three stored numbers: the seeded one and the two registrations.
    EXPECT_EQ(t.stored("发文字号").size(), 3);
}

TEST(OutgoingForm, SaveChecksTheFieldsInOrderAndKeepsRegistering) {
    {
        OutgoingWindow t;
        t.click("按钮登记1");
        t.type("编辑框签发人", QStringLiteral("王五"));
        t.click("按钮登记1");
        // The department is refused first although the signer is typed, and the form stays in
        // registration with nothing stored.
        expectMessages(t.f.prompter, {{QStringLiteral("请选择拟稿处室"), kDefaultTitle}});
        EXPECT_EQ(t.caption("按钮登记1"), kSave);
        expectOpen(t, true);
        EXPECT_TRUE(t.stored("发文字号").isEmpty());
    }
    const struct {
        const char* empty;
        const char* message;
    } cases[] = {{"编辑框签发人", "请填写签发人"},
                 {"编辑框发文范围", "请填写发文范围"},
                 {"编辑框印刷份", "请填写印刷份数"},
                 {"编辑框字号1", "请填写文件字号"},
                 {"编辑框标题1", "请输入文件标题"}};
    for (const auto& c : cases) {
        OutgoingWindow t;
        fillRegistration(t);
        // An emptied copies box is refused by the checks, before the whole-number rule is reached.
        t.type(c.empty, QString());
        t.type("编辑框抄送", QStringLiteral("  ")); // focus elsewhere
        t.click("按钮登记1");
        expectMessages(t.f.prompter, {{QString::fromUtf8(c.message), kDefaultTitle}});
        // The refusal moves the focus to the empty box, away from 编辑框抄送 where the typing had left
        // it.
        EXPECT_EQ(QApplication::focusWidget(), t.edit(c.empty)) << c.empty;
        EXPECT_EQ(t.caption("按钮登记1"), kSave);
        EXPECT_TRUE(t.stored("发文字号").isEmpty());
    }
}

TEST(OutgoingForm, CopiesThatAreNotAWholeNumberAreRefusedAndNothingIsWritten) {
    OutgoingWindow t;
    fillRegistration(t);
    // 二十 is not empty, so the checks pass and the store refuses it, with the general failure
    // message.
    t.type("编辑框印刷份", QStringLiteral("二十"));
    t.click("按钮登记1");
    expectMessages(t.f.prompter, {{QStringLiteral("对不起，保存失败，请检查。"), kDefaultTitle}});
    EXPECT_EQ(t.caption("按钮登记1"), kSave);
    EXPECT_TRUE(t.stored("发文字号").isEmpty());
    EXPECT_EQ(t.rows(), 0);

    // Modifying with such a count fails the same way and leaves the record as it was.
    t.type("编辑框印刷份", QStringLiteral("20"));
    // The form is still registering, so fixing the count and clicking again saves; startModifying
    // then loads row 1 and enters modifying.
    t.click("按钮登记1");
    t.startModifying(1);
    t.f.prompter.clear();
    t.type("编辑框印刷份", QStringLiteral("2.5"));
    t.click("按钮修改1");
    // The modify failure has its own message, the form stays in modifying, and the stored count is
    // still 20.
    expectMessages(t.f.prompter, {{QStringLiteral("数据修改保存失败！"), kDefaultTitle}});
    EXPECT_EQ(t.caption("按钮修改1"), kSave);
    EXPECT_EQ(t.stored("印刷份数"), QStringList{QStringLiteral("20")});
}

TEST(OutgoingForm, DoubleClickLoadsTheRowAndShowsStoredChoicesThatAreNoItems) {
    OutgoingWindow t;
    // The second seed adds the secrecy 内部 and a kind that no combo lists.
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("第一份"),
           QDateTime(QDate(2026, 11, 2), QTime(15, 4)));
    t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("第二份"),
           QDateTime(QDate(2026, 10, 1), QTime(0, 0)), QStringLiteral("内部"),
           QStringLiteral("不存在的文种"));
    t.queryAll();
    t.doubleClickRow(1);
    // Only the date part of the stored 15:04 reaches the date box.
    EXPECT_EQ(t.find<QDateEdit>("日期发文1")->date(), QDate(2026, 11, 2));
    // These values come from seed, which gives every document them unless told otherwise.
    EXPECT_EQ(t.edit("编辑框签发人")->text(), QStringLiteral("张三"));
    EXPECT_EQ(t.edit("编辑框发文范围")->text(), QStringLiteral("各科室"));
    EXPECT_EQ(t.edit("编辑框印刷份")->text(), QStringLiteral("12"));
    EXPECT_EQ(t.edit("编辑框字号1")->text(), QStringLiteral("X发〔2026〕1号"));
    EXPECT_EQ(t.edit("编辑框标题1")->text(), QStringLiteral("第一份"));
    EXPECT_EQ(t.edit("编辑框页数")->text(), QStringLiteral("3"));
    EXPECT_EQ(t.edit("编辑框抄报")->text(), QStringLiteral("市政府"));
    EXPECT_EQ(t.edit("编辑框抄送")->text(), QStringLiteral("县财政局"));
    EXPECT_EQ(t.combo("组合框拟稿")->currentText(), QStringLiteral("财务科"));
    EXPECT_EQ(t.combo("组合框密级1")->currentText(), QStringLiteral("秘密"));
    EXPECT_EQ(t.combo("组合框文种2")->currentText(), QStringLiteral("通知"));
    EXPECT_EQ(t.combo("组合框等级发")->currentText(), QStringLiteral("加急"));
    EXPECT_EQ(t.combo("组合框公开")->currentText(), QStringLiteral("主动公开"));
    EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("正文无")});
    // Loading a row leaves the form in View.
    EXPECT_EQ(t.caption("按钮登记1"), kRegister);
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    expectOpen(t, false);

    // 内部 and the unknown kind are no items: they are shown as stored, for that record only.
    t.doubleClickRow(2);
    EXPECT_EQ(t.edit("编辑框标题1")->text(), QStringLiteral("第二份"));
    EXPECT_EQ(t.combo("组合框密级1")->currentText(), QStringLiteral("内部"));
    EXPECT_EQ(t.combo("组合框文种2")->currentText(), QStringLiteral("不存在的文种"));
    // Loading another record takes the temporary 内部 item out again, so it cannot be chosen for a
    // new document.
    t.doubleClickRow(1);
    EXPECT_EQ(t.combo("组合框密级1")->currentText(), QStringLiteral("秘密"));
    EXPECT_EQ(t.combo("组合框密级1")->findText(QStringLiteral("内部")), -1);

    // An empty electronic-document text reads back as its one placeholder entry.
    t.list().model().setText(2, 11, QString());
    t.doubleClickRow(2);
    EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("无电子文档")});
}

TEST(OutgoingForm, ModifyChangesOnlyTheLoadedDocument) {
    OutgoingWindow t;
    // Two documents share number and title.
    t.seed(QStringLiteral("X发〔2026〕1号"));
    t.seed(QStringLiteral("X发〔2026〕1号"));
    t.seed(QStringLiteral("X发〔2026〕2号"));
    t.queryAll();

    // Nothing loaded yet.
    t.clickRow(2);
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要修改的记录"), kDefaultTitle}});

    t.doubleClickRow(2);
    t.f.prompter.clear();
    // Answering No to the confirmation leaves the form in View.
    t.f.prompter.answerNo();
    t.click("按钮修改1");
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    expectOpen(t, false);
    t.f.prompter.answerYes();
    t.click("按钮修改1");
    // Two prompts in all, one confirmation per click; the second, answered Yes, is the yes/no
    // question.
    ASSERT_EQ(t.f.prompter.calls().size(), 2u);
    EXPECT_EQ(t.f.prompter.calls()[1].kind, QStringLiteral("yesno"));
    EXPECT_EQ(t.f.prompter.calls()[1].text, QStringLiteral("确认要修改吗？"));
    EXPECT_EQ(t.caption("按钮修改1"), kSave);
    EXPECT_EQ(t.caption("按钮登记1"), kRegister);
    expectOpen(t, true);
    EXPECT_EQ(t.edit("编辑框标题1")->text(), QStringLiteral("关于春季防火的通知"))
        << "the form keeps its contents";

    t.type("编辑框签发人", QStringLiteral("李四"));
    t.find<QDateEdit>("日期发文1")->setDate(QDate(2026, 12, 1));
    // Another row chosen meanwhile does not change which document is modified.
    t.clickRow(3);
    t.f.prompter.clear();
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{QStringLiteral("修改并保存成功！"), kDefaultTitle}});
    // Stored in id order, only the middle row, the loaded twin, has the new signer; the twin with
    // the same number and title keeps 张三.
    EXPECT_EQ(t.stored("签发人"),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("张三")}));
    EXPECT_EQ(t.stored("发文时间")[1], QStringLiteral("2026-12-01 00:00:00"));
    // The list row is updated in place and keeps its serial 2.
    EXPECT_EQ(t.list().model().text(2, 3), QStringLiteral("李四"));
    EXPECT_EQ(t.list().model().text(2, 1), QStringLiteral("2026年12月1日"));
    EXPECT_EQ(t.list().model().text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(t.list().model().text(3, 3), QStringLiteral("张三"));
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    expectOpen(t, false);
    // After the save the form returns to View and empties the signer box.
    EXPECT_TRUE(t.edit("编辑框签发人")->text().isEmpty());

    // The form shows no document any more.
    t.f.prompter.clear();
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要修改的记录"), kDefaultTitle}});
}

TEST(OutgoingForm, RegisterAndModifyLeaveEachOther) {
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"));
    t.queryAll();
    t.startModifying(1);
    ASSERT_EQ(t.caption("按钮修改1"), kSave);
    // Clicking 按钮登记1 while modifying switches to registering, gives 修改 its caption back and
    // empties the number box.
    t.click("按钮登记1");
    EXPECT_EQ(t.caption("按钮登记1"), kSave);
    EXPECT_EQ(t.caption("按钮修改1"), kModify);
    EXPECT_TRUE(t.edit("编辑框字号1")->text().isEmpty());
    // 修改 leaves registering; the emptied list has no row to modify.
    t.f.prompter.clear();
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要修改的记录"), kDefaultTitle}});
    EXPECT_EQ(t.caption("按钮登记1"), kRegister);
    expectOpen(t, false);
}

TEST(OutgoingForm, DeleteRemovesOnlyTheChosenDocumentAndQueriesAgain) {
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("同名"));
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("同名"));
    t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("另一份"));
    // Nothing is selected yet, so the delete is refused.
    t.click("按钮发文删除");
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要删除的记录"), kDefaultTitle}});

    t.queryAll();
    // Registering empties the list; the query then refills it and leaves registering.
    t.click("按钮登记1");
    ASSERT_EQ(t.rows(), 0);
    t.queryAll();
    EXPECT_EQ(t.caption("按钮登记1"), kRegister) << "the query leaves registering";
    t.clickRow(2);
    t.f.prompter.clear();
    t.f.prompter.answerText(QStringLiteral("登记错误"));
    t.click("按钮发文删除");
    // The success message names the number without the title; one of the two 同名 rows goes and the
    // other stays.
    expectMessages(t.f.prompter, {{QStringLiteral("删除X发〔2026〕1号文件成功！"), kDefaultTitle}});
    ASSERT_EQ(t.f.prompter.calls().size(), 2u) << "only the reason is asked";
    EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("item"));
    EXPECT_EQ(t.stored("文件标题"), (QStringList{QStringLiteral("同名"), QStringLiteral("另一份")}));
    ASSERT_EQ(t.rows(), 2);
    // The list is queried again, so the remaining rows are renumbered and 另一份 moves up from serial
    // 3 to 2.
    EXPECT_EQ(t.list().model().text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(t.list().model().text(2, 8), QStringLiteral("另一份"));
}

TEST(OutgoingForm, DeleteFromTheQueryAsksFirst) {
    OutgoingWindow t;
    // This button, captioned 删   除 on the query side, refuses with its own message when no row is
    // chosen.
    t.click("查询今天2");
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要删除的收文记录"), kDefaultTitle}});

    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("同名"));
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("同名"));
    t.queryAll();
    t.clickRow(1);
    t.f.prompter.clear();
    t.f.prompter.answerNo();
    t.click("查询今天2");
    // Answering No ends the delete at one prompt, with both rows still stored.
    ASSERT_EQ(t.f.prompter.calls().size(), 1u);
    EXPECT_EQ(t.f.prompter.calls()[0].text, QStringLiteral("你真的要删除这条记录吗，请确认！"));
    EXPECT_EQ(t.stored("文件标题").size(), 2);

    // The loaded document is the one deleted: modifying it afterwards is refused.
    t.doubleClickRow(1);
    t.f.prompter.clear();
    t.f.prompter.answerYes();
    // The confirmation is answered Yes, then the reason is given; the success message here puts
    // the title before the number.
    t.f.prompter.answerText(QStringLiteral("登记错误"));
    t.click("查询今天2");
    expectMessages(t.f.prompter, {{QStringLiteral("删除同名X发〔2026〕1号文件成功！"), kDefaultTitle}});
    EXPECT_EQ(t.stored("文件标题").size(), 1);
    EXPECT_EQ(t.rows(), 1);
    t.clickRow(1);
    t.f.prompter.clear();
    t.click("按钮修改1");
    // The deleted document was the loaded one, so modifying is refused even with a row selected.
    expectMessages(t.f.prompter, {{QStringLiteral("请选择要修改的记录"), kDefaultTitle}});
}

TEST(OutgoingForm, DocumentNumbersAreNormalisedOnceWhenTyped) {
    OutgoingWindow t;
    t.click("按钮登记1");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"X发[2020]5号", "X发〔2020〕5号"},
                 {"X发[2020][1]", "X发〔2020〕[1]"},
                 {"X发(2020)(3)号", "X发〔2020〕(3)号"}};
    for (const auto& c : cases) {
        // typeKeys sends key presses, and the normalising happens when the focus leaves the box.
        t.typeKeys("编辑框字号1", QString::fromUtf8(c.typed));
        t.edit("编辑框标题1")->setFocus();
        // Only the first bracket pair becomes 〔〕, whether typed as [] or (); later pairs such as
        // [1] or (3) stay as typed.
        EXPECT_EQ(t.edit("编辑框字号1")->text(), QString::fromUtf8(c.shown));
        // Entering and leaving again changes nothing.
        t.edit("编辑框字号1")->setFocus();
        t.edit("编辑框标题1")->setFocus();
        EXPECT_EQ(t.edit("编辑框字号1")->text(), QString::fromUtf8(c.shown));
    }
}

TEST(OutgoingForm, PickedStyleGetsTheNextSerial) {
    OutgoingWindow t([](AppFixture& f) {
        // The hook adds the style X发[2020], with half-width brackets, to the 文号样式 table of
        // swdata.mdb.
        ASSERT_TRUE(f.db.open(f.file(QStringLiteral("swdata.mdb")), kDbPassword));
        ASSERT_TRUE(f.db.execute(QStringLiteral("insert into 文号样式 (文号) values (?)"),
                                 {QStringLiteral("X发[2020]")}));
        f.db.close();
    });
    for (const char* number : {"X发〔2020〕1号", "X发〔2020〕2号", "X发〔2020〕9号", "Y发〔2020〕1号"})
        t.seed(QString::fromUtf8(number));
    t.click("按钮登记1");
    QLineEdit* number = t.edit("编辑框字号1");
    // A double-click on the number box opens the style list.
    QTest::mouseDClick(number, Qt::LeftButton);
    ASSERT_TRUE(t.shown("列表框发文号"));
    // The stored style is shown as written, after the two styles the registry starts with.
    EXPECT_EQ(t.items("列表框发文号"),
              (QStringList{QStringLiteral("办发〔2026〕"), QStringLiteral("办函〔2026〕"),
                           QStringLiteral("X发[2020]")}));
    // Picking a style normalises its brackets before counting, then closes the list.
    t.doubleClickItem("列表框发文号", QStringLiteral("X发[2020]"));
    EXPECT_EQ(number->text(), QStringLiteral("X发〔2020〕4号"));
    EXPECT_FALSE(t.shown("列表框发文号"));

    QTest::mouseDClick(number, Qt::LeftButton);
    ASSERT_TRUE(t.shown("列表框发文号"));
    // The focus has to leave the box and come back for the entry to count.
    number->clearFocus();
    number->setFocus();
    EXPECT_FALSE(t.shown("列表框发文号")) << "entering the box closes the list";
}

TEST(OutgoingEdocs, MainTextAndAttachmentsAreCopiedUnderTheirNames) {
    OutgoingWindow t;
    // The target folder is made here; the window copies into it.
    ASSERT_TRUE(QDir(t.f.dir.path()).mkdir(QStringLiteral("发文电子版")));
    t.click("按钮加正文");
    // Without a number no main text can be added; this prompt uses kFriendly and no icon.
    expectMessages(t.f.prompter, {{QStringLiteral("请先确定发文字号"), kFriendly}});
    EXPECT_EQ(t.f.prompter.messages()[0].icon, common::MessageIcon::None);

    t.click("按钮登记1");
    // The number is typed with a space inside.
    t.type("编辑框字号1", QStringLiteral("X发〔2026〕 3号"));
    const QString first = chosenFile(t, QStringLiteral("稿一.doc"));
    const QString second = chosenFile(t, QStringLiteral("稿二.docx"));
    t.f.prompter.clear();
    t.f.prompter.answerFile(first);
    t.click("按钮加正文");
    t.f.prompter.answerFile(second);
    t.click("按钮加正文");
    // Adding a main text shows no message on success.
    EXPECT_TRUE(t.f.prompter.messages().empty());
    // The second main text replaces the first in the list, and the entry name uses the number
    // without its space.
    EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("X发〔2026〕3号【正文】稿二.docx")});
    EXPECT_EQ(storedEdoc(t, QStringLiteral("X发〔2026〕3号【正文】稿一.doc")), QStringLiteral("稿一.doc"))
        << "the first main text stays on disk";
    EXPECT_EQ(storedEdoc(t, QStringLiteral("X发〔2026〕3号【正文】稿二.docx")), QStringLiteral("稿二.docx"));

    // Attachments are numbered by the entries listed before each; the number is taken as typed.
    t.f.prompter.answerFiles(
        {chosenFile(t, QStringLiteral("名单.xls")), chosenFile(t, QStringLiteral("表.pdf"))});
    t.click("按钮加附件");
    const testing_support::PromptCall& dialog = t.f.prompter.calls().back();
    EXPECT_EQ(dialog.kind, QStringLiteral("openFiles"));
    EXPECT_EQ(dialog.text, QStringLiteral("请选择要添加的附件（可多选）...."));
    // Attachment names keep the typed space; the main text counts as one entry, so the two
    // attachments become 附件1 and 附件2.
    EXPECT_EQ(t.items("列表框发文附件"), (QStringList{QStringLiteral("X发〔2026〕3号【正文】稿二.docx"),
                                                      QStringLiteral("X发〔2026〕 3号附件1、名单.xls"),
                                                      QStringLiteral("X发〔2026〕 3号附件2、表.pdf")}));
    EXPECT_EQ(storedEdoc(t, QStringLiteral("X发〔2026〕 3号附件2、表.pdf")), QStringLiteral("表.pdf"));

    // After removing attachment 1 the next one is numbered by the new count.
    t.selectItem("列表框发文附件", 1);
    t.click("按钮删除");
    t.f.prompter.answerFiles({chosenFile(t, QStringLiteral("补充.doc"))});
    // With two entries before it, the new attachment is numbered 附件2 again, the same as the
    // remaining one.
    t.click("按钮加附件");
    EXPECT_EQ(t.items("列表框发文附件"), (QStringList{QStringLiteral("X发〔2026〕3号【正文】稿二.docx"),
                                                      QStringLiteral("X发〔2026〕 3号附件2、表.pdf"),
                                                      QStringLiteral("X发〔2026〕 3号附件2、补充.doc")}));

    // Removing the main text leaves its place; the files stay.
    t.selectItem("列表框发文附件", 0);
    t.click("按钮删除");
    EXPECT_EQ(t.items("列表框发文附件").front(), QStringLiteral("正文无"));
    EXPECT_EQ(t.items("列表框发文附件").size(), 3);
    // Removing an entry does not delete its copy in 发文电子版.
    EXPECT_FALSE(storedEdoc(t, QStringLiteral("X发〔2026〕3号【正文】稿二.docx")).isEmpty());

    t.click("按钮清空");
    EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("正文无")});
    // Clearing restores the placeholder without asking.
    EXPECT_TRUE(t.f.prompter.messages().empty());
}

TEST(OutgoingEdocs, ANumberThatWouldLeaveTheFolderIsRefusedBeforeCopying) {
    // Each number holds .. or a slash or backslash.
    for (const char* number : {"../X发1号", "X发/1号", "X发\\1号", "X发..1号"}) {
        OutgoingWindow t;
        ASSERT_TRUE(QDir(t.f.dir.path()).mkdir(QStringLiteral("发文电子版")));
        t.click("按钮登记1");
        t.type("编辑框字号1", QString::fromUtf8(number));
        // The source file exists, so a refusal cannot come from a missing file.
        chosenFile(t, QStringLiteral("稿.doc"));
        for (const char* button : {"按钮加正文", "按钮加附件"}) {
            t.f.prompter.clear();
            t.click(button);
            // Exactly one prompt, a message naming 发文字号, so no file dialog opens at all.
            ASSERT_EQ(t.f.prompter.calls().size(), 1u) << number << button;
            EXPECT_EQ(t.f.prompter.calls()[0].kind, QStringLiteral("message"));
            EXPECT_TRUE(t.f.prompter.calls()[0].text.contains(QStringLiteral("发文字号"))) << number;
        }
        EXPECT_EQ(t.items("列表框发文附件"), QStringList{QStringLiteral("正文无")});
        // Neither the folder nor the directory above it, where ../ would lead, gets a copy.
        EXPECT_TRUE(QDir(t.f.file(QStringLiteral("发文电子版"))).isEmpty()) << number;
        EXPECT_TRUE(QDir(t.f.dir.path()).entryList({QStringLiteral("*稿.doc")}, QDir::Files).isEmpty())
            << number;
    }
}

TEST(OutgoingEdocs, OpenRemoveAndTheEntryThatTakesNoAttachments) {
    OutgoingWindow t;
    ASSERT_TRUE(QDir(t.f.dir.path()).mkdir(QStringLiteral("发文电子版")));
    // With nothing selected, opening and removing both refuse, with different titles.
    t.click("按钮附件打开2");
    t.click("按钮删除");
    expectMessages(t.f.prompter, {{QStringLiteral("选择要打开的文档"), kDefaultTitle},
                                  {QStringLiteral("请选择要删除的项目"), kFriendly}});

    auto* list = t.find<QListWidget>("列表框发文附件");
    list->clear();
    // This list starts with 暂无 instead of a main-text entry.
    list->addItems({QStringLiteral("暂无"), QStringLiteral("X发1号附件1、a.doc")});
    t.f.prompter.clear();
    t.f.prompter.answerFiles({chosenFile(t, QStringLiteral("b.doc"))});
    // Adding an attachment then adds no entry and copies nothing.
    t.click("按钮加附件");
    EXPECT_EQ(t.items("列表框发文附件"),
              (QStringList{QStringLiteral("暂无"), QStringLiteral("X发1号附件1、a.doc")}));
    EXPECT_TRUE(QDir(t.f.file(QStringLiteral("发文电子版"))).isEmpty());

    t.selectItem("列表框发文附件", 1);
    t.click("按钮附件打开2");
    // Opening hands the shell the entry's full path inside 发文电子版, though no file was ever copied
    // there.
    EXPECT_EQ(opened(t.f.shell), QStringList{t.f.file(QStringLiteral("发文电子版/X发1号附件1、a.doc"))});
}

TEST(OutgoingQuery, ConditionsFromTheControls) {
    OutgoingWindow t;
    // The dates straddle the May boundaries; 2号 and 4号 are 秘密, 2号 is 请示, and 4号 has an empty kind.
    t.seed(QStringLiteral("X发〔2020〕1号"), QStringLiteral("防火通知"),
           QDateTime(QDate(2020, 4, 30), QTime(23, 0)));
    t.seed(QStringLiteral("X发〔2020〕2号"), QStringLiteral("经费请示"),
           QDateTime(QDate(2020, 5, 1), QTime(0, 0)), QStringLiteral("秘密"), QStringLiteral("请示"));
    t.seed(QStringLiteral("X函〔2020〕3号"), QStringLiteral("防汛通知"),
           QDateTime(QDate(2020, 5, 31), QTime(18, 45)));
    t.seed(QStringLiteral("X发〔2020〕4号"), QStringLiteral("纪要"),
           QDateTime(QDate(2020, 6, 1), QTime(0, 0)), QStringLiteral("秘密"), QString());
    // Gives the serial and document number of each shown row.
    const auto listed = [&t] {
        QStringList numbers;
        for (int row = 1; row <= t.rows(); ++row)
            numbers << t.list().model().text(row, 0) + QLatin1Char(' ') + t.list().model().text(row, 7);
        return numbers;
    };
    t.queryAll();
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("1 X发〔2020〕1号"), QStringLiteral("2 X发〔2020〕2号"),
                           QStringLiteral("3 X函〔2020〕3号"), QStringLiteral("4 X发〔2020〕4号")}));
    // Here the time shows to the minute, with the zero seconds left off, while a midnight date
    // such as 2026年11月30日 shows no time at all.
    EXPECT_EQ(t.list().model().text(3, 1), QStringLiteral("2020年5月31日18时45分"));

    // Each 选择框 click toggles its condition; the dates are read when the query runs.
    t.click("选择框时间发查");
    t.find<QDateEdit>("日期框始")->setDate(QDate(2020, 5, 1));
    t.find<QDateEdit>("日期框结束")->setDate(QDate(2020, 5, 31));
    t.queryAll();
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("1 X发〔2020〕2号"), QStringLiteral("2 X函〔2020〕3号")}));

    // This switches time off and kind on, with no kind chosen.
    t.click("选择框时间发查");
    t.click("选择框文种");
    ASSERT_EQ(t.combo("组合框文种发查")->currentIndex(), -1);
    t.queryAll();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1 X发〔2020〕4号")})
        << "no kind chosen matches the empty kind";
    t.choose("组合框文种发查", QStringLiteral("通知"));
    t.queryAll();
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("1 X发〔2020〕1号"), QStringLiteral("2 X函〔2020〕3号")}));

    t.click("选择框标题1");
    // Kind 通知 is still on, so the title part narrows 1号 and 3号 down to 3号.
    t.type("编辑框标1", QStringLiteral("防汛"));
    t.queryAll();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1 X函〔2020〕3号")});

    t.click("选择框文种");
    t.click("选择框标题1");
    t.click("选择框字号1");
    // Only the number condition is on now; 发〔2020〕 leaves out the 函 number.
    t.type("编辑框号1", QStringLiteral("发〔2020〕"));
    t.queryAll();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1 X发〔2020〕1号"), QStringLiteral("2 X发〔2020〕2号"),
                                     QStringLiteral("3 X发〔2020〕4号")}));
    // None of the queries raised a prompt.
    EXPECT_TRUE(t.f.prompter.calls().empty());
}

TEST(OutgoingQuery, TheMenuItemShowsTheTab) {
    OutgoingWindow t;
    auto* tabs = t.find<QTabWidget>("高级选择夹1");
    tabs->setCurrentIndex(0);
    // The action found by its object name selects the third tab.
    t.w->findChild<QAction*>(QStringLiteral("发文登记管理"))->trigger();
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("发文登记管理"));
}

TEST(OutgoingForm, AModifyStoresTheLoadedRecordsOwnValuesAndNoDate) {
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("有日期"));
    // The first seed gets the default date; the second has none and keeps two values that no combo
    // lists.
    t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("无日期"), QDateTime(), QStringLiteral("内部"),
           QStringLiteral("不存在的文种"));
    t.queryAll();
    // Loading row 1 first fills the combos with 秘密 and 通知, which the modify of row 2 must not
    // store.
    t.doubleClickRow(1);
    t.startModifying(2);
    // An absent stored date leaves the date box blank.
    EXPECT_EQ(t.find<QDateEdit>("日期发文1")->text().trimmed(), QString());
    t.type("编辑框签发人", QStringLiteral("李四"));
    t.f.prompter.clear();
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{QStringLiteral("修改并保存成功！"), kDefaultTitle}});
    EXPECT_EQ(t.stored("签发人"), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
    // The date stays empty instead of taking a date from the box or from row 1, and secrecy and
    // kind keep row 2's own values.
    EXPECT_EQ(t.stored("发文时间"), (QStringList{QStringLiteral("2026-11-02 00:00:00"), QString()}));
    EXPECT_EQ(t.stored("文件密级"), (QStringList{QStringLiteral("秘密"), QStringLiteral("内部")}));
    EXPECT_EQ(t.stored("文种"), (QStringList{QStringLiteral("通知"), QStringLiteral("不存在的文种")}));
}

TEST(OutgoingForm, AStaleListChangesNothingAndSaysSo) {
    const QString stale = QStringLiteral("该文件已被修改或删除，列表中的内容已过时。请重新查询后再操作。");
    OutgoingWindow t;
    t.seed(QStringLiteral("X发〔2026〕1号"), QStringLiteral("第一份"));
    const qint64 second = t.seed(QStringLiteral("X发〔2026〕2号"), QStringLiteral("第二份"));
    t.queryAll();

    // Another workstation deletes the newest document and registers one: it gets a new key, so the
    // list's row 2 matches nothing.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("delete from 制发文件 where 记录号=?"), {second}));
    const qint64 newer = t.seed(QStringLiteral("X发〔2026〕3号"), QStringLiteral("新文件"));
    // The new document gets a larger key than the deleted one, so no stored row matches the list's
    // row 2.
    EXPECT_GT(newer, second);
    t.clickRow(2);
    t.f.prompter.clear();
    t.f.prompter.answerText(QStringLiteral("登记错误"));
    t.click("按钮发文删除");
    // The delete is refused as stale, and both remaining rows are kept.
    expectMessages(t.f.prompter, {{stale, kDefaultTitle}});
    EXPECT_EQ(t.stored("文件标题"), (QStringList{QStringLiteral("第一份"), QStringLiteral("新文件")}));

    // A document changed elsewhere since the list was shown is not overwritten.
    t.startModifying(1);
    // The title is changed after loading, so the stored row no longer matches the loaded number
    // and title.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("update 制发文件 set 文件标题='别处改过' where 发文字号=?"),
                               {QStringLiteral("X发〔2026〕1号")}));
    t.type("编辑框签发人", QStringLiteral("李四"));
    t.f.prompter.clear();
    t.click("按钮修改1");
    expectMessages(t.f.prompter, {{stale, kDefaultTitle}});
    // Neither signer changed.
    EXPECT_EQ(t.stored("签发人"), (QStringList{QStringLiteral("张三"), QStringLiteral("张三")}));
    EXPECT_EQ(t.caption("按钮修改1"), kSave) << "the clerk's edits stay on screen";
}
