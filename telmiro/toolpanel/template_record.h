#pragma once

#include <QRgb>
#include <QString>
#include <optional>

namespace telmiro {

// One form template of the library (数据/模板库.zdb). The first fourteen fields are read and written by
// position, 套打印记颜色 by name.
struct TemplateRecord {
    QString name;                  // 1 模板名
    QString category;              // 2 分类
    QString path;                  // 3 模板路径: the key by which the panel finds the record
    QString header;                // 4 模板头
    QString number;                // 5 模板号
    QString keywords;              // 6 关键词, never written by the panel
    QString description;           // 7 模板说明
    int paper = 2;                 // 8 模板纸张: paper code
    double scale = 100;            // 9 模板比例: percent, −1 缩放到纸宽, −2 限定到纸宽
    double top = 15;               // 10 上, millimetres
    double bottom = 15;            // 11 下
    double left = 15;              // 12 左
    double right = 15;             // 13 右
    int orientation = 0;           // 14 纸张方向: 1 landscape
    std::optional<QRgb> markColor; // 套打印记颜色; none when the field is empty

    bool operator==(const TemplateRecord&) const = default;
};

} // namespace telmiro
