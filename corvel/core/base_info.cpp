#include "corvel/core/base_info.h"

#include "corvel/db/registry_db.h"

namespace corvel {

// Reads the base information and sheet font settings from the registry into AppState.
bool loadBaseInfo(RegistryDb& db, AppState& state) {
    if (!db.query(QStringLiteral(
            "select 单位名称,年度,启用标志,开始编号,模板选择,传阅编号,呈阅编号 from 基础信息")))
        return false;
    // Each row overwrites the fields, so with more than one row the last row read wins.
    for (db.moveFirst(); !db.atEnd(); db.moveNext()) {
        state.yearEnabled = db.readBoolean(QStringLiteral("启用标志"));
        state.year = db.readText(QStringLiteral("年度"));
        state.handlingStart = db.readText(QStringLiteral("开始编号"));
        state.unitName = db.readText(QStringLiteral("单位名称"));
        state.templateChoice = templateChoiceOf(db.readText(QStringLiteral("模板选择")));
        state.readingStart = db.readText(QStringLiteral("传阅编号"));
        state.activityStart = db.readText(QStringLiteral("呈阅编号"));
    }
    db.closeQuery();
    return true;
}

bool loadSheetFonts(RegistryDb& db, AppState& state) {
    // font, size and print carry over between the three reads, so an item with no row inherits the
    // previous item's values.
    QString font;
    qint64 size = 0;
    bool print = false;
    const auto readItem = [&](const QString& item) {
        if (!db.query(QStringLiteral("select * from 设置 where 项目=?"), {item}))
            return false;
        for (db.moveFirst(); !db.atEnd(); db.moveNext()) {
            font = db.readText(QStringLiteral("字体"));
            // When 字号 gives no integer, size keeps the value it already had.
            size = db.readInteger(QStringLiteral("字号")).value_or(size);
            print = db.readBoolean(QStringLiteral("是否打印"));
        }
        db.closeQuery();
        return true;
    };
    // A failed read returns false at once, leaving the items already read in the state.
    if (!readItem(QStringLiteral("标题")))
        return false;
    state.sheetFonts.titleFont = font;
    state.sheetFonts.titleSize = static_cast<int>(size);
    if (!readItem(QStringLiteral("正文")))
        return false;
    state.sheetFonts.bodyFont = font;
    state.sheetFonts.bodySize = static_cast<int>(size);
    if (!readItem(QStringLiteral("编号")))
        return false;
    // Only the print flag of 编号 is used; its font and size are read and dropped.
    state.sheetFonts.printNumber = print;
    return true;
}

} // namespace corvel
