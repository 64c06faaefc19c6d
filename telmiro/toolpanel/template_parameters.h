#pragma once

#include "common/table/print_settings.h"
#include "telmiro/toolpanel/template_record.h"

#include <QStringList>
#include <optional>

namespace telmiro {

// The entries of the 纸张 list (index = paper code), the 比例 list and the 方向 list.
const QStringList& paperEntries();
const QStringList& scaleEntries();
const QStringList& orientationEntries();
inline constexpr int kFitWidthEntry = 9;    // 缩放到纸宽
inline constexpr int kLimitWidthEntry = 10; // 限定到纸宽

// The 比例 entry for a stored scale: the percentage entry within 0.0000001 of it, 缩放到纸宽 for −1,
// 限定到纸宽 for −2; nothing (the list stays as it is) for any other value.
std::optional<int> scaleEntryOf(double scale);
// The stored scale of a selected entry (−1 when none is selected gives 0).
int scaleOfEntry(int index);

// A category and the names of its templates, in record order.
struct CategoryNode {
    QString category;
    QStringList templates;
};
// Every category in order with the templates of that category; templates of other categories are left out.
QList<CategoryNode> libraryTree(const QStringList& categories, const QList<TemplateRecord>& templates);

// The print settings of a template: fresh defaults overwritten with its paper, orientation, scale and
// margins (millimetres in the library, 0.1 mm in the settings), and the copies typed in the panel.
common::PrintSettings templatePrintSettings(const TemplateRecord& record, const QString& copiesText);

// The copies box after the spinner: up adds 1; down subtracts 1 from a number above 1, else gives 1.
QString steppedCopies(const QString& text, bool up);

} // namespace telmiro
