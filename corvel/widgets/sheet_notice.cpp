/*
 * Builds the fixed messages shown around sheet printing and shows them through the prompter, each
 * notice carrying its own text, title and icon.
 */
#include "corvel/widgets/sheet_notice.h"

#include "corvel/core/app_state.h"

namespace corvel {

void showNotice(common::Prompter& prompter, const SheetNotice& notice) {
    prompter.message(notice.text, notice.title, notice.icon);
}

// The modifying check comes first, so it wins when both hold; a row count of zero or below also
// refuses, and nullopt means printing may go on.
std::optional<SheetNotice> sheetPrintRefusal(bool formModifying, int listRows) {
    if (formModifying)
        return SheetNotice{QStringLiteral("目前数据处于修改状态，不能打印，请点击“保存”或“取消状态”再继续"),
                           QStringLiteral("温馨提示："), common::MessageIcon::Information};
    if (listRows <= 0)
        return SheetNotice{QStringLiteral("请查询或选中需要打印的文件，然后再打印。"), kFriendlyTitle,
                           common::MessageIcon::Information};
    return std::nullopt;
}

SheetNotice noSuchTemplate() {
    return {QStringLiteral("对不起，没有这类模板"), kFriendlyTitle, common::MessageIcon::None};
}

SheetNotice unreadableTemplate() {
    return {QStringLiteral("收文处阅单模板读入失败"), common::kDefaultTitle,
            common::MessageIcon::Information};
}

SheetNotice printFailed() {
    return {QStringLiteral("打印单未能打印，请检查打印机后再打印。"), kFriendlyTitle,
            common::MessageIcon::Warning};
}

} // namespace corvel
