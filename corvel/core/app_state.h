#pragma once

#include "corvel/core/incoming_class_id.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace corvel {

// Title, body and number fonts of processing sheets, as read from table 设置.
struct SheetFonts {
    QString titleFont;
    int titleSize = 0;
    QString bodyFont;
    int bodySize = 0;
    bool printNumber = false;
};

// 模板选择 of 基础信息: "简单模板", "增强模板", or a text that names no kind of sheet.
enum class TemplateChoice { Simple, Enhanced, Other };
TemplateChoice templateChoiceOf(const QString& text);
QString templateChoiceName(TemplateChoice choice);

// An operator's rights (联系电话 of 用户表): only "管理员" exactly is an administrator.
enum class Rights { Administrator, Ordinary };
Rights rightsOf(const QString& text);
QString rightsName(Rights rights);

// The process-wide record that every part of corvel reads: mode, paths, unit settings, operator, list state.
struct AppState {
    bool networkMode = false;
    QString networkAddress; // Address of NetPeizi.ini, as read at start-up
    QString attachmentRoot;
    QString standAloneSetting;
    QString shortcutSetting;

    QString unitName;
    QString year;
    QString handlingStart;
    QString readingStart;
    QString activityStart;
    TemplateChoice templateChoice = TemplateChoice::Other;
    bool yearEnabled = false;

    SheetFonts sheetFonts;

    QString operatorName;
    Rights rights = Rights::Ordinary;
    QString department;

    // The statement and bound values of the incoming list as last shown.
    QString listSql;
    QVariantList listValues;
    std::optional<IncomingClassId> listClass; // none when the list shows every class
    int listCount = 0;
    // The query tab shows past years' documents.
    bool pastYearsMode = false;

    QString templateChoiceText() const { return templateChoiceName(templateChoice); }
    QString rightsText() const { return rightsName(rights); }
    // 启用标志 as 基础信息 names it: "1" or "0".
    QString yearEnabledText() const { return yearEnabled ? QStringLiteral("1") : QStringLiteral("0"); }
};

inline const QString kAdministratorRights = QStringLiteral("管理员");
inline const QString kOrdinaryRights = QStringLiteral("普通用户");
inline const QString kSimpleTemplates = QStringLiteral("简单模板");
inline const QString kEnhancedTemplates = QStringLiteral("增强模板");
inline const QString kFriendlyTitle = QStringLiteral("温馨提示");

} // namespace corvel
