#include "corvel/widgets/grid_export.h"

#include "common/text/gbk.h"
#include "corvel/core/app_state.h"
#include "corvel/core/corvel_log.h"
#include "corvel/widgets/list_grid.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <xlsxwriter.h>

namespace corvel {

namespace {

// Spreadsheet column widths are in characters of the default font, about 7 pixels each.
constexpr double kPixelsPerCharacter = 7.0;
constexpr double kHiddenColumnCharacters = 12.0;

bool writeRow(lxw_worksheet* sheet, int row, const QStringList& cells, lxw_format* format) {
    for (int column = 0; column < cells.size(); ++column) {
        const QByteArray text = cells[column].toUtf8();
        if (worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.constData(), format) !=
            LXW_NO_ERROR)
            return false;
    }
    return true;
}

QString oneLine(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

void announceUnopened(CorvelContext& context, const QString& path) {
    context.prompter.message(QStringLiteral("查询记录已保存到“%1”，但系统没有可打开它的程序。")
                                 .arg(QDir::toNativeSeparators(path)),
                             kFriendlyTitle, common::MessageIcon::Information);
}

} // namespace

GridTable gridTable(const ListGrid& grid) {
    const ListGridModel& model = grid.model();
    GridTable table;
    for (int column = 0; column < model.columnCount(); ++column) {
        table.header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        table.widths.push_back(grid.columnWidthPx(column));
    }
    table.rows.reserve(std::size_t(model.dataRowCount()));
    for (int row = 1; row <= model.dataRowCount(); ++row)
        table.rows.push_back(model.rowTexts(row));
    return table;
}

bool writeWorkbook(const QString& path, const GridTable& table) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bordered = workbook_add_format(book);
    bool written = sheet && bordered;
    if (written) {
        format_set_border(bordered, LXW_BORDER_THIN);
        for (std::size_t column = 0; column < table.widths.size(); ++column) {
            const int px = table.widths[column];
            worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                 px > 0 ? px / kPixelsPerCharacter : kHiddenColumnCharacters, nullptr);
        }
        written = writeRow(sheet, 0, table.header, bordered);
        for (std::size_t row = 0; written && row < table.rows.size(); ++row)
            written = writeRow(sheet, int(row) + 1, table.rows[row], bordered);
    }
    // Closing writes the file and frees the workbook in every case.
    return workbook_close(book) == LXW_NO_ERROR && written;
}

QByteArray textTableBytes(const GridTable& table) {
    QString text;
    const auto line = [&text](const QStringList& cells) {
        for (const QString& cell : cells)
            text += oneLine(cell) + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
    };
    line(table.header);
    for (const QStringList& row : table.rows)
        line(row);
    text += QStringLiteral(
        "\r\n友情提示：本表是非标准excel表，请在修改后，选择'另存为...',保存为excel表格类型文件");
    return common::toGbk(text);
}

ExportResult exportGridToSpreadsheet(const ListGrid& grid, CorvelContext& context, ExportFallback fallback) {
    if (grid.model().dataRowCount() == 0)
        return ExportResult::Nothing;
    const GridTable table = gridTable(grid);
    const QString path = context.dir.file(kExportWorkbook);
    const bool workbook = writeWorkbook(path, table);
    if (!workbook)
        qCWarning(corvelExport) << "cannot write workbook" << path;
    if (workbook) {
        if (!context.shell.openFile(path))
            announceUnopened(context, path);
        return ExportResult::Workbook;
    }
    if (fallback == ExportFallback::TextFile && writeTextTableFile(table, context))
        return ExportResult::TextFile;
    return ExportResult::Failed;
}

bool writeTextTableFile(const GridTable& table, CorvelContext& context) {
    context.prompter.message(QStringLiteral("Excel程序创建失败(未安装)！将保存为非标准表格文件，请编辑后， "
                                            "另存为标准表格文件。"),
                             QStringLiteral("友情提示"), common::MessageIcon::Information);
    const QString path = context.dir.file(kExportTextTable);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(textTableBytes(table)) < 0 || !file.commit()) {
        qCWarning(corvelExport) << "cannot write" << path << file.errorString();
        context.prompter.message(QStringLiteral("无法写入文件“%1”，请检查程序文件夹能否写入。")
                                     .arg(QDir::toNativeSeparators(path)),
                                 kFriendlyTitle, common::MessageIcon::Warning);
        return false;
    }
    if (!context.shell.openFile(path))
        announceUnopened(context, path);
    return true;
}

} // namespace corvel
