/*
 * Shared helpers for tests of the outgoing tab. sampleOutgoing builds a record with every field
 * set. OutgoingWindow extends StartedWindow and drives the tab's widgets through QTest by object
 * name: typing, choosing, clicking grid rows and list items. It also seeds documents straight into
 * the fixture database and reads stored column values back. expectMessages compares the prompter's
 * messages in order, and opened picks out the files the recording shell was asked to open.
 */
#pragma once

#include "app_fixture.h"

#include "corvel/app/main_window.h"
#include "corvel/outgoing/outgoing_store.h"
#include "corvel/widgets/list_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

namespace corvel_testing {

// An outgoing document with a value in every field.
inline corvel::OutgoingRecord sampleOutgoing(const QString& number, const QString& title) {
    // seed overrides sent, secrecy and kind; every other field keeps these values, so prints and
    // exports can be checked column by column.
    corvel::OutgoingRecord r;
    r.sent = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
    r.department = QStringLiteral("财务科");
    r.signer = QStringLiteral("张三");
    r.scope = QStringLiteral("各科室");
    r.secrecy = QStringLiteral("秘密");
    r.copies = QStringLiteral("12");
    r.docNumber = number;
    r.title = title;
    r.kind = QStringLiteral("通知");
    r.pages = QStringLiteral("3");
    r.attachments = QStringLiteral("正文无");
    r.grade = QStringLiteral("加急");
    r.publicity = QStringLiteral("主动公开");
    r.reportTo = QStringLiteral("市政府");
    r.copyTo = QStringLiteral("县财政局");
    return r;
}

// The main window on the tab "发文登记管理".
struct OutgoingWindow : StartedWindow {
    // before lets a test prepare the fixture before the window starts, as NoteWindow does when it
    // writes the templates.
    explicit OutgoingWindow(const std::function<void(AppFixture&)>& before = {}) : StartedWindow(2, before) {}

    QComboBox* combo(const char* name) const { return find<QComboBox>(name); }
    corvel::ListGrid& list() const { return *find<corvel::ListGrid>("高级表格发文"); }
    int rows() const { return list().model().dataRowCount(); }

    // Text typed key by key, which is what the document number reacts to.
    void typeKeys(const char* name, const QString& text) {
        QLineEdit* box = edit(name);
        // Focus, select all and Delete come first, so the typed text replaces what the box held
        // and goes through the same key path.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        // Each character is sent as its own key event, with Key_unknown and the character as its
        // text, so handlers that react to each keystroke run as they would for a user.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void choose(const char* comboName, const QString& text) {
        QComboBox* box = combo(comboName);
        const int at = box->findText(text);
        // An ASSERT in a void helper returns from the helper early, so a missing item leaves the
        // combo unchanged.
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
    void clickRow(int row) {
        corvel::ListGrid& grid = list();
        // Rows are numbered from 1 as on screen. The cell at row - 1, column 1 is scrolled into
        // view first, because visualRect lies outside the viewport for rows scrolled away.
        grid.scrollTo(grid.model().index(row - 1, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model().index(row - 1, 1)).center());
    }
    void doubleClickRow(int row) {
        // The single click selects the row before the double click, as a user's first press would.
        clickRow(row);
        corvel::ListGrid& grid = list();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                           grid.visualRect(grid.model().index(row - 1, 1)).center());
    }
    void doubleClickItem(const char* listName, const QString& text) {
        auto* box = find<QListWidget>(listName);
        const QList<QListWidgetItem*> items = box->findItems(text, Qt::MatchExactly);
        // The text must match exactly one item; the item is clicked and then double-clicked at its
        // centre.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        const QPoint at = box->visualItemRect(items.front()).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    void selectItem(const char* listName, int index) {
        auto* box = find<QListWidget>(listName);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          box->visualItemRect(box->item(index)).center());
    }
    QStringList items(const char* listName) const {
        QStringList texts;
        auto* box = find<QListWidget>(listName);
        for (int i = 0; i < box->count(); ++i)
            texts << box->item(i)->text();
        return texts;
    }
    // Visibility is measured relative to the window, so it does not depend on whether the window
    // itself is on screen.
    bool shown(const char* name) const { return find<QWidget>(name)->isVisibleTo(w.get()); }

    // A document stored directly, as another workstation or an earlier session left it.
    qint64 seed(const QString& number, const QString& title = QStringLiteral("关于春季防火的通知"),
                const QDateTime& sent = QDateTime(QDate(2026, 11, 2), QTime(0, 0)),
                const QString& secrecy = QStringLiteral("秘密"),
                const QString& kind = QStringLiteral("通知")) {
        corvel::OutgoingRecord r = sampleOutgoing(number, title);
        r.sent = sent;
        r.secrecy = secrecy;
        r.kind = kind;
        // The insert bypasses the tab. A failed insert is recorded as a test failure and 0 is
        // returned.
        const std::optional<qint64> id = corvel::insertOutgoing(f.db, r);
        EXPECT_TRUE(id);
        return id.value_or(0);
    }
    // Loads a row and enters modifying with the confirmation answered Yes.
    void startModifying(int row) {
        doubleClickRow(row);
        // The Yes answer is set before the click, so the confirmation that the click raises finds
        // it.
        f.prompter.answerYes();
        click("按钮修改1");
    }
    // The stored documents' values of one column, in the table's order.
    QStringList stored(const char* column) {
        QStringList values;
        // Reads the table directly and not the grid, so the values show what was stored whatever
        // the list shows.
        EXPECT_TRUE(f.db.query(QStringLiteral("select * from 制发文件 order by rowid")));
        for (f.db.moveFirst(); !f.db.atEnd(); f.db.moveNext())
            values << f.db.readText(QString::fromUtf8(column));
        // The query is closed so that the shared connection can run the next statement.
        f.db.closeQuery();
        return values;
    }
    // Lists every stored document (no condition checked).
    void queryAll() { click("查询发文"); }
};

// One expected message: its text and its dialog title.
struct Shown {
    QString text;
    QString title;
};

inline void expectMessages(const testing_support::ScriptedPrompter& prompter,
                           const std::vector<Shown>& expected) {
    const std::vector<testing_support::PromptCall> shown = prompter.messages();
    // The counts are asserted first, so the loop never indexes past either vector. Messages must
    // match in order.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].title, expected[i].title);
    }
}

// The title carried by messages such as the missing-template report in the print tests.
inline const QString kDefaultTitle = QStringLiteral("信息：");

// The files the shell was asked to open, in order.
inline QStringList opened(const testing_support::RecordingShell& shell) {
    QStringList files;
    // Only openFile calls count; the args of each are appended in order.
    for (const testing_support::RecordingShell::Call& call : shell.calls)
        if (call.kind == QStringLiteral("openFile"))
            files << call.args;
    return files;
}

} // namespace corvel_testing
