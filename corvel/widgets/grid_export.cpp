/*
 * Exports a list grid to a spreadsheet file in the program's folder and opens it with the
 * desktop's handler. The rows are never gathered first: gridFeed wraps readListRows, with its
 * progress window and cancel button, as a RowFeed that hands each row to a writer as it is read.
 * writeWorkbook writes an .xlsx through libxlsxwriter, and writeTextTable writes a GBK
 * tab-separated text form. exportGridToSpreadsheet tries the workbook first and falls back to the
 * text form only when asked. gridTable uses the same feed to collect every row in memory for other
 * callers.
 */
#include "corvel/widgets/grid_export.h"

#include "common/text/gbk.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_log.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_reading.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace corvel {

namespace {

// Spreadsheet column widths are in characters of the default font, about 7 pixels each.
constexpr double kPixelsPerCharacter = 7.0;
// Width, in characters, that a column hidden in the grid (width 0) receives in the workbook, so
// that its texts still show there.
constexpr double kHiddenColumnCharacters = 12.0;

// Row and column numbers are 0-based libxlsxwriter indices; writing stops at the first cell that
// fails, and that failure ends the whole export.
bool writeRow(lxw_worksheet* sheet, int row, const QStringList& cells, lxw_format* format) {
    for (int column = 0; column < cells.size(); ++column) {
        const QByteArray text = cells[column].toUtf8();
        if (worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.constData(), format) !=
            LXW_NO_ERROR)
            return false;
    }
    return true;
}

// Tabs and line breaks would split a cell or a row of the text table, so each becomes one space:
// "a\nb" becomes "a b".
QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

// The file exists and is complete; only the desktop's handler failed, so this is information
// rather than a warning.
void announceUnopened(CorvelContext& context, const QString& path) {
    context.prompter.message(QStringLiteral("查询记录已保存到“%1”，但系统没有可打开它的程序。")
                                 .arg(QDir::toNativeSeparators(path)),
                             kFriendlyTitle, common::MessageIcon::Information);
}

const QString kExportTitle = QStringLiteral("导出至Excel");

// The rows of a grid as the shown columns hold them, read for long work with its progress window;
// cancelled is set when the user cancels.
RowFeed gridFeed(const ListGrid& grid, common::Prompter& prompter, const QString& title, bool& cancelled) {
    // The feed keeps references to grid, prompter and cancelled, so all three must outlive every
    // call of it; title is copied.
    return [&grid, &prompter, title, &cancelled](const std::function<bool(const QStringList&)>& put) {
        const ListGridModel& model = grid.model();
        const int columns = model.columnCount();
        const ReadOutcome outcome =
            readListRows(model, 1, model.dataRowCount(), prompter,
                         QStringLiteral("正在读取%1条记录……").arg(model.dataRowCount()), title,
                         [&](int, const QStringList& cells) { return put(cells.mid(0, columns)); });
        // Cancelled is reported through the flag as well as the false result, so callers can tell
        // a cancel from a read or write failure.
        cancelled = outcome == ReadOutcome::Cancelled;
        return outcome == ReadOutcome::Done;
    };
}

// WriteTextTableFile: announces the fallback, writes 查询记录.xls in the program's folder and opens it.
ExportResult writeTextTableFile(const ListGrid& grid, CorvelContext& context) {
    context.prompter.message(QStringLiteral("Excel程序创建失败(未安装)！将保存为非标准表格文件，请编辑后， "
                                            "另存为标准表格文件。"),
                             QStringLiteral("友情提示"), common::MessageIcon::Information);
    const QString path = context.dir.file(kExportTextTable);
    bool cancelled = false;
    // QSaveFile writes to a side file and replaces the file at path only on commit; a failed or
    // cancelled write is discarded without commit, leaving the old file as it was.
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        writeTextTable(file, gridColumns(grid), gridFeed(grid, context.prompter, kExportTitle, cancelled)) &&
        file.commit();
    // Tested before written, because a cancelled feed also makes written false and must not
    // produce the failure message.
    if (cancelled)
        return ExportResult::Cancelled;
    if (!written) {
        qCWarning(corvelExport) << "cannot write" << path << file.errorString();
        context.prompter.message(QStringLiteral("无法写入文件“%1”，请检查程序文件夹能否写入。")
                                     .arg(QDir::toNativeSeparators(path)),
                                 kFriendlyTitle, common::MessageIcon::Warning);
        return ExportResult::Failed;
    }
    if (!context.shell.openFile(path))
        announceUnopened(context, path);
    return ExportResult::TextFile;
}

} // namespace

// Widths come from columnWidthPx, so a hidden column gives 0, and a shown one gives its set-up
// width rather than the width it shows.
GridTable gridColumns(const ListGrid& grid) {
    const ListGridModel& model = grid.model();
    GridTable table;
    for (int column = 0; column < model.columnCount(); ++column) {
        table.header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        table.widths.push_back(grid.columnWidthPx(column));
    }
    return table;
}

std::optional<GridTable> gridTable(const ListGrid& grid, common::Prompter& prompter, const QString& title) {
    GridTable table = gridColumns(grid);
    // Reserves room for every data row up front, since gridTable keeps every row in memory.
    table.rows.reserve(std::size_t(grid.model().dataRowCount()));
    bool cancelled = false;
    const bool read = gridFeed(grid, prompter, title, cancelled)([&table](const QStringList& cells) {
        table.rows.push_back(cells);
        return true;
    });
    if (!read)
        return std::nullopt;
    return table;
}

bool writeWorkbook(const QString& path, const GridTable& columns, const RowFeed& rows) {
    // Written beside its place and moved there only when whole, so a failed or cancelled export leaves
    // the previous file as it was.
    QTemporaryFile part(path + QStringLiteral(".XXXXXX"));
    // open creates the unique side file; it is closed again at once because libxlsxwriter writes
    // it by name, while the QTemporaryFile still deletes it on any early return.
    if (!part.open())
        return false;
    part.close();
    // Rows go to disk as they are written instead of piling up in memory.
    lxw_workbook_options options{};
    // In constant-memory mode libxlsxwriter flushes each row when the next begins, which requires
    // rows to be written in ascending order, as the counter below does.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(part.fileName()).constData(), &options);
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bordered = workbook_add_format(book);
    bool written = sheet && bordered;
    if (written) {
        format_set_border(bordered, LXW_BORDER_THIN);
        for (std::size_t column = 0; column < columns.widths.size(); ++column) {
            const int px = columns.widths[column];
            worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                 px > 0 ? px / kPixelsPerCharacter : kHiddenColumnCharacters, nullptr);
        }
        int row = 0;
        // Row 0 holds the header and data rows follow from 1; the feed stops at the first cell
        // that fails to write.
        written = writeRow(sheet, row++, columns.header, bordered) &&
                  rows([&](const QStringList& cells) { return writeRow(sheet, row++, cells, bordered); });
    }
    // Closing writes the file and frees the workbook in every case.
    if (workbook_close(book) != LXW_NO_ERROR || !written)
        return false;
    // QFile::rename will not replace an existing file, so any earlier export at path is removed
    // first.
    QFile::remove(path);
    if (!QFile::rename(part.fileName(), path))
        return false;
    // The file now lives at path under its final name, so the temporary object must not try to
    // remove it.
    part.setAutoRemove(false);
    return true;
}

bool writeTextTable(QIODevice& out, const GridTable& columns, const RowFeed& rows) {
    // Every cell, the last included, is followed by a TAB: cells "a" and "b" give "a\tb\t\r\n",
    // encoded to GBK before writing.
    const auto line = [&out](const QStringList& cells) {
        QString text;
        for (const QString& cell : cells)
            text += oneLine(cell) + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
        return out.write(common::toGbk(text)) >= 0;
    };
    // Header first, then the fed rows, then the note, whose leading CR LF leaves one empty line
    // after the last row; any failed write stops the rest.
    return line(columns.header) && rows(line) &&
           out.write(common::toGbk(QStringLiteral(
               "\r\n友情提示：本表是非标准excel表，请在修改后，选择'另存为...',保存为excel表格类型文件"))) >=
               0;
}

ExportResult exportGridToSpreadsheet(const ListGrid& grid, CorvelContext& context, ExportFallback fallback) {
    // An empty grid writes nothing and opens nothing; the caller decides what to tell the clerk.
    if (grid.model().dataRowCount() == 0)
        return ExportResult::Nothing;
    const QString path = context.dir.file(kExportWorkbook);
    bool cancelled = false;
    const bool workbook =
        writeWorkbook(path, gridColumns(grid), gridFeed(grid, context.prompter, kExportTitle, cancelled));
    // A cancel ends the export before the fallback, so cancelling never leads to the text file.
    if (cancelled)
        return ExportResult::Cancelled;
    if (!workbook)
        qCWarning(corvelExport) << "cannot write workbook" << path;
    if (workbook) {
        if (!context.shell.openFile(path))
            announceUnopened(context, path);
        return ExportResult::Workbook;
    }
    // Without the fallback the failure is only logged here; Failed leaves any message to the
    // caller.
    if (fallback == ExportFallback::TextFile)
        return writeTextTableFile(grid, context);
    return ExportResult::Failed;
}

} // namespace corvel
