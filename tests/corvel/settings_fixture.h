#pragma once

#include "app_fixture.h"
#include "corvel/app/settings_window.h"
#include "corvel/core/base_info.h"

#include <QTreeWidget>

namespace corvel_testing {

// 单位名称 of a registry file, or a mark when it does not open with the password.
inline QString unitOf(const QString& path) {
    corvel::RegistryDb copy;
    if (!copy.open(path, kDbPassword))
        return QStringLiteral("<does not open>");
    EXPECT_TRUE(copy.query(QStringLiteral("select 单位名称 from 基础信息")));
    return copy.readText(QStringLiteral("单位名称"));
}

// The settings window over a fresh registry database, opened on a tab.
struct SettingsFixture : AppFixture {
    corvel::AppState state;
    std::unique_ptr<corvel::SettingsWindow> window;

    explicit SettingsFixture(int tab = 1) {
        EXPECT_TRUE(db.open(file(QStringLiteral("swdata.mdb")), kDbPassword));
        EXPECT_TRUE(corvel::loadBaseInfo(db, state));
        EXPECT_TRUE(corvel::loadSheetFonts(db, state));
        window = std::make_unique<corvel::SettingsWindow>(context, state, tab);
    }
    template <typename W> W* find(const char* name) {
        W* widget = window->findChild<W*>(QString::fromUtf8(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    void press(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // The texts of a list view's column.
    QStringList column(const char* list, int column) {
        QStringList out;
        auto* view = find<QTreeWidget>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(column);
        return out;
    }
    // The last message box; each one here must carry the title given.
    QString lastMessage(const QString& title = QStringLiteral("温馨提示")) {
        const auto m = prompter.messages();
        if (m.empty())
            return {};
        EXPECT_EQ(m.back().title, title) << m.back().text.toStdString();
        return m.back().text;
    }
    QStringList column(const QString& sql) {
        QStringList out;
        EXPECT_TRUE(db.query(sql));
        for (db.moveFirst(); !db.atEnd(); db.moveNext())
            out << db.readText(QStringLiteral("v"));
        db.closeQuery();
        return out;
    }
};

} // namespace corvel_testing
