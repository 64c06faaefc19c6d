/*
 * Fills and sizes a window's lookup combo boxes by object name, and switches the radio buttons
 * that depend on the template choice. kLookupCombos gives each combo name the statement and column
 * its items come from. Names with no matching child below root are skipped silently, so one table
 * can serve any window.
 */
#include "lookup_combos.h"

#include "corvel/core/app_state.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/widget_helpers.h"

#include <QComboBox>
#include <QRadioButton>

namespace corvel {

namespace {

struct LookupCombo {
    const char* name;
    const char* sql;
    const char* column;
};

constexpr LookupCombo kLookupCombos[] = {
    {"组合框密级", "select 文件密级 from 文件密级", "文件密级"},
    {"组合框密级1", "select 文件密级 from 文件密级", "文件密级"},
    {"组合框紧急", "select 紧急程度 from 紧急程度", "紧急程度"},
    {"组合框文种", "select 紧急程度 from 紧急程度", "紧急程度"},
    {"组合框文种2", "select 紧急程度 from 紧急程度", "紧急程度"},
    {"组合框文种发查", "select 紧急程度 from 紧急程度", "紧急程度"},
    {"组合框拟稿", "select DISTINCT 部门名称 from 承办部门", "部门名称"},
    {"组合框等级", "select 紧急程度 from 文件等级", "紧急程度"},
    {"组合框等级发", "select 紧急程度 from 文件等级", "紧急程度"},
    {"组合框公开", "select 公开属性 from 公开属性", "公开属性"},
};

} // namespace

bool fillLookupCombo(QComboBox* combo, RegistryDb& db, const QString& sql, const QString& column) {
    const std::optional<QStringList> items = db.columnTexts(sql, column);
    // Items are appended, never replaced: filling the same combo twice lists every value twice. A
    // failed read adds nothing.
    if (items)
        combo->addItems(*items);
    return items.has_value();
}

bool fillLookupCombos(QWidget* root, RegistryDb& db) {
    bool filled = true;
    for (const LookupCombo& c : kLookupCombos)
        if (auto* combo = root->findChild<QComboBox*>(QString::fromUtf8(c.name)))
            filled =
                fillLookupCombo(combo, db, QString::fromUtf8(c.sql), QString::fromUtf8(c.column)) && filled;
    return filled;
}

void sizeLookupCombos(QWidget* root) {
    // Uses the same name table, so exactly the combos that can be filled are sized.
    for (const LookupCombo& c : kLookupCombos)
        if (auto* combo = root->findChild<QComboBox*>(QString::fromUtf8(c.name)))
            setSelectionFieldHeight(combo);
}

namespace {

constexpr const char* kClassRadiosBeyondHandling[] = {
    "单选框传阅", "单选框活动", "单选框传阅显", "单选框全显", "单选框活动显", "单选框传阅查", "单选框活动查"};

void setRadios(QWidget* root, std::initializer_list<const char*> names, bool checked) {
    for (const char* name : names)
        if (auto* radio = root->findChild<QRadioButton*>(QString::fromUtf8(name)))
            radio->setChecked(checked);
}

void enableRadiosBeyondHandling(QWidget* root, bool enabled) {
    for (const char* name : kClassRadiosBeyondHandling)
        if (auto* radio = root->findChild<QRadioButton*>(QString::fromUtf8(name)))
            radio->setEnabled(enabled);
}

} // namespace

void applyTemplateMode(QWidget* root, TemplateChoice templateChoice) {
    // Only the simple choice changes anything here. Other choices leave the radios as they were
    // built, whereas applyTemplateChoice re-enables them.
    if (templateChoice != TemplateChoice::Simple)
        return;
    enableRadiosBeyondHandling(root, false);
    setRadios(root, {"单选框承办查"}, true);
}

void applyTemplateChoice(QWidget* root, TemplateChoice templateChoice) {
    const bool simple = templateChoice == TemplateChoice::Simple;
    // Under the simple choice, the three 承办 radios are checked before the seven others are
    // disabled. Any other choice only enables those seven.
    if (simple)
        setRadios(root, {"单选框承办", "单选框承办查", "单选框承办显"}, true);
    enableRadiosBeyondHandling(root, !simple);
}

} // namespace corvel
