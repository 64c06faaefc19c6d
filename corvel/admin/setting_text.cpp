/*
 * Builds the message for a text the INI files cannot hold; refused control characters are shown by
 * code, for example a line feed as U+000A.
 */
#include "corvel/admin/setting_text.h"

#include "common/ini/ini_file.h"

namespace corvel {

QString settingTextProblem(const QString& text, const QString& caption) {
    const QString refused = common::IniFile::cannotHold(text);
    if (refused.isEmpty())
        return {};
    // Control characters cannot be shown; their codes can.
    QString shown;
    for (const QChar ch : refused)
        shown += ch.category() == QChar::Other_Control
                     ? QStringLiteral("U+%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                     : QString(ch);
    return QStringLiteral("%1中的字符“%2”不能保存到配置文件（配置文件使用GBK编码，不能保存这些字符），"
                          "没有保存。请修改后再保存。")
        .arg(caption, shown);
}

} // namespace corvel
