/*
 * Implements 筛选 on the main window's grid. After finishing any cell edit, it asks for a text and
 * remembers it for the next prompt. It then either shows every row or hides the rows that
 * structure::rowsWithout returns for the cursor column.
 */
#include "filter_command.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/feature_notes.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/structure/structure_rules.h"

namespace telmiro {

FilterCommand::FilterCommand(MainWindow& window) : QObject(&window), window_(window) {
    window.actions().bind(QStringLiteral("筛选"), [this] { filter(); });
}

void FilterCommand::filter() {
    if (!window_.session().finishCellEdit())
        return;
    common::GridView& grid = window_.grid();
    std::optional<QString> text;
    {
        const auto lowered = window_.session().lowerPanels();
        text = window_.context().prompter.inputText(
            QStringLiteral("只显示当前列包含以下文字的行（不填则显示全部行）："), QStringLiteral("筛选"),
            lastText_);
    }
    if (!text)
        return;
    // Stored before the empty check, so an empty answer is offered the next time too.
    lastText_ = *text;
    if (text->isEmpty()) {
        grid.showAllRows();
        return;
    }
    const common::TableDocument& document = window_.document();
    const std::vector<int> hidden = structure::rowsWithout(document, grid.cursorColumn(), *text);
    // Example: with 10 rows, 1 of them a header, 9 hidden rows means no data row matches, and the
    // grid is left as it was.
    if (int(hidden.size()) == document.rowCount() - document.headerRows()) {
        window_.context().prompter.message(QStringLiteral("当前列没有包含“%1”的行！").arg(*text), kNoteTitle,
                                           common::MessageIcon::Information);
        return;
    }
    grid.setHiddenRows(hidden);
}

} // namespace telmiro
