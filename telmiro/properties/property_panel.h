#pragma once

#include "telmiro/properties/grid_switches.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace telmiro {

class ColorPicker;

enum class PanelPicker { LineColor, Background, TextColor, BackColor };

// The buttons of the panel, labels that act when pressed among them.
enum class PanelButton {
    Font,         // "字体："
    FontSize,     // "字号："
    Margin,       // "边距："
    RefreshLine,  // "F5刷新参考线"
    MoveLeft,     // "←左移"
    MoveRight,    // "右移→"
    AutoMark,     // "自动标记范围"
    PageSetup,    // "设置页面"
    LineDistance, // "参考线宽度："
};
inline constexpr int kPanelButtons = 9;

// 属性面板: the grid's display options, the selection's format and size, and the page reference line, on the
// three tabs of 选择夹1. Only controls: the editor binds them to the grid and the document.
//
// The edit boxes keep the names they carry on the panel: 编辑框1 选区宽, 编辑框2 选区高, 编辑框3 边距,
// 编辑框4 当前打印页宽度, 编辑框5 当前打印页高度, 编辑框6 参考线宽度, all in millimetres.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPanel(QWidget* parent = nullptr);

    ColorPicker& picker(PanelPicker which) const { return *pickers_[size_t(which)]; }
    QCheckBox& gridSwitch(GridSwitch which) const { return *switches_[size_t(which)]; }
    QAbstractButton& button(PanelButton which) const { return *buttons_[size_t(which)]; }
    // 编辑框n, n from 1 to 6.
    QLineEdit& field(int number) const { return *fields_[size_t(number - 1)]; }
    // 选择框2, "显示参考线".
    QCheckBox& showLineBox() const { return *showLine_; }

signals:
    // The panel became the active window: what it shows may have changed meanwhile.
    void activated();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildPageTab();
    QWidget* buildSelectionTab();
    QWidget* buildLineTab();
    QLineEdit* addField(int number, const QString& accessibleName, bool readOnly);
    QAbstractButton* addButton(PanelButton which, const QString& text, bool looksLikeLabel);
    void addPickerRow(QGridLayout& grid, PanelPicker which, const QString& name, const QString& label);

    QTabWidget* tabs_ = nullptr;
    std::array<ColorPicker*, 4> pickers_{};
    std::array<QCheckBox*, kGridSwitches> switches_{};
    std::array<QAbstractButton*, kPanelButtons> buttons_{};
    std::array<QLineEdit*, 6> fields_{};
    QCheckBox* showLine_ = nullptr;
};

} // namespace telmiro
