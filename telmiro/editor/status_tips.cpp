/*
 * Supplies status-bar tip texts for menu items and buttons, and routes Qt's status-tip events into
 * one pane of a StatusPanes bar. statusTipFor looks first for the item's own tip and otherwise
 * joins a prefix taken from its menu to the item name. showStatusTipsIn installs a filter on the
 * window that copies each status tip into the chosen pane. Both tables are function-local statics,
 * built on first use and shared by every later call.
 */
#include "status_tips.h"

#include "telmiro/editor/status_panes.h"

#include <QEvent>
#include <QHash>
#include <QStatusTipEvent>

namespace telmiro {

namespace {
// Item name to its own tip. A hit here always wins over the menu prefix, so a name found in both
// tables, such as 单元格类型, uses this entry whenever it is looked up as an item.
const QHash<QString, QString>& itemTips() {
    static const QHash<QString, QString> tips{
        {QStringLiteral("新建"), QStringLiteral("新建一张25行8列的空表格")},
        {QStringLiteral("打开"), QStringLiteral("打开一个表格文件")},
        {QStringLiteral("保存"), QStringLiteral("保存当前表格")},
        {QStringLiteral("另存为"), QStringLiteral("把当前表格保存到另一个文件")},
        {QStringLiteral("导入CSV逗号分隔文件"), QStringLiteral("把CSV文件的内容作为新表格打开")},
        {QStringLiteral("导入Pellan数据库"), QStringLiteral("把数据库的记录添加到表格内容的下面")},
        {QStringLiteral("导出为CSV逗号分隔文件"), QStringLiteral("把表格的内容写成CSV文件")},
        {QStringLiteral("导出为Pellan数据库"), QStringLiteral("把表格写成数据库，第一行为字段名")},
        {QStringLiteral("打印设置"), QStringLiteral("设置纸张、方向和页边距")},
        {QStringLiteral("打印"), QStringLiteral("打印当前表格")},
        {QStringLiteral("打印预览"), QStringLiteral("预览打印的效果")},
        {QStringLiteral("退出"), QStringLiteral("退出程序")},
        {QStringLiteral("恢复"), QStringLiteral("撤消上一次修改")},
        {QStringLiteral("重复"), QStringLiteral("重做撤消了的修改")},
        {QStringLiteral("剪切"), QStringLiteral("把选中的单元格剪切到剪贴板")},
        {QStringLiteral("复制"), QStringLiteral("把选中的单元格复制到剪贴板")},
        {QStringLiteral("粘贴"), QStringLiteral("在光标处粘贴剪贴板的内容")},
        {QStringLiteral("组合"), QStringLiteral("把选中的单元格合并为一个")},
        {QStringLiteral("分解"), QStringLiteral("拆开光标处合并的单元格")},
        {QStringLiteral("→横向累加计算"), QStringLiteral("把每行的数值累加到该行的最后一列")},
        {QStringLiteral("↓纵向累加计算"), QStringLiteral("把每列的数值累加到该列的最后一行")},
        {QStringLiteral("→↓横纵累加计算"), QStringLiteral("横向和纵向同时累加")},
        {QStringLiteral("前插入行"), QStringLiteral("在光标行的前面插入一行")},
        {QStringLiteral("后插入行"), QStringLiteral("在光标行的后面插入一行")},
        {QStringLiteral("删除行"), QStringLiteral("删除选中的行")},
        {QStringLiteral("置行高"), QStringLiteral("设置选中行的行高")},
        {QStringLiteral("锁表头行数"), QStringLiteral("设置不随滚动的表头行数")},
        {QStringLiteral("前插入列"), QStringLiteral("在光标列的前面插入一列")},
        {QStringLiteral("后插入列"), QStringLiteral("在光标列的后面插入一列")},
        {QStringLiteral("删除列"), QStringLiteral("删除选中的列")},
        {QStringLiteral("置列宽"), QStringLiteral("设置选中列的列宽")},
        {QStringLiteral("锁表头列数"), QStringLiteral("设置不随滚动的表头列数")},
        {QStringLiteral("添加数据"), QStringLiteral("把另一个表格文件的行添加到表格的末尾")},
        {QStringLiteral("表格属性"), QStringLiteral("打开属性面板")},
        {QStringLiteral("字体"), QStringLiteral("设置选中单元格的字体")},
        {QStringLiteral("边距"), QStringLiteral("设置选中单元格的边距")},
        {QStringLiteral("清空"), QStringLiteral("清除选中单元格的内容")},
        {QStringLiteral("交替背景颜色"), QStringLiteral("隔行设置背景颜色")},
        {QStringLiteral("交叉加框"), QStringLiteral("给偶数行加外框")},
        {QStringLiteral("计算器"), QStringLiteral("打开计算器")},
        {QStringLiteral("万年历"), QStringLiteral("打开万年历")},
        {QStringLiteral("标尺可视"), QStringLiteral("显示标尺")},
        {QStringLiteral("标尺不可视"), QStringLiteral("隐藏标尺")},
        {QStringLiteral("函数面板"), QStringLiteral("打开函数面板")},
        {QStringLiteral("查找"), QStringLiteral("在表格中查找文字")},
        {QStringLiteral("筛选"), QStringLiteral("只显示当前列含有某段文字的行")},
        {QStringLiteral("用Telmiro打开数据库"), QStringLiteral("显示数据库的记录，修改随即写入数据库")},
        {QStringLiteral("用Telmiro修改数据库"), QStringLiteral("把数据库的记录复制到表格中修改")},
        {QStringLiteral("退出数据库修改"), QStringLiteral("把表格写回数据库，回到空表格")},
        {QStringLiteral("刷新表单参考线"), QStringLiteral("刷新表单打印参考线")},
        {QStringLiteral("显示表单面板"), QStringLiteral("打开表单面板")},
        {QStringLiteral("信封打印模板管理"), QStringLiteral("设计和管理信封打印模板")},
        {QStringLiteral("批量打印信封"), QStringLiteral("按表格的行成批打印信封")},
        {QStringLiteral("工具面板"), QStringLiteral("打开工具面板")},
        {QStringLiteral("控制面板"), QStringLiteral("打开属性面板")},
        {QStringLiteral("语言转换"), QStringLiteral("把整个表格转换为另一种字符集")},
        {QStringLiteral("智能填充"), QStringLiteral("按第一、二个数填充一列或选中的列")},
        {QStringLiteral("单元格类型"), QStringLiteral("设置选中单元格的类型")},
        {QStringLiteral("对齐方式"), QStringLiteral("打开对齐方式面板")},
        {QStringLiteral("前插入多行"), QStringLiteral("在光标行的前面插入若干行")},
        {QStringLiteral("后插入多行"), QStringLiteral("在光标行的后面插入若干行")},
        {QStringLiteral("选中行等高"), QStringLiteral("把选中的行设为相同的行高")},
        {QStringLiteral("选中列等宽"), QStringLiteral("把选中的列设为相同的列宽")},
        {QStringLiteral("输入方式"), QStringLiteral("设置选中单元格的输入方式")},
        {QStringLiteral("边框或线条"), QStringLiteral("给选中的单元格添加或清除表格线")},
        {QStringLiteral("写入图片数据"), QStringLiteral("设置选中单元格图片的显示方式")},
        {QStringLiteral("显示比例"), QStringLiteral("设置表格的显示比例")},
        {QStringLiteral("回车时在末行后追加行"), QStringLiteral("在最后一行按回车键时自动添加一行")},
        {QStringLiteral("相等行高"), QStringLiteral("调整行高时让选中的行一样高")},
        {QStringLiteral("粗体"), QStringLiteral("把选中单元格的文字设为粗体")},
        {QStringLiteral("斜体"), QStringLiteral("把选中单元格的文字设为斜体")},
        {QStringLiteral("下划线"), QStringLiteral("给选中单元格的文字加下划线")},
        {QStringLiteral("背景颜色"), QStringLiteral("设置选中单元格的背景颜色")},
        {QStringLiteral("文本颜色"), QStringLiteral("设置选中单元格的文字颜色")},
        {QStringLiteral("左对齐"), QStringLiteral("选中单元格的文字靠左")},
        {QStringLiteral("水平居中"), QStringLiteral("选中单元格的文字水平居中")},
        {QStringLiteral("右对齐"), QStringLiteral("选中单元格的文字靠右")},
        {QStringLiteral("顶端对齐"), QStringLiteral("选中单元格的文字靠上")},
        {QStringLiteral("垂直居中"), QStringLiteral("选中单元格的文字垂直居中")},
        {QStringLiteral("底端对齐"), QStringLiteral("选中单元格的文字靠下")},
        {QStringLiteral("选择背景颜色"), QStringLiteral("选择背景颜色选择器中的颜色")},
        {QStringLiteral("使用说明"), QStringLiteral("在浏览器中打开使用说明书")},
        {QStringLiteral("关于Telmiro"), QStringLiteral("显示程序的版本和说明")},
    };
    return tips;
}

// Items named by their value: the menu says what the value is of.
const QHash<QString, QString>& menuTips() {
    // Menu name to the text placed before an item name when the item has no tip of its own. The
    // prefix is joined straight to the item name with nothing in between, so each entry carries
    // its own ending, either a full-width colon or a phrase that reads on into the item.
    static const QHash<QString, QString> tips{
        {QStringLiteral("单元格类型"), QStringLiteral("把选中单元格的类型设为")},
        {QStringLiteral("输入方式"), QStringLiteral("把选中单元格的输入方式设为")},
        {QStringLiteral("对齐方式"), QStringLiteral("把选中单元格的对齐方式设为")},
        {QStringLiteral("改颜色"), QStringLiteral("更改颜色：")},
        {QStringLiteral("边框或线条"), QStringLiteral("选中的单元格：")},
        {QStringLiteral("写入图片数据"), QStringLiteral("选中单元格的图片：")},
        {QStringLiteral("显示比例"), QStringLiteral("把表格的显示比例设为")},
        {QStringLiteral("智能填充"), QStringLiteral("按第一、二个数填充：")},
        {QStringLiteral("设置货币符号"), QStringLiteral("把选中单元格中的金额写成")},
        {QStringLiteral("语言转换"), QStringLiteral("把整个表格转换")},
        {QStringLiteral("相等行高"), QStringLiteral("调整行高时：")},
        {QStringLiteral("帮助"), QStringLiteral("阅读")},
    };
    return tips;
}

// The window is this filter's QObject parent, so the filter is deleted with the window. It keeps a
// reference to the bar, so the bar has to outlive every status tip the window still receives.
class StatusTipPane : public QObject {
public:
    StatusTipPane(QObject& window, StatusPanes& bar, int pane) : QObject(&window), bar_(bar), pane_(pane) {}

protected:
    // Only QEvent::StatusTip is handled; every other event passes on untouched. Returning true
    // stops the tip here, so the window does not also handle it. An empty tip sets an empty text
    // and so clears the pane.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::StatusTip)
            return false;
        bar_.setText(pane_, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }

private:
    StatusPanes& bar_;
    int pane_;
};
} // namespace

// Example: menu 显示比例 with an item 100% that has no own entry gives 把表格的显示比例设为100%. An unlisted
// menu 文件 gives 文件：100%. An empty menu gives just the item name.
QString statusTipFor(const QString& menu, const QString& item) {
    const auto own = itemTips().constFind(item);
    if (own != itemTips().cend())
        return *own;
    // The fallback passed to value is built on every call, even when the menu is found. The menu
    // itself is only used for the prefix and is never looked up as an item.
    return menuTips().value(menu, menu.isEmpty() ? QString() : menu + QStringLiteral("：")) + item;
}

// Each call adds another filter. Qt runs the filter installed last first, and because that filter
// consumes the tip, the earlier ones never see it.
void showStatusTipsIn(QObject& window, StatusPanes& bar, int pane) {
    window.installEventFilter(new StatusTipPane(window, bar, pane));
}

} // namespace telmiro
