/*
 * Binds the 单元格 menu items and related buttons to format changes on the selection. Table functions
 * such as cellTypeItems and lineItems supply item names and values, and one lambda is bound per
 * item. Most changes go through setOnSelection into the session's editSelection; whole-grid
 * colours, alternating colours and frames go through edit with Snapshot::Before, and a picture
 * goes through edit with a reach of just the cursor cell. Every dialog except the margin and frame
 * prompts is opened with the panels lowered through lowerPanels.
 */
#include "formatting_commands.h"

#include "common/table/grid_view.h"
#include "telmiro/editor/main_window.h"
#include "telmiro/editor/status_panes.h"
#include "telmiro/formatting/format_items.h"
#include "telmiro/formatting/money_text.h"
#include "telmiro/formatting/picture_file.h"
#include "telmiro/structure/structure_rules.h"
#include "telmiro/widgets/color_picker.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(telmiroFormat, "telmiro.format")

namespace telmiro {

using namespace formatting;

namespace {
const QString kPictureFilter =
    QStringLiteral("图片文件 (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;所有文件 (*)");
} // namespace

// The lambdas hold references to the window's document and grid; this object is a child of the
// window, so it goes away with them.
FormattingCommands::FormattingCommands(MainWindow& window) : QObject(&window), window_(window) {
    EditorActions& actions = window.actions();
    common::TableDocument& doc = window.document();
    // Each item's value is copied into its own lambda, so every bound action applies its own
    // value.
    for (const ValueItem& item : cellTypeItems())
        actions.bind(item.item, [this, &doc, type = item.value] {
            setOnSelection([&](const common::CellRange& range) { doc.setType(range, type); });
            showNames();
        });
    for (const ValueItem& item : inputFormatItems())
        actions.bind(item.item, [this, &doc, format = item.value] {
            setOnSelection([&](const common::CellRange& range) { doc.setInputFormat(range, format); });
            showNames();
        });
    for (const ValueItem& item : alignmentItems())
        actions.bind(item.item, [this, &doc, alignment = item.value] {
            setOnSelection([&](const common::CellRange& range) { doc.setAlignment(range, alignment); });
            showNames();
        });
    actions.bind(QStringLiteral("置为图片类型"), [this, &doc] {
        setOnSelection(
            [&](const common::CellRange& range) { doc.setType(range, common::cell_type::PictureData); });
    });
    for (const LineItem& item : lineItems())
        actions.bind(item.item, [this, &doc, item] {
            setOnSelection([&](const common::CellRange& range) {
                // Removal runs before addition, so an item carrying both replaces the lines; a
                // zero field skips its step.
                if (item.remove)
                    doc.removeLines(range, item.remove);
                if (item.add)
                    doc.addLines(range, item.add);
            });
        });
    actions.bind(QStringLiteral("清空"),
                 [this, &doc] { setOnSelection([&](const common::CellRange& range) { doc.clear(range); }); });
    actions.bind(QStringLiteral("组合"),
                 [this, &doc] { setOnSelection([&](const common::CellRange& range) { doc.merge(range); }); });
    actions.bind(QStringLiteral("分解"), [this, &doc] {
        // Only the top-left cell of each selected range is passed to split.
        setOnSelection([&](const common::CellRange& range) { doc.split(range.row, range.column); });
    });

    common::GridView& grid = window.grid();
    // The format is read when an action fires, not when it is bound, so it always follows the
    // current cursor cell.
    const auto cursorFormat = [&doc, &grid] { return doc.format(grid.cursorRow(), grid.cursorColumn()); };
    actions.bind(QStringLiteral("文本颜色"), [this, &doc, cursorFormat] {
        if (const auto color = requestColor(QStringLiteral("请选择文本颜色:"), cursorFormat().textColor))
            setOnSelection([&](const common::CellRange& range) { doc.setTextColor(range, color->rgb()); });
    });
    actions.bind(QStringLiteral("改当前单元格背景颜色"), [this, &doc, cursorFormat] {
        const common::CellFormat format = cursorFormat();
        // A cell without its own background colour opens the dialog at white.
        const QColor initial = format.hasBackColor() ? QColor(format.backColor) : QColor(Qt::white);
        if (const auto color = requestColor(QStringLiteral("请选择背景颜色:"), initial))
            setOnSelection([&](const common::CellRange& range) { doc.setBackColor(range, color->rgb()); });
    });
    // Background and line colours belong to the grid rather than to cell formats, so they bypass
    // the selection path.
    actions.bind(QStringLiteral("改全部单元格颜色"), [this, &grid] {
        if (const auto color = requestColor(QStringLiteral("请选择全部单元格底色:"), grid.backgroundColor()))
            window_.session().edit(Snapshot::Before, [&] { grid.setBackgroundColor(*color); });
    });
    actions.bind(QStringLiteral("改表格线颜色"), [this, &grid] {
        if (const auto color = requestColor(QStringLiteral("请选择表格线颜色:"), grid.lineColor()))
            window_.session().edit(Snapshot::Before, [&] { grid.setLineColor(*color); });
    });
    for (const auto& item : moneyItems())
        actions.bind(item.first, [this, &doc, style = item.second] {
            setOnSelection([&](const common::CellRange& range) { applyMoneyStyle(doc, range, style); });
        });
    actions.bind(QStringLiteral("字体"), [this] { chooseFont(); });
    actions.bind(QStringLiteral("边距"), [this] { askMargin(); });
    actions.bind(QStringLiteral("插入图片"), [this] { insertPicture(); });
    actions.bind(QStringLiteral("交替背景颜色"), [this] { alternateBackColors(); });
    actions.bind(QStringLiteral("交叉加框"), [this] { frameRows(); });

    // The pickers act at once and take no undo image.
    for (int n : {1, 2}) {
        ColorPicker& picker = window.colorPicker(n);
        picker.setEnabled(true);
        connect(&picker, &ColorPicker::colorPicked, this, [this, &doc, &grid, n](const QColor& color) {
            window_.session().editSelection([&](const common::CellRange& range) {
                // Picker 1 sets the text colour and picker 2 the background colour.
                if (n == 1)
                    doc.setTextColor(range, color.rgb());
                else
                    doc.setBackColor(range, color.rgb());
            });
        });
    }
}

void FormattingCommands::setOnSelection(const std::function<void(const common::CellRange&)>& change) {
    window_.session().editSelection(change);
}

void FormattingCommands::showNames() {
    const common::CellFormat format =
        window_.document().format(window_.grid().cursorRow(), window_.grid().cursorColumn());
    StatusPanes& panes = window_.statusPanes(2);
    // Panes 0, 1 and 2 get the alignment, input format and type names; an empty name leaves that
    // pane's previous text.
    const QString names[] = {common::alignmentName(format.alignment),
                             common::inputFormatName(format.inputFormat), common::cellTypeName(format.type)};
    for (int pane = 0; pane < 3; ++pane)
        if (!names[pane].isEmpty())
            panes.setText(pane, names[pane]);
}

std::optional<QColor> FormattingCommands::requestColor(const QString& prompt, const QColor& initial) {
    const auto lowered = window_.session().lowerPanels();
    return window_.context().prompter.chooseColor(initial, prompt);
}

void FormattingCommands::chooseFont() {
    common::GridView& grid = window_.grid();
    common::TableDocument& doc = window_.document();
    const common::CellFormat format = doc.format(grid.cursorRow(), grid.cursorColumn());
    QFont initial(format.fontName);
    // Clamped to 1 so a stored size that shows as 0 or less still gives a positive point size.
    initial.setPointSize(std::max(1, shownFontSize(format.fontSize)));
    initial.setBold(format.fontAttributes & common::font_bits::Bold);
    initial.setItalic(format.fontAttributes & common::font_bits::Italic);
    initial.setUnderline(format.fontAttributes & common::font_bits::Underline);
    initial.setStrikeOut(format.fontAttributes & common::font_bits::StrikeOut);
    const auto lowered = window_.session().lowerPanels();
    const auto font = window_.context().prompter.chooseFont(initial, QStringLiteral("字体"));
    if (!font)
        return;
    // Attributes, family and size all come from the chosen font and are written to every selected
    // range.
    window_.session().editSelection([&](const common::CellRange& range) {
        doc.setFontAttributes(
            range, fontAttributesOf(font->bold(), font->italic(), font->underline(), font->strikeOut()));
        doc.setFontName(range, font->family());
        doc.setFontSize(range, storedFontSize(font->pointSizeF()));
    });
}

void FormattingCommands::askMargin() {
    const auto text = window_.context().prompter.inputText(
        QStringLiteral("请输入边距(单位0.1MM):"), QStringLiteral("单元格边距设置"), QStringLiteral("9"));
    bool ok = false;
    // A cancelled prompt or text that is not a number leaves ok false and changes nothing;
    // surrounding spaces are trimmed, so " 12 " gives 12.
    const int margin = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok)
        return;
    common::TableDocument& doc = window_.document();
    setOnSelection([&](const common::CellRange& range) { doc.setMargin(range, margin); });
}

void FormattingCommands::insertPicture() {
    QString path;
    {
        // The inner block ends the lowering before the file is read, so a failure message is shown
        // with the panels back in place.
        const auto lowered = window_.session().lowerPanels();
        path = window_.context().prompter.openFile(QStringLiteral("插入图片"), {}, kPictureFilter);
    }
    if (path.isEmpty())
        return;
    // An unreadable file leaves the cell's picture as it was and says why.
    const PictureFile picture = readPictureFile(path);
    if (!picture.failure.isEmpty()) {
        qCWarning(telmiroFormat) << "reading the picture" << path << "failed:" << picture.failure;
        window_.context().prompter.message(pictureFailureText(path, picture.failure), kErrorTitle,
                                           common::MessageIcon::Critical);
        return;
    }
    common::GridView& grid = window_.grid();
    // The picture always goes to the cursor cell, not to the whole selection, and the edit's reach
    // is that one cell.
    window_.session().edit(
        common::ChangeReach::cells(common::cellAt(grid.cursorRow(), grid.cursorColumn())),
        [&] { window_.document().setData(grid.cursorRow(), grid.cursorColumn(), picture.data); });
}

void FormattingCommands::alternateBackColors() {
    const auto color = requestColor(QStringLiteral("请选择背景颜色:"), Qt::white);
    if (!color)
        return;
    common::TableDocument& doc = window_.document();
    window_.session().edit(Snapshot::Before, [&] {
        // Rows are filled one at a time across columns 1..columnCount, each taking the colour
        // alternatingBackColor gives for its row number.
        for (int row = 1; row <= doc.rowCount(); ++row)
            doc.setBackColor({row, 1, 1, doc.columnCount()}, alternatingBackColor(row, color->rgb()));
    });
}

void FormattingCommands::frameRows() {
    common::TableDocument& doc = window_.document();
    const int columns = structure::enteredNumber(
        window_.context().prompter.inputText(QStringLiteral("请输入右边最大列数："),
                                             QStringLiteral("交叉加框"), QString::number(doc.columnCount())));
    // Any entered count of 0 or less stops before an edit is opened.
    if (columns <= 0)
        return;
    window_.session().edit(Snapshot::Before, [&] {
        for (int row : framedRows(doc.rowCount()))
            doc.addLines(doc.clipped({row, 1, 1, columns}), common::line_bits::Border);
    });
}

} // namespace telmiro
