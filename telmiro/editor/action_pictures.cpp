/*
 * Gives editor actions theme icons and tooltips. actionIconNames maps an action's object name to a
 * theme icon name. dressActions looks each named action up there and sets the themed icon, keeping
 * the current icon as fallback. It then writes a tooltip that actionToolTip builds from the
 * action's name, shortcut and status tip.
 */
#include "action_pictures.h"

#include "telmiro/editor/editor_actions.h"

#include <QAction>
#include <QIcon>

namespace telmiro {

const QHash<QString, QString>& actionIconNames() {
    // Built once, on the first call, and then shared. Keys are object names, so toolbar buttons
    // named 工具条N按钮M get entries of their own even when they do the same as a menu action. For
    // example, 工具条1按钮10 and 恢复 both map to edit-undo.
    static const QHash<QString, QString> names = {
        // 工具条1 and the file and edit menus.
        {QStringLiteral("新建"), QStringLiteral("document-new")},
        {QStringLiteral("打开"), QStringLiteral("document-open")},
        {QStringLiteral("保存"), QStringLiteral("document-save")},
        {QStringLiteral("另存为"), QStringLiteral("document-save-as")},
        {QStringLiteral("打印设置"), QStringLiteral("document-print-frame")},
        {QStringLiteral("打印预览"), QStringLiteral("document-print-preview")},
        {QStringLiteral("打印"), QStringLiteral("document-print")},
        {QStringLiteral("退出"), QStringLiteral("application-exit")},
        {QStringLiteral("恢复"), QStringLiteral("edit-undo")},
        {QStringLiteral("重复"), QStringLiteral("edit-redo")},
        {QStringLiteral("工具条1按钮10"), QStringLiteral("edit-undo")},
        {QStringLiteral("工具条1按钮11"), QStringLiteral("edit-redo")},
        {QStringLiteral("剪切"), QStringLiteral("edit-cut")},
        {QStringLiteral("复制"), QStringLiteral("edit-copy")},
        {QStringLiteral("粘贴"), QStringLiteral("edit-paste")},
        {QStringLiteral("组合"), QStringLiteral("edit-table-cell-merge")},
        {QStringLiteral("分解"), QStringLiteral("edit-table-cell-split")},
        {QStringLiteral("锁表头行数"), QStringLiteral("view-split-top-bottom")},
        {QStringLiteral("锁表头列数"), QStringLiteral("view-split-left-right")},
        {QStringLiteral("→↓横纵累加计算"), QStringLiteral("gnumeric-autosum")},
        {QStringLiteral("添加数据"), QStringLiteral("list-add")},
        {QStringLiteral("表格属性"), QStringLiteral("document-properties")},
        {QStringLiteral("工具条1按钮29"), QStringLiteral("edit-find")},
        {QStringLiteral("查找"), QStringLiteral("edit-find")},
        {QStringLiteral("工具条1按钮30"), QStringLiteral("preferences-desktop-locale")},
        {QStringLiteral("信封打印模板管理"), QStringLiteral("mail-message-new")},
        {QStringLiteral("批量打印信封"), QStringLiteral("mail-send")},
        {QStringLiteral("关于Telmiro"), QStringLiteral("help-about")},
        {QStringLiteral("使用说明"), QStringLiteral("help-contents")},
        {QStringLiteral("显示表单面板"), QStringLiteral("view-left-new")},
        {QStringLiteral("刷新表单参考线"), QStringLiteral("view-refresh")},
        // 工具条2 and the rows-and-columns menu.
        {QStringLiteral("计算器"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("万年历"), QStringLiteral("office-calendar")},
        {QStringLiteral("工具条2按钮4"), QStringLiteral("measure")},
        {QStringLiteral("工具条2按钮5"), QStringLiteral("tools-wizard")},
        {QStringLiteral("工具条2按钮6"), QStringLiteral("text-field")},
        {QStringLiteral("工具条2按钮7"), QStringLiteral("dialog-align-and-distribute")},
        {QStringLiteral("前插入行"), QStringLiteral("edit-table-insert-row-above")},
        {QStringLiteral("后插入行"), QStringLiteral("edit-table-insert-row-below")},
        {QStringLiteral("删除行"), QStringLiteral("edit-table-delete-row")},
        {QStringLiteral("工具条2按钮12"), QStringLiteral("insert-table-row")},
        {QStringLiteral("工具条2按钮13"), QStringLiteral("edit-table-insert-row-under")},
        {QStringLiteral("前插入列"), QStringLiteral("edit-table-insert-column-left")},
        {QStringLiteral("后插入列"), QStringLiteral("edit-table-insert-column-right")},
        {QStringLiteral("删除列"), QStringLiteral("edit-table-delete-column")},
        {QStringLiteral("工具条2按钮17"), QStringLiteral("distribute-vertical-equal")},
        {QStringLiteral("工具条2按钮18"), QStringLiteral("distribute-horizontal-equal")},
        {QStringLiteral("工具条2按钮20"), QStringLiteral("format-number-percent")},
        {QStringLiteral("工具条2按钮21"), QStringLiteral("format-border-set-all")},
        {QStringLiteral("工具条2按钮22"), QStringLiteral("insert-image")},
        {QStringLiteral("工具条2按钮23"), QStringLiteral("zoom-in")},
        {QStringLiteral("交替背景颜色"), QStringLiteral("view-list-details")},
        {QStringLiteral("交叉加框"), QStringLiteral("format-border-set-internal")},
        {QStringLiteral("工具条2按钮27"), QStringLiteral("newline")},
        {QStringLiteral("工具条2按钮28"), QStringLiteral("object-rows")},
        // 工具条3 and the cell menu.
        {QStringLiteral("工具条3按钮1"), QStringLiteral("format-text-bold")},
        {QStringLiteral("工具条3按钮2"), QStringLiteral("format-text-italic")},
        {QStringLiteral("工具条3按钮3"), QStringLiteral("format-text-underline")},
        {QStringLiteral("工具条3按钮4"), QStringLiteral("format-fill-color")},
        {QStringLiteral("工具条3按钮5"), QStringLiteral("format-text-color")},
        {QStringLiteral("工具条3按钮6"), QStringLiteral("format-border-style")},
        {QStringLiteral("工具条3按钮10"), QStringLiteral("format-justify-left")},
        {QStringLiteral("工具条3按钮11"), QStringLiteral("format-justify-center")},
        {QStringLiteral("工具条3按钮12"), QStringLiteral("format-justify-right")},
        {QStringLiteral("工具条3按钮13"), QStringLiteral("format-align-vertical-top")},
        {QStringLiteral("工具条3按钮14"), QStringLiteral("format-align-vertical-center")},
        {QStringLiteral("工具条3按钮15"), QStringLiteral("format-align-vertical-bottom")},
        {QStringLiteral("工具条3按钮17"), QStringLiteral("color-picker")},
        {QStringLiteral("文本颜色"), QStringLiteral("format-text-color")},
        {QStringLiteral("字体"), QStringLiteral("dialog-text-and-font")},
        {QStringLiteral("清空"), QStringLiteral("edit-clear")},
        {QStringLiteral("添加外边框"), QStringLiteral("format-border-set-external")},
        {QStringLiteral("添加内部表格线"), QStringLiteral("format-border-set-internal")},
        {QStringLiteral("添加水平表格线"), QStringLiteral("format-border-set-internal-horizontal")},
        {QStringLiteral("添加垂直表格线"), QStringLiteral("format-border-set-internal-vertical")},
        {QStringLiteral("添加单斜线"), QStringLiteral("format-border-set-diagonal-tl-br")},
        {QStringLiteral("清除所有表格线"), QStringLiteral("format-border-set-none")},
        {QStringLiteral("插入图片"), QStringLiteral("insert-image")},
    };
    // Returned by reference to the static, so the table lives for the rest of the program.
    return names;
}

QString actionToolTip(const QAction& action) {
    // Passes the action's text through EditorActions::nameOf and drops every '&', Qt's mnemonic
    // marker, so the tip shows no ampersand.
    const QString name = EditorActions::nameOf(action.text()).remove(QLatin1Char('&'));
    QString tip = name;
    // The shortcut follows in parentheses in the platform's native spelling; for example, a Ctrl+S
    // shortcut gives "name (Ctrl+S)".
    if (!action.shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(action.shortcut().toString(QKeySequence::NativeText));
    // The status tip goes on a line of its own only when it differs from the name, so an action
    // whose status tip repeats its name gets a one-line tip.
    if (!action.statusTip().isEmpty() && action.statusTip() != name)
        tip += QLatin1Char('\n') + action.statusTip();
    return tip;
}

void dressActions(const QList<QAction*>& actions) {
    const QHash<QString, QString>& names = actionIconNames();
    for (QAction* action : actions) {
        // Unnamed actions are left without the generated tooltip too, not only without an icon.
        if (action->objectName().isEmpty())
            continue;
        const auto name = names.constFind(action->objectName());
        if (name != names.cend()) {
            // fromTheme falls back to the action's current icon when the theme lacks the name, so
            // a missing theme icon never blanks an existing picture. Menus are then told to show
            // it.
            action->setIcon(QIcon::fromTheme(*name, action->icon()));
            action->setIconVisibleInMenu(true);
        }
        // Every named action gets a tooltip, whether or not the icon table knows its name.
        action->setToolTip(actionToolTip(*action));
    }
}

} // namespace telmiro
