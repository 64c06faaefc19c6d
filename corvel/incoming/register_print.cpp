/*
 * Prints the received-documents register from the query grid. The rows are split into pages of
 * kRegisterLinesPerPage lines, and each page is written into one loaded spreadsheet template and
 * committed. Full pages go straight to the printer as soon as their rows are read; the last page
 * is previewed.
 */
#include "corvel/incoming/register_print.h"

#include "common/table/table_document.h"
#include "common/table/table_printer.h"
#include "corvel/core/corvel_log.h"
#include "corvel/incoming/incoming_query.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_reading.h"

#include <QDir>

namespace corvel {

// With L lines per page and 2L+3 documents: full is 2, so pages 1 and 2 are printed directly and
// page 3 holds documents 2L+1 to 2L+3 for preview. With exactly L documents, full is 0 and the
// single page is previewed.
std::vector<RegisterPage> registerPages(int documents) {
    std::vector<RegisterPage> pages;
    const int full = documents > kRegisterLinesPerPage ? documents / kRegisterLinesPerPage : 0;
    for (int p = 1; p <= full; ++p)
        pages.push_back({p, (p - 1) * kRegisterLinesPerPage + 1, kRegisterLinesPerPage, true});
    pages.push_back(
        {full + 1, full * kRegisterLinesPerPage + 1, documents - full * kRegisterLinesPerPage, false});
    return pages;
}

// The running number comes first, then the grid columns in the register's column order.
QStringList registerLine(int runningNumber, const QStringList& row) {
    return {QString::number(runningNumber),      row.value(query_column::Received),
            row.value(query_column::Sender),     row.value(query_column::DocNumber),
            row.value(query_column::Title),      row.value(query_column::Issued),
            row.value(query_column::Departments)};
}

void fillRegisterPage(common::TableDocument& sheet, const RegisterPage& page,
                      const std::vector<QStringList>& gridRows) {
    for (int line = 0; line < kRegisterLinesPerPage; ++line) {
        const int document = page.first + line;
        // Lines past the page's count, or past the rows supplied, get empty cells. This clears
        // what an earlier page left in the reused sheet.
        const QStringList cells = line < page.lines && std::size_t(line) < gridRows.size()
                                      ? registerLine(document, gridRows[std::size_t(line)])
                                      : QStringList();
        for (int column = 1; column <= kRegisterColumns; ++column)
            sheet.setText(kRegisterFirstLine + line, column, cells.value(column - 1));
    }
    sheet.setText(kRegisterPageRow, 1, QStringLiteral("第%1页").arg(page.number));
}

void printIncomingRegister(CorvelContext& context, const AppState& state, const ListGridModel& grid) {
    // An empty grid prints nothing.
    if (grid.dataRowCount() == 0) {
        context.prompter.message(QStringLiteral("请按条件全部查询后，再打印生成收文登记表！"), kFriendlyTitle,
                                 common::MessageIcon::None);
        return;
    }
    const QString path = context.dir.file(kRegisterTemplate);
    common::TableDocument sheet;
    if (!sheet.loadFile(path)) {
        qCWarning(corvelPrint) << "cannot read register template" << path;
        context.prompter.message(
            QStringLiteral("无法读取收文登记簿模板“%1”，请检查该文件。").arg(QDir::toNativeSeparators(path)),
            kFriendlyTitle, common::MessageIcon::Warning);
        return;
    }
    // The title cell combines the unit name and year from state.
    sheet.setText(1, 1, state.unitName + state.year + QStringLiteral("年度文件登记簿"));
    common::PrintOptions options;
    options.lineColor = Qt::black;
    const std::vector<RegisterPage> pages = registerPages(grid.dataRowCount());
    std::size_t next = 0;
    std::vector<QStringList> lines;
    bool unprinted = false;
    // Each full page goes to the printer as soon as its rows are read; the last is previewed.
    const auto output = [&] {
        // Each call consumes the next page in order; lines holds only that page's rows.
        const RegisterPage& page = pages[next++];
        fillRegisterPage(sheet, page, lines);
        lines.clear();
        sheet.commit();
        if (!page.direct) {
            common::previewDocument(context.prompter, sheet, options);
        } else if (!common::printDocument(context.prompter, sheet, options)) {
            qCWarning(corvelPrint) << "register page" << page.number << "not printed";
            context.prompter.message(
                QStringLiteral("第%1页没有打印出来，请检查打印机后再打印。").arg(page.number), kFriendlyTitle,
                common::MessageIcon::Warning);
            unprinted = true;
        }
        // Returns false once a page has failed to print, so the row reading below is told to stop.
        return !unprinted;
    };
    const ReadOutcome read =
        readListRows(grid, 1, grid.dataRowCount(), context.prompter, QStringLiteral("正在打印收文登记簿……"),
                     QStringLiteral("打印收文登记簿"), [&](int, const QStringList& cells) {
                         lines.push_back(cells);
                         // Collects rows until a page is full. A full direct page is printed at
                         // once; the final page keeps collecting until reading ends. Example: for
                         // exactly L rows, page 1 is not direct, so reading continues and the page
                         // is previewed after Done.
                         return int(lines.size()) < kRegisterLinesPerPage || !pages[next].direct || output();
                     });
    if (read == ReadOutcome::Done) {
        // Outputs the last page, which is the one previewed.
        output();
    } else if (read == ReadOutcome::Failed && !unprinted) {
        qCWarning(corvelPrint) << "the rows of the register could not be read";
        context.prompter.message(QStringLiteral("查询结果读取失败，请重新查询后再打印。"), kFriendlyTitle,
                                 common::MessageIcon::Warning);
    }
}

} // namespace corvel
