/*
 * Builds the editor's three toolbars from tables of numbered buttons. buildToolbar walks a table
 * in order and turns each gap in the numbering into a separator, so every number keeps its place
 * in actions(). Each button either reuses the menu item's action from EditorActions or gets a new
 * action with its own name. Each action then gets a drawn glyph icon, a status tip and an
 * accessible description, and a button with a popup also gets that menu as a drop-down. buttonName
 * and toolbarButton rely on the same numbering, so a table's numbers must start at 1 or above and
 * rise strictly.
 */
#include "editor_toolbars.h"

#include "common/platform/accessible_popups.h"
#include "telmiro/editor/editor_actions.h"
#include "telmiro/editor/status_tips.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace telmiro {

namespace {
// A button: a menu item's action (name of the item), or a button of its own (tip gives its text), which
// may drop down a menu or be a check button.
struct Button {
    // Position on the toolbar counting separators, from 1: the number that toolbarButton and
    // buttonName use.
    int index;
    QString glyph;
    // Name of the menu item whose action the button shares; it is used only while tip is empty.
    QString item;
    // When not empty, the button gets its own action, named "<toolbar>按钮<index>", with this as its
    // text.
    QString tip = {};
    QString popup = {};
    bool checkable = false;
};

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Toolbar pictures: the command's character on a light key.
QIcon glyphIcon(const QString& glyph) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x9a, 0xa8, 0xbd));
    painter.setBrush(QColor(0xf4, 0xf7, 0xfb));
    // The half-pixel offset puts the 1-pixel pen on whole pixels, so the border of the 19 by 19
    // key stays sharp inside the 20 by 20 pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
    QFont font = painter.font();
    // Bold only for a single ASCII character such as B, I, U or ?; CJK characters, arrows and
    // two-character glyphs stay regular.
    font.setBold(glyph.size() == 1 && glyph[0].unicode() < 0x80);
    // As large as the key allows: two characters share its width rather than shrink to a smudge.
    for (int size = 15; size > 8; --size) {
        font.setPixelSize(size);
        // A width of 18 leaves a pixel on each side of the key. If even size 9 is too wide, the
        // loop ends with the font at 9, because size 8 is never set.
        if (QFontMetrics(font).horizontalAdvance(glyph) <= 18)
            break;
    }
    painter.setFont(font);
    painter.setPen(QColor(0x1f, 0x3a, 0x68));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QToolBar* buildToolbar(const QString& name, const QList<Button>& buttons, EditorActions& actions) {
    auto* toolbar = new QToolBar(name);
    toolbar->setObjectName(name);
    toolbar->setAccessibleName(name);
    toolbar->setIconSize(QSize(20, 20));
    toolbar->setFloatable(false);
    common::nameOverflowButton(toolbar);
    toolbar->setMovable(false);
    // index is the position the next item will take; afterSeparator tells whether the item just
    // added is a separator.
    int index = 1;
    bool afterSeparator = false;
    for (const Button& button : buttons) {
        // Numbers without a button are separators; one shows for a run of them.
        for (; index < button.index; ++index) {
            // Example: 工具条1 jumps from 18 to 21, so positions 19 and 20 become separators and only
            // 19 is visible. The hidden one still counts in actions().
            toolbar->addSeparator()->setVisible(!afterSeparator);
            afterSeparator = true;
        }
        // A shared action is the menu item's own, so the icon, checkability and status tip set
        // below change the menu item too.
        QAction* action = button.tip.isEmpty()
                              ? actions.action(button.item)
                              : actions.createNamed(buttonName(name, button.index), button.tip);
        Q_ASSERT(action);
        // A status tip set elsewhere is kept; only an empty one is filled in from the action's
        // text.
        if (action->statusTip().isEmpty())
            action->setStatusTip(statusTipFor({}, EditorActions::nameOf(action->text())));
        action->setIcon(glyphIcon(button.glyph));
        action->setCheckable(button.checkable);
        toolbar->addAction(action);
        // A screen reader reads out what the status bar shows for the button.
        toolbar->widgetForAction(action)->setAccessibleDescription(action->statusTip());
        if (!button.popup.isEmpty()) {
            QMenu* menu = actions.menu(button.popup);
            // On a QToolBar, the widget for an action is a QToolButton, so the cast holds.
            auto* tool = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
            tool->setMenu(menu);
            // MenuButtonPopup splits the button: the arrow drops the menu down and the main part
            // triggers the action.
            tool->setPopupMode(QToolButton::MenuButtonPopup);
            // Binding the action as well makes a click on the main part open the same menu, placed
            // at the button's bottom-left corner.
            actions.bind(action->objectName(),
                         [tool, menu] { menu->popup(tool->mapToGlobal(tool->rect().bottomLeft())); });
        }
        afterSeparator = false;
        ++index;
    }
    return toolbar;
}
} // namespace

// Example: buttonName("工具条1", 10) gives "工具条1按钮10", the name that bindCommands binds the toolbar's
// undo to.
QString buttonName(const QString& toolbar, int index) {
    return toolbar + QStringLiteral("按钮") + QString::number(index);
}

QAction* toolbarButton(const QToolBar& toolbar, int index) {
    // QList::value gives nullptr for an index outside the list, so 0 or a number past the last
    // item yields no action.
    return toolbar.actions().value(index - 1);
}

QToolBar* buildMainToolbar(EditorActions& actions) {
    return buildToolbar(s(u"工具条1"),
                        {
                            {1, s(u"新"), s(u"新建")},
                            {2, s(u"开"), s(u"打开")},
                            {3, s(u"存"), s(u"保存")},
                            {4, s(u"另"), s(u"另存为")},
                            {6, s(u"设"), s(u"打印设置")},
                            {7, s(u"览"), s(u"打印预览")},
                            {8, s(u"印"), s(u"打印")},
                            // Own buttons: the toolbar's undo reaches one image further than the menu's.
                            {10, s(u"↶"), {}, s(u"恢复")},
                            {11, s(u"↷"), {}, s(u"重复")},
                            {13, s(u"剪"), s(u"剪切")},
                            {14, s(u"复"), s(u"复制")},
                            {15, s(u"粘"), s(u"粘贴")},
                            {17, s(u"合"), s(u"组合")},
                            {18, s(u"分"), s(u"分解")},
                            {21, s(u"锁行"), s(u"锁表头行数")},
                            {22, s(u"锁列"), s(u"锁表头列数")},
                            {23, s(u"→∑"), s(u"→横向累加计算")},
                            {24, s(u"↓∑"), s(u"↓纵向累加计算")},
                            {25, s(u"∑"), s(u"→↓横纵累加计算")},
                            {26, s(u"添"), s(u"添加数据")},
                            {28, s(u"属"), s(u"表格属性")},
                            {29, s(u"查"), {}, s(u"查找")},
                            {30, s(u"语"), {}, s(u"语言转换"), s(u"语言转换")},
                            {32, s(u"信"), s(u"信封打印模板管理")},
                            {33, s(u"?"), s(u"关于Telmiro")},
                            {34, s(u"面"), s(u"显示表单面板")},
                        },
                        actions);
}

QToolBar* buildEditToolbar(EditorActions& actions) {
    return buildToolbar(s(u"工具条2"),
                        {
                            {1, s(u"算"), s(u"计算器")},
                            {2, s(u"历"), s(u"万年历")},
                            {4, s(u"尺"), {}, s(u"显示或隐藏标尺和空表格线")},
                            {5, s(u"填"), {}, s(u"智能填充"), s(u"智能填充")},
                            {6, s(u"型"), {}, s(u"单元格类型"), s(u"单元格类型")},
                            {7, s(u"齐"), {}, s(u"对齐方式")},
                            {9, s(u"前行"), s(u"前插入行")},
                            {10, s(u"后行"), s(u"后插入行")},
                            {11, s(u"删行"), s(u"删除行")},
                            {12, s(u"前n"), {}, s(u"前插入多行")},
                            {13, s(u"后n"), {}, s(u"后插入多行")},
                            {14, s(u"前列"), s(u"前插入列")},
                            {15, s(u"后列"), s(u"后插入列")},
                            {16, s(u"删列"), s(u"删除列")},
                            {17, s(u"均高"), {}, s(u"选中行等高")},
                            {18, s(u"均宽"), {}, s(u"选中列等宽")},
                            {20, s(u"式"), {}, s(u"输入方式"), s(u"输入方式")},
                            {21, s(u"线"), {}, s(u"边框或线条"), s(u"边框或线条")},
                            {22, s(u"图"), {}, s(u"写入图片数据"), s(u"写入图片数据")},
                            {23, s(u"比"), {}, s(u"显示比例"), s(u"显示比例")},
                            {24, s(u"交"), s(u"交替背景颜色")},
                            {25, s(u"框"), s(u"交叉加框")},
                            {27, s(u"↵"), {}, s(u"回车时在末行后追加行"), {}, true},
                            {28, s(u"等"), {}, s(u"相等行高"), {}, true},
                        },
                        actions);
}

QToolBar* buildFormatToolbar(EditorActions& actions) {
    // The gap from 6 to 10 gives separators at 7, 8 and 9, and only the first of them shows,
    // between the line button and the alignment buttons.
    return buildToolbar(s(u"工具条3"),
                        {
                            {1, s(u"B"), {}, s(u"粗体"), {}, true},
                            {2, s(u"I"), {}, s(u"斜体"), {}, true},
                            {3, s(u"U"), {}, s(u"下划线"), {}, true},
                            {4, s(u"背"), {}, s(u"背景颜色")},
                            {5, s(u"字"), {}, s(u"文本颜色")},
                            {6, s(u"线"), {}, s(u"边框或线条"), s(u"边框或线条")},
                            {10, s(u"左"), {}, s(u"左对齐")},
                            {11, s(u"居"), {}, s(u"水平居中")},
                            {12, s(u"右"), {}, s(u"右对齐")},
                            {13, s(u"上"), {}, s(u"顶端对齐")},
                            {14, s(u"中"), {}, s(u"垂直居中")},
                            {15, s(u"下"), {}, s(u"底端对齐")},
                            {17, s(u"色"), {}, s(u"选择背景颜色")},
                        },
                        actions);
}

} // namespace telmiro
