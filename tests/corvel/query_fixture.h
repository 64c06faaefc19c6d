/*
 * Seeds incoming-document rows into the registry tables and drives the main window's query tab for
 * the widget tests. storeDoc binds one SeedDoc positionally into an insert, and storeDocs repeats
 * it inside a single transaction. QueryWindow builds on StartedWindow and looks widgets up by
 * object name through find. Its helpers tick condition boxes, click grid rows, and read back the
 * shown numbers, the prompter's messages and counts from the database.
 */
#pragma once

#include "app_fixture.h"

#include "corvel/app/main_window.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/list_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace corvel_testing {

// The four table names the seeds write into; the statement tests expect the queries to select from
// these same names.
inline const QString kHandlingTable = QStringLiteral("承办文件");
inline const QString kReadingTable = QStringLiteral("传阅文件");
inline const QString kActivityTable = QStringLiteral("活动文件");
inline const QString kPastYearsTable = QStringLiteral("历史收文");

// One incoming document as the query tests store it; the other columns get fixed texts.
struct SeedDoc {
    QString number;
    QString title = QStringLiteral("通知");
    QString sender = QStringLiteral("省政府");
    QString docNumber = QStringLiteral("省发1号");
    QString kind = QStringLiteral("请示");
    QDate issued = QDate(2026, 11, 2);
    QDate received = QDate(2026, 11, 3);
    QVariant pages = QStringLiteral("7"); // a null QVariant stores NULL, as the year rollover leaves it
    QString edocs = QStringLiteral("无电子文档");
    QString departments = QStringLiteral("办公室");
};

// Values bind in the listed column order, so kind lands in 紧急程度, which the kind condition
// compares, and edocs lands in 审核. The literal 3 fills 份数; the result is whatever execute reports.
inline bool storeDoc(corvel::RegistryDb& db, const QString& table, const SeedDoc& d) {
    return db.execute(QStringLiteral("insert into %1 (文件编号,发文单位,发文字号,文件标题,发文日期,收文日期,"
                                     "文件密级,紧急程度,文件摘要,拟办意见,领导批示,承办部门,办理结果,份数,"
                                     "审核,文件等级,文件页数) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                          .arg(table),
                      {d.number, d.sender, d.docNumber, d.title, d.issued, d.received, QStringLiteral("秘密"),
                       d.kind, QStringLiteral("摘要"), QStringLiteral("拟办"), QStringLiteral("批示"),
                       d.departments, QStringLiteral("办结"), 3, d.edocs, QStringLiteral("加急"), d.pages});
}

// n documents of a class table numbered prefix + 2026 + 0001 …, titled 文件1 …, in one transaction.
inline void storeDocs(corvel::RegistryDb& db, const QString& table, const QString& prefix, int n) {
    // ASSERT_TRUE in a void helper returns from this helper only, so a failed insert leaves the
    // transaction open and the calling test goes on unless it checks for a fatal failure.
    ASSERT_TRUE(db.beginTransaction());
    for (int i = 1; i <= n; ++i) {
        SeedDoc d;
        // Example: prefix "CY" and i = 7 give "CY20260007"; an empty prefix and i = 25 give
        // "20260025".
        d.number = prefix + QStringLiteral("2026") + QString::number(i).rightJustified(4, QLatin1Char('0'));
        d.title = QStringLiteral("文件%1").arg(i);
        ASSERT_TRUE(storeDoc(db, table, d));
    }
    ASSERT_TRUE(db.commitTransaction());
}

// The main window on the tab "收文查询".
struct QueryWindow : StartedWindow {
    explicit QueryWindow(const std::function<void(AppFixture&)>& seed = {},
                         const std::function<void(AppFixture&)>& before = {})
        : StartedWindow(1, before, seed) {}

    QTabWidget* tabs() const { return find<QTabWidget>("高级选择夹1"); }
    corvel::ListGrid& grid() const { return *find<corvel::ListGrid>("高级表格查询"); }
    corvel::ListGrid& incomingList() const { return *find<corvel::ListGrid>("高级表格收文"); }
    // isVisibleTo is relative to the window, so this holds even while the window itself is not on
    // screen.
    bool shown(const char* name) const { return find<QWidget>(name)->isVisibleTo(w.get()); }
    bool enabled(const char* name) const { return find<QWidget>(name)->isEnabled(); }

    // Clicks only when unchecked, so a second call never unticks the box. A null text leaves the
    // edit box alone, while an empty non-null text clears it. Only the three boxes known to boxOf
    // have a text to fill.
    void check(const char* name, const QString& text = {}) {
        if (!find<QCheckBox>(name)->isChecked())
            click(name);
        if (const char* box = boxOf(name); box && !text.isNull())
            find<QLineEdit>(box)->setText(text);
    }
    // Compares the texts rather than the pointers, because two equal literals need not share an
    // address.
    static const char* boxOf(const char* check) {
        const std::pair<const char*, const char*> pairs[] = {{"选择框标题查", "编辑框查标题"},
                                                             {"选择框发文单位查", "编辑框查发文"},
                                                             {"选择框文号查", "编辑框查字号"}};
        for (const auto& [c, box] : pairs)
            if (QString::fromUtf8(c) == QString::fromUtf8(check))
                return box;
        return nullptr;
    }
    // The first column of every row shown.
    QStringList numbers() const {
        QStringList shownNumbers;
        // Data rows are counted from 1 up to dataRowCount inclusive, with the number taken from
        // column 0.
        for (int row = 1; row <= grid().model().dataRowCount(); ++row)
            shownNumbers << grid().model().text(row, 0);
        return shownNumbers;
    }
    // The row is 1-based and turned into a 0-based model index. Scrolling first keeps the visual
    // rect on screen, and the single click selects the row before the double click opens it.
    void doubleClickRow(corvel::ListGrid& list, int row, int column) {
        list.scrollTo(list.model().index(row - 1, column));
        const QPoint at = list.visualRect(list.model().index(row - 1, column)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    }
    // Unlike doubleClickRow, this does not scroll, so the row must already be visible.
    void selectRow(int row) {
        corvel::ListGrid& list = grid();
        const QPoint at = list.visualRect(list.model().index(row - 1, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    }
    QStringList messageTexts() const {
        QStringList texts;
        for (const testing_support::PromptCall& call : f.prompter.messages())
            texts << call.text;
        return texts;
    }
    // Gives -1 when the query yields no value, which keeps a failed query apart from a real count
    // of 0.
    qint64 count(const QString& sql, const QVariantList& values = {}) {
        return f.db.scalarInteger(sql, values).value_or(-1);
    }
};

} // namespace corvel_testing
