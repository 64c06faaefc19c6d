/*
 * Builds the main window's menu bar from item texts. A small builder names each menu and action
 * after its text, without the mnemonic, and registers them with EditorActions. Each item also gets
 * a status tip looked up by its menu's name and its own name. The help menu ends with one item for
 * each feature note. Nothing is bound here, so every item stays disabled until a command binds it.
 */
#include "editor_menus.h"

#include "telmiro/editor/editor_actions.h"
#include "telmiro/editor/feature_notes.h"
#include "telmiro/editor/status_tips.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace telmiro {

namespace {
// Each builder wraps one menu. Its constructor names and registers that menu, and submenus get
// builders of their own over the same actions.
class MenuBuilder {
public:
    MenuBuilder(QMenu* menu, EditorActions& actions) : menu_(menu), actions_(actions) {
        // Menu names drop the mnemonic too, so "&F.文件" is registered as "文件".
        menu_->setObjectName(EditorActions::nameOf(menu_->title()));
        actions_.addMenu(menu_);
    }

    MenuBuilder& item(const QString& text, const QKeySequence& keys = {}) {
        QAction* action = actions_.create(text, keys);
        // The tip is found by the menu's object name as well, so the same item name can carry
        // different tips in different menus.
        action->setStatusTip(statusTipFor(menu_->objectName(), action->objectName()));
        menu_->addAction(action);
        return *this;
    }
    MenuBuilder& items(std::initializer_list<QString> texts) {
        for (const QString& text : texts)
            item(text);
        return *this;
    }
    MenuBuilder& separator() {
        menu_->addSeparator();
        return *this;
    }
    // Returned by value. Chaining on it adds to the submenu, not to this menu.
    MenuBuilder submenu(const QString& title) { return MenuBuilder(menu_->addMenu(title), actions_); }

private:
    QMenu* menu_;
    EditorActions& actions_;
};

// Turns a u"" UTF-16 literal into a QString.
QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

void buildFileMenu(MenuBuilder file) {
    file.item(s(u"&N.新建"), QKeySequence(Qt::CTRL | Qt::Key_N))
        .item(s(u"&O.打开"), QKeySequence(Qt::CTRL | Qt::Key_O))
        .item(s(u"&S.保存"), QKeySequence(Qt::CTRL | Qt::Key_S))
        .item(s(u"&A.另存为"))
        .separator();
    // Submenus are filled through a temporary builder, and file is used again afterwards for the
    // items below them.
    file.submenu(s(u"导入")).items({s(u"导入CSV逗号分隔文件"), s(u"导入Pellan数据库")});
    file.submenu(s(u"导出")).items({s(u"导出为CSV逗号分隔文件"), s(u"导出为Pellan数据库")});
    file.separator()
        .item(s(u"&U.打印设置"))
        .item(s(u"&P.打印"), QKeySequence(Qt::CTRL | Qt::Key_P))
        .item(s(u"&V.打印预览"))
        .separator()
        .item(s(u"&X.退出"));
}

void buildEditMenu(MenuBuilder edit) {
    edit.item(s(u"恢复"), QKeySequence(Qt::CTRL | Qt::Key_Z))
        .item(s(u"重复"), QKeySequence(Qt::CTRL | Qt::Key_Y))
        .separator()
        .item(s(u"&T.剪切"), QKeySequence(Qt::CTRL | Qt::Key_X))
        .item(s(u"&C.复制"), QKeySequence(Qt::CTRL | Qt::Key_C))
        .item(s(u"&V.粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V))
        .separator()
        .items({s(u"&M.组合"), s(u"&L.分解")})
        .separator()
        .items({s(u"&1.→横向累加计算"), s(u"&2.↓纵向累加计算"), s(u"&3.→↓横纵累加计算")})
        .separator();
    edit.submenu(s(u"&D.行列"))
        .item(s(u"&I.前插入行"), QKeySequence(Qt::CTRL | Qt::Key_I))
        .item(s(u"&I.后插入行"))
        .item(s(u"&R.删除行"), QKeySequence(Qt::CTRL | Qt::Key_D))
        .items({s(u"&H.置行高"), s(u"&E.锁表头行数")})
        .separator()
        .items({s(u"&L.前插入列"), s(u"&L.后插入列"), s(u"&O.删除列"), s(u"&W.置列宽"), s(u"&B.锁表头列数")});
    edit.items({s(u"&A.添加数据"), s(u"&G.表格属性")}).separator();
    edit.submenu(s(u"智能填充"))
        .items({s(u"等比填充一列"), s(u"等比填充选中列"), s(u"重复填充一列"), s(u"重复填充选中列")});
    edit.submenu(s(u"设置货币符号"))
        .items({s(u"人民币符号"), s(u"美圆符号"), s(u"欧元符号"), s(u"财务大写"), s(u"普通数字")});
    // "&8. 页面宽度" and "&8. 自定义" share a mnemonic but not a name. The percentages register as "50%"
    // and so on.
    edit.submenu(s(u"&S.显示比例"))
        .items({s(u"&1. 50%"), s(u"&2. 80%"), s(u"&3. 100%"), s(u"&4. 120%"), s(u"&5. 150%"), s(u"&6. 180%"),
                s(u"&7. 200%"), s(u"&8. 页面宽度"), s(u"&8. 自定义")});
}

void buildCellMenu(MenuBuilder cell) {
    cell.submenu(s(u"&T.单元格类型"))
        .items({s(u"&T.文本型"), s(u"&F.图片文件名型"), s(u"&P.图片数据型"), s(u"&B.字节集数据型")});
    cell.submenu(s(u"&O.输入方式"))
        .items({s(u"&1.通常型"), s(u"&2.字节型"), s(u"&3.短整数型"), s(u"&4.整数型"), s(u"&5.长整数型"),
                s(u"&6.小数型"), s(u"&7.双精度小数型"), s(u"&8.逻辑型"), s(u"&9.日期时间型")});
    cell.submenu(s(u"&A.对齐方式"))
        .items({s(u"&1.上左"), s(u"&2.上中"), s(u"&3.上右"), s(u"&4.中左"), s(u"&5.中中"), s(u"&6.中右"),
                s(u"&7.下左"), s(u"&8.下中"), s(u"&9.下右")});
    cell.submenu(s(u"&G.改颜色"))
        .items(
            {s(u"&F.文本颜色"), s(u"&B.改当前单元格背景颜色"), s(u"改全部单元格颜色"), s(u"改表格线颜色")});
    cell.items({s(u"&N.字体"), s(u"&R.边距")});
    cell.submenu(s(u"&L.边框或线条"))
        .items(
            {s(u"&A.添加外边框"), s(u"&L.添加内部表格线"), s(u"&H.添加水平表格线"), s(u"&V.添加垂直表格线")})
        .separator()
        .items({s(u"&1.添加单斜线"), s(u"&2.添加双斜线"), s(u"&3.添加交叉线")})
        .separator()
        .items({s(u"&R.清除内部表格线"), s(u"&B.清除斜线或交叉线"), s(u"&C.清除所有表格线")});
    cell.item(s(u"&E.清空"));
    cell.submenu(s(u"&D.写入图片数据"))
        .items({s(u"&A.缩放图片"), s(u"&B.居中图片"), s(u"&C.缩放居中图片"), s(u"&D.平铺图片"),
                s(u"&E.缩放平铺图片")})
        .separator()
        .items({s(u"置为图片类型"), s(u"插入图片")});
    cell.separator().items({s(u"交替背景颜色"), s(u"交叉加框")});
}

void buildToolsMenu(MenuBuilder tools) {
    tools.items({s(u"计算器"), s(u"万年历")});
    tools.submenu(s(u"语言转换")).items({s(u"到GB码(简体)"), s(u"到GBK码(繁体)"), s(u"到BIG5台湾码")});
    tools.separator();
    tools.submenu(s(u"相等行高")).items({s(u"行高相等"), s(u"自由行高")});
    tools.items({s(u"标尺可视"), s(u"标尺不可视")})
        .separator()
        .items({s(u"函数面板"), s(u"查找"), s(u"筛选")});
}
} // namespace

void buildMenuBar(QMenuBar& bar, EditorActions& actions) {
    // Each call adds a top-level menu, so the bar reads left to right in call order.
    const auto menu = [&](const QString& title) { return MenuBuilder(bar.addMenu(title), actions); };
    buildFileMenu(menu(s(u"&F.文件")));
    buildEditMenu(menu(s(u"&B.编辑")));
    buildCellMenu(menu(s(u"&D.单元格")));
    buildToolsMenu(menu(s(u"&T.工具")));
    // These three names (用Telmiro打开数据库, 用Telmiro修改数据库, 退出数据库修改) are the ones DatabaseCommands
    // binds.
    menu(s(u"&E.Pel数据库"))
        .items({s(u"&D.用Telmiro打开数据库"), s(u"&B.用Telmiro修改数据库"), s(u"&F.退出数据库修改")});
    menu(s(u"&G.表单"))
        .item(s(u"刷新表单参考线"), QKeySequence(Qt::Key_F5))
        .item(s(u"显示表单面板"))
        .separator()
        .items({s(u"表单显示模式"), s(u"普通显示模式"), s(u"显示表单打印参考线")});
    menu(s(u"&X.信封打印")).items({s(u"信封打印模板管理"), s(u"批量打印信封")});
    menu(s(u"&W.窗口")).items({s(u"工具面板"), s(u"控制面板")});
    MenuBuilder help = menu(s(u"&H.帮助"));
    help.item(s(u"&H.使用说明"), QKeySequence(Qt::Key_F1)).item(s(u"&A.关于Telmiro")).separator();
    // One help item for each feature note, named after note.item through nameOf. A name that
    // repeats an earlier one trips the assert in EditorActions.
    for (const FeatureNote& note : featureNotes())
        help.item(note.item);
}

} // namespace telmiro
