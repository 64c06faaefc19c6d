#pragma once

#include <QString>
#include <QVariantList>

namespace corvel {

// Title, body and number fonts of processing sheets, as read from table 设置.
struct SheetFonts {
    QString titleFont;
    int titleSize = 0;
    QString bodyFont;
    int bodySize = 0;
    bool printNumber = false;
};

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
    QString templateChoice;
    QString yearEnabled;

    SheetFonts sheetFonts;

    QString operatorName;
    QString rights;
    QString department;

    int settingsTab = 1;

    // The statement and bound values of the incoming list as last shown.
    QString listSql;
    QVariantList listValues;
    QString listClass;
    int listCount = 0;
    int historyMode = 0;
};

inline const QString kAdministratorRights = QStringLiteral("管理员");
inline const QString kOrdinaryRights = QStringLiteral("普通用户");
inline const QString kSimpleTemplates = QStringLiteral("简单模板");
inline const QString kEnhancedTemplates = QStringLiteral("增强模板");
inline const QString kFriendlyTitle = QStringLiteral("温馨提示");

} // namespace corvel
