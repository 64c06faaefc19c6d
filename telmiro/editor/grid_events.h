#pragma once

#include "common/table/cell_range.h"

#include <QObject>

class QKeyEvent;

namespace telmiro {

class MainWindow;
class StructureCommands;

// Binds the grid 表格1 to the window around it: the status bars, the input box 编辑框1 and the font-size box
// 组合框2 follow the cursor cell; text typed into them reaches the cells; the Enter and Alt-arrow keys, the
// double click, the clipboard items and find.
class GridEvents : public QObject {
    Q_OBJECT
public:
    GridEvents(MainWindow& window, StructureCommands& structure);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshCursorStatus();
    void refreshSelectionStatus();
    void showCellPanes();
    void followCursorCell();
    void mirrorCell();
    void takeInputBox(const QString& text);
    void takeSizeText(const QString& text);
    void setSelectionFontSize(const common::CellRange& range, const QString& text);
    void rememberCursor();
    void handleKey(QKeyEvent* event);
    void resizeRows(bool grow);
    void resizeColumns(bool grow);
    void heightChanged(int row);
    void find();

    MainWindow& window_;
    StructureCommands& structure_;
    // The last accepted size text and the block it was set on.
    QString rememberedSize_;
    common::CellRange rememberedBlock_;
};

} // namespace telmiro
