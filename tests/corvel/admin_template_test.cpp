/*
 * Checks the settings window's template choice as the main window and the database see it.
 * TemplateWindow starts the main window, then opens settings through the fixture's modal hook,
 * clicks one template radio button and then the save button. Its stored() reads the saved choice
 * back from 基础信息. The first test switches to the simple template and back. The second test makes
 * every update of 基础信息 fail, to check that a refused save is reported and changes nothing.
 */
#include "app_fixture.h"

#include <QRadioButton>

using namespace corvel;
using namespace corvel_testing;

namespace {

// Radio buttons that the simple template disables and the enhanced template enables again.
constexpr const char* kBeyondHandling[] = {"单选框传阅",   "单选框活动",   "单选框传阅显", "单选框全显",
                                           "单选框活动显", "单选框传阅查", "单选框活动查"};

// The main window, started with the enhanced templates, and the settings window's template choice.
struct TemplateWindow : StartedWindow {
    TemplateWindow() : StartedWindow(0) {}
    // The hook clicks the radio button on its indicator, as the fixture's click() does, then
    // clicks save. It returns Rejected, so any saving must already have happened in the save
    // button's handler before the dialog ends.
    void choose(const char* radio) {
        f.onModal = [radio](QDialog& settings) {
            auto* button = settings.findChild<QRadioButton*>(QString::fromUtf8(radio));
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("按钮保存")), Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        w->openSettings(3);
    }
    // The query is closed before returning, so the same connection can be read again later in the
    // test.
    QString stored() {
        EXPECT_TRUE(f.db.query(QStringLiteral("select 模板选择 from 基础信息")));
        const QString out = f.db.readText(QStringLiteral("模板选择"));
        f.db.closeQuery();
        return out;
    }
};

} // namespace

TEST(CorvelTemplateChoice, SavingAppliesTheChoiceToTheMainWindowBothWays) {
    TemplateWindow t;
    EXPECT_EQ(t.stored(), QStringLiteral("增强模板"));
    // Picks radio buttons from the group that the simple template removes, so the test can check
    // that switching moves the selection back to the 承办 buttons.
    t.click("单选框传阅");
    t.click("单选框活动显");
    t.click("单选框传阅查");

    t.choose("单选框简单");
    EXPECT_EQ(t.stored(), QStringLiteral("简单模板"));
    EXPECT_EQ(t.w->state().templateChoice, TemplateChoice::Simple);
    for (const char* name : kBeyondHandling)
        EXPECT_FALSE(t.find<QRadioButton>(name)->isEnabled()) << name;
    for (const char* name : {"单选框承办", "单选框承办查", "单选框承办显"})
        EXPECT_TRUE(t.find<QRadioButton>(name)->isChecked()) << name;
    for (const char* name : {"单选框传阅", "单选框活动显", "单选框传阅查"})
        EXPECT_FALSE(t.find<QRadioButton>(name)->isChecked()) << name;

    t.choose("单选框增强");
    EXPECT_EQ(t.stored(), QStringLiteral("增强模板"));
    for (const char* name : kBeyondHandling)
        EXPECT_TRUE(t.find<QRadioButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(t.f.prompter.messages().empty());
    // Exactly two settings windows were shown, one for each choose() call, and no message was
    // raised along the way.
    EXPECT_EQ(t.f.modals.count(QStringLiteral("软件设置")), 2);
}

TEST(CorvelTemplateChoice, TheRadioShowsTheStoredChoiceAndAFailedSaveSaysSo) {
    TemplateWindow t;
    // The trigger aborts every update of 基础信息, so saving the template choice fails at the
    // database.
    ASSERT_TRUE(t.f.db.execute(QStringLiteral("create trigger refuse before update on 基础信息 begin select "
                                              "raise(abort, 'refused'); end")));
    // The first opening only checks that the radio buttons show the stored 增强模板 choice. choose()
    // then replaces this hook.
    t.f.onModal = [](QDialog& settings) {
        EXPECT_TRUE(settings.findChild<QRadioButton*>(QStringLiteral("单选框增强"))->isChecked());
        EXPECT_FALSE(settings.findChild<QRadioButton*>(QStringLiteral("单选框简单"))->isChecked());
        return int(QDialog::Rejected);
    };
    t.w->openSettings(3);
    t.choose("单选框简单");
    ASSERT_EQ(t.f.prompter.messages().size(), 1u);
    EXPECT_EQ(t.f.prompter.messages()[0].text, QStringLiteral("模板选择保存失败，请检查！"));
    EXPECT_EQ(t.stored(), QStringLiteral("增强模板"));
    EXPECT_TRUE(t.find<QRadioButton>("单选框传阅")->isEnabled());
}
