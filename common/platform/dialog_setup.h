#pragma once

#include <QString>

class QFileDialog;
class QPrintPreviewDialog;

namespace common {

// The extension of a filter's first pattern ("表格文件(*.grd)" → "grd"); empty when it has none.
QString defaultSuffixOf(const QString& filter);

// A save dialog that adds the filter's extension to a typed name itself, so it asks before replacing an
// existing file of that full name.
void setUpSaveDialog(QFileDialog& dialog, const QString& filter);
// A print preview at a usable size (most of the screen) with the page fitted to its width.
void setUpPreviewDialog(QPrintPreviewDialog& dialog);

} // namespace common
