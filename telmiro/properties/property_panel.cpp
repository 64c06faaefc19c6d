/*
 * Builds the property panel as a tool window of three tabs. Each control it creates is filed into
 * an array slot keyed by its enum value or field number, and the header's accessors dereference
 * those slots. The page tab holds two colour pickers and the grid switch boxes. The selection tab
 * holds the font, size, colour, margin and size rows, and the line tab holds the reference line
 * box, its buttons and the page figures. Controls get object names and, where set, accessible
 * names; no behaviour is wired here. The slots start null, so accessors are only usable once
 * construction has filled them.
 */
#include "property_panel.h"

#include "telmiro/widgets/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace telmiro {

namespace {
// Wraps a u"" UTF-16 literal as a QString.
QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// A row of the panel: caption (a label, or a button that looks like one), control, and a unit after it.
void addRow(QGridLayout& grid, QWidget* caption, QWidget* control, const QString& unit = {}) {
    // Each call appends below the rows already in the layout: caption in column 0, control in
    // column 1, and the unit, when given, in column 2.
    const int row = grid.rowCount();
    grid.addWidget(caption, row, 0);
    grid.addWidget(control, row, 1);
    if (!unit.isEmpty())
        grid.addWidget(new QLabel(unit), row, 2);
}

QLabel* captionFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    // The buddy lets the label's shortcut move focus to the control.
    label->setBuddy(buddy);
    return label;
}
} // namespace

// Qt::Tool makes the panel a tool window rather than an ordinary top-level window.
PropertyPanel::PropertyPanel(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(s(u"属性面板"));
    setWindowTitle(s(u"属性面板"));
    tabs_ = new QTabWidget;
    tabs_->setObjectName(s(u"选择夹1"));
    tabs_->addTab(buildPageTab(), s(u"整页属性"));
    tabs_->addTab(buildSelectionTab(), s(u"选区属性"));
    tabs_->addTab(buildLineTab(), s(u"页面参考线"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
}

QWidget* PropertyPanel::buildPageTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout;
    addPickerRow(*grid, PanelPicker::LineColor, s(u"表格线颜色"), s(u"表格线颜色:"));
    addPickerRow(*grid, PanelPicker::Background, s(u"背景颜色"), s(u"背景颜色:"));
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    // These texts are listed in GridSwitch order, because index i both labels the box and fills
    // switches_[i].
    const QString texts[] = {s(u"禁止调整行高"), s(u"禁止调整列宽"), s(u"允许粘贴扩展"),
                             s(u"允许选择块"),   s(u"显示标尺"),     s(u"用虚线显示空表格线")};
    for (int i = 0; i < kGridSwitches; ++i) {
        auto* box = new QCheckBox(texts[i]);
        // Only the dashed-lines box takes a shorter object name; the others are named by their
        // text.
        box->setObjectName(GridSwitch(i) == GridSwitch::DashedEmptyLines ? s(u"空表格线") : texts[i]);
        switches_[size_t(i)] = box;
        layout->addWidget(box);
    }
    layout->addStretch();
    return tab;
}

QWidget* PropertyPanel::buildSelectionTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout;
    // The two boxes have no action; they show what the labels beside them open.
    auto* fonts = new QComboBox;
    fonts->setObjectName(s(u"字体组合框"));
    fonts->setAccessibleName(s(u"字体"));
    fonts->addItems({s(u"宋体"), s(u"黑体"), s(u"仿宋_GB2312"), s(u"楷体_GB2312")});
    auto* sizes = new QComboBox;
    sizes->setObjectName(s(u"字号组合框"));
    sizes->setAccessibleName(s(u"字号"));
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizes->addItem(QString::number(size));
    addRow(*grid, addButton(PanelButton::Font, s(u"字体："), true), fonts);
    addRow(*grid, addButton(PanelButton::FontSize, s(u"字号："), true), sizes);
    addPickerRow(*grid, PanelPicker::TextColor, s(u"表格线颜色1"), s(u"字色："));
    addPickerRow(*grid, PanelPicker::BackColor, s(u"背景颜色1"), s(u"背景："));
    // This must come after addPickerRow, which fills the BackColor slot that picker()
    // dereferences.
    picker(PanelPicker::BackColor).setColor(Qt::white);
    // The caption is a flat button among the panel's acting labels; the field is 编辑框3 and
    // read-only.
    addRow(*grid, addButton(PanelButton::Margin, s(u"边距："), true), addField(3, s(u"边距"), true),
           s(u"mm"));
    QLineEdit* width = addField(1, s(u"选区宽"), true);
    // 31.2 and 5.8 are starting texts. The fields are read-only, so only code changes them.
    width->setText(s(u"31.2"));
    addRow(*grid, captionFor(s(u"选区宽："), width), width, s(u"mm"));
    QLineEdit* height = addField(2, s(u"选区高"), true);
    height->setText(s(u"5.8"));
    addRow(*grid, captionFor(s(u"选区高："), height), height, s(u"mm"));
    auto* combined = new QCheckBox(s(u"组合尺寸"));
    combined->setObjectName(s(u"组合尺寸"));
    // The check box spans all three columns of a new row below the others.
    grid->addWidget(combined, grid->rowCount(), 0, 1, 3);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addStretch();
    return tab;
}

QWidget* PropertyPanel::buildLineTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    showLine_ = new QCheckBox(s(u"显示参考线"));
    showLine_->setObjectName(s(u"选择框2"));
    layout->addWidget(showLine_);
    auto* buttons = new QGridLayout;
    buttons->addWidget(addButton(PanelButton::RefreshLine, s(u"F5刷新参考线"), false), 0, 0, 1, 2);
    buttons->addWidget(addButton(PanelButton::MoveLeft, s(u"←左移"), false), 1, 0);
    buttons->addWidget(addButton(PanelButton::MoveRight, s(u"右移→"), false), 1, 1);
    buttons->addWidget(addButton(PanelButton::AutoMark, s(u"自动标记范围"), false), 2, 0);
    buttons->addWidget(addButton(PanelButton::PageSetup, s(u"设置页面"), false), 2, 1);
    // This is set after addButton has filled the RefreshLine slot, so F5 presses that button.
    button(PanelButton::RefreshLine).setShortcut(Qt::Key_F5);
    layout->addLayout(buttons);
    auto* grid = new QGridLayout;
    addRow(*grid, addButton(PanelButton::LineDistance, s(u"参考线宽度："), true),
           addField(6, s(u"参考线宽度"), true), s(u"mm"));
    QLineEdit* pageWidth = addField(4, s(u"当前打印页宽度"), false);
    addRow(*grid, captionFor(s(u"当前打印页宽度："), pageWidth), pageWidth, s(u"mm"));
    QLineEdit* pageHeight = addField(5, s(u"当前打印页高度"), true);
    addRow(*grid, captionFor(s(u"当前打印页高度："), pageHeight), pageHeight, s(u"mm"));
    layout->addLayout(grid);
    layout->addStretch();
    return tab;
}

// Figures the panel only shows are read-only; the page width is typed in for 自动标记范围.
QLineEdit* PropertyPanel::addField(int number, const QString& accessibleName, bool readOnly) {
    auto* field = new QLineEdit;
    // The number gives both the name and the slot number − 1, so it must be 1 to 6; for example, 4
    // gives 编辑框4 in fields_[3].
    field->setObjectName(QStringLiteral("编辑框%1").arg(number));
    field->setAccessibleName(accessibleName);
    field->setReadOnly(readOnly);
    fields_[size_t(number - 1)] = field;
    return field;
}

QAbstractButton* PropertyPanel::addButton(PanelButton which, const QString& text, bool looksLikeLabel) {
    QAbstractButton* button = nullptr;
    // Label-looking buttons are flat auto-raise tool buttons, named by the text without its last
    // character plus 标签, so 字体： becomes 字体标签. Push buttons are named by their full text.
    if (looksLikeLabel) {
        auto* tool = new QToolButton;
        tool->setAutoRaise(true);
        tool->setObjectName(text.chopped(1) + s(u"标签"));
        button = tool;
    } else {
        button = new QPushButton;
        button->setObjectName(text);
    }
    button->setText(text);
    // Buttons are stored by enum value, so every PanelButton needs an addButton call before
    // button() reads it.
    buttons_[size_t(which)] = button;
    return button;
}

// The picker is named for screen readers by its label without the colon.
void PropertyPanel::addPickerRow(QGridLayout& grid, PanelPicker which, const QString& name,
                                 const QString& label) {
    // Each label passed here ends in one colon character, full- or half-width, which chopped(1)
    // removes.
    auto* picker = new ColorPicker(label.chopped(1));
    picker->setObjectName(name);
    pickers_[size_t(which)] = picker;
    addRow(grid, captionFor(label, picker), picker);
}

bool PropertyPanel::event(QEvent* event) {
    // The signal is emitted before the base class handles the event, and the event is never
    // consumed.
    if (event->type() == QEvent::WindowActivate)
        emit activated();
    return QWidget::event(event);
}

} // namespace telmiro
