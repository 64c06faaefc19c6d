/*
 * Extends the editor fixture with a template library in the temporary program folder that the tool
 * panel reads when shown. SetUp creates 数据/模板, writeCategories and writeTemplates write 分类表.zdb
 * and 模板库.zdb, and record() builds a filled-in TemplateRecord to pass to writeTemplates. The panel
 * is found through the window's ToolPanelCommands; control(), text(), click(), tree() and
 * doubleClick() reach its children by object name. The library has to be written before openPanel,
 * because showing the panel is what reads it.
 */
#pragma once

#include "common/zdb/zdb_file.h"
#include "editor_fixture.h"
#include "telmiro/editor/toolpanel_commands.h"
#include "telmiro/toolpanel/template_library.h"
#include "telmiro/toolpanel/tool_panel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace telmiro_testing {

// The editor with a template library of its own in 数据 of the program folder.
class ToolPanelFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // Only the folders are made; a test that needs the library writes it afterwards.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("数据/模板")));
    }

    void writeCategories(const QStringList& names) {
        common::ZdbFile file;
        // Creates the category table, then appends one single-field row per name into field 1, in
        // the given order.
        ASSERT_EQ(file.create(file_(u"数据/分类表.zdb"), telmiro::categoryFields()), common::ZdbError::None);
        QList<QStringList> rows;
        for (const QString& name : names)
            rows << QStringList{name};
        ASSERT_TRUE(file.appendRecords({1}, rows));
    }
    // Records in order; field 6 holds "关键词n", the mark colour the given one.
    void writeTemplates(const QList<telmiro::TemplateRecord>& records) {
        common::ZdbFile file;
        ASSERT_EQ(file.create(file_(u"数据/模板库.zdb"), telmiro::templateFields()), common::ZdbError::None);
        QList<int> fields;
        // Fields 1 to 15, matching the fifteen strings built for each row below, in the same
        // order.
        for (int n = 1; n <= 15; ++n)
            fields << n;
        QList<QStringList> rows;
        for (const telmiro::TemplateRecord& r : records)
            rows << QStringList{r.name,
                                r.category,
                                r.path,
                                r.header,
                                r.number,
                                r.keywords,
                                r.description,
                                QString::number(r.paper),
                                QString::number(r.scale),
                                QString::number(r.top),
                                QString::number(r.bottom),
                                QString::number(r.left),
                                QString::number(r.right),
                                QString::number(r.orientation),
                                r.markColor ? QString::number(*r.markColor) : QString()};
        ASSERT_TRUE(file.appendRecords(fields, rows));
    }
    // Header and description are derived from the name, so a test can check which template filled
    // the parameter fields: A gives A头 and A说明.
    static telmiro::TemplateRecord record(const QString& name, const QString& category, const QString& path) {
        telmiro::TemplateRecord r;
        r.name = name;
        r.category = category;
        r.path = path;
        r.header = name + QStringLiteral("头");
        r.number = QStringLiteral("100");
        r.keywords = QStringLiteral("关键词");
        r.description = name + QStringLiteral("说明");
        r.markColor = 0xffffc0;
        return r;
    }
    // Takes a UTF-16 literal so paths such as 数据/分类表.zdb can be passed without wrapping them in
    // QStringLiteral.
    QString file_(const char16_t* relative) const { return file(QString::fromUtf16(relative)); }

    telmiro::ToolPanel* panel() const {
        auto* commands = window->findChild<telmiro::ToolPanelCommands*>();
        // Null until the window holds a ToolPanelCommands, so panel() can be called before the
        // panel exists.
        return commands ? commands->panel() : nullptr;
    }
    // Shows the panel (reading the library) as 显示表单面板 does.
    telmiro::ToolPanel* openPanel() {
        trigger(QStringLiteral("显示表单面板"));
        EXPECT_TRUE(panel() && panel()->isVisible());
        return panel();
    }
    template <typename T> T* control(const QString& name) const {
        T* found = panel()->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const { return control<QLineEdit>(name)->text(); }
    void click(const QString& name) const { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Flattens the tree into one list to compare: a root gets a trailing + when expanded, and each
    // child is indented by two spaces.
    QStringList tree() const {
        QStringList shown;
        auto* t = control<QTreeWidget>(QStringLiteral("树型框1"));
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = t->topLevelItem(i);
            shown << root->text(0) + (root->isExpanded() ? QStringLiteral("+") : QString());
            for (int j = 0; j < root->childCount(); ++j)
                shown << QStringLiteral("  ") + root->child(j)->text(0);
        }
        return shown;
    }
    void doubleClick(const QString& itemText) const {
        auto* t = control<QTreeWidget>(QStringLiteral("树型框1"));
        const auto items = t->findItems(itemText, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty());
        // What the tree sends for a double click (QTest's double click does not reach item views here).
        emit t->itemActivated(items.first(), 0);
    }
};

} // namespace telmiro_testing
