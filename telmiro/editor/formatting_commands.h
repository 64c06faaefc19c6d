#pragma once

#include <QObject>
#include <QRgb>
#include <functional>
#include <optional>

class QColor;

namespace common {
struct CellRange;
}

namespace telmiro {

class MainWindow;

// The 单元格 menu, 组合 and 分解 of the 编辑 menu, the two colour pickers and buttons 24 and 25 of 工具条2:
// each sets a format on the selection through the edit path, the undo image taken before the change
// (after it for 字体; none for the pickers).
class FormattingCommands : public QObject {
    Q_OBJECT
public:
    explicit FormattingCommands(MainWindow& window);

private:
    void setOnSelection(const std::function<void(const common::CellRange&)>& change);
    void showNames();
    std::optional<QColor> requestColor(const QString& prompt, const QColor& initial);
    void chooseFont();
    void askMargin();
    void insertPicture();
    void alternateBackColors();
    void frameRows();

    MainWindow& window_;
};

} // namespace telmiro
