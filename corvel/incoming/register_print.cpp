#include "corvel/incoming/register_print.h"

#include "common/table/table_document.h"
#include "common/table/table_printer.h"
#include "corvel/core/corvel_log.h"
#include "corvel/incoming/incoming_query.h"
#include "corvel/widgets/list_grid.h"

#include <QDir>

namespace corvel {

std::vector<RegisterPage> registerPages(int documents) {
    std::vector<RegisterPage> pages;
    const int full = documents > kRegisterLinesPerPage ? documents / kRegisterLinesPerPage : 0;
    for (int p = 1; p <= full; ++p)
        pages.push_back({p, (p - 1) * kRegisterLinesPerPage + 1, kRegisterLinesPerPage, true});
    pages.push_back(
        {full + 1, full * kRegisterLinesPerPage + 1, documents - full * kRegisterLinesPerPage, false});
    return pages;
}

QStringList registerLine(int runningNumber, const QStringList& row) {
    return {QString::number(runningNumber),      row.value(query_column::Received),
            row.value(query_column::Sender),     row.value(query_column::DocNumber),
            row.value(query_column::Title),      row.value(query_column::Issued),
            row.value(query_column::Departments)};
}

void fillRegisterPage(common::TableDocument& sheet, const RegisterPage& page, const ListGridModel& grid) {
    for (int line = 0; line < kRegisterLinesPerPage; ++line) {
        const int document = page.first + line;
        const QStringList cells =
            line < page.lines ? registerLine(document, grid.rowTexts(document)) : QStringList();
        for (int column = 1; column <= kRegisterColumns; ++column)
            sheet.setText(kRegisterFirstLine + line, column, cells.value(column - 1));
    }
    sheet.setText(kRegisterPageRow, 1, QStringLiteral("第%1页").arg(page.number));
}

void printIncomingRegister(CorvelContext& context, const AppState& state, const ListGridModel& grid) {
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
    sheet.setText(1, 1, state.unitName + state.year + QStringLiteral("年度文件登记簿"));
    common::PrintOptions options;
    options.lineColor = Qt::black;
    for (const RegisterPage& page : registerPages(grid.dataRowCount())) {
        fillRegisterPage(sheet, page, grid);
        sheet.commit();
        if (!page.direct) {
            common::previewDocument(context.prompter, sheet, options);
        } else if (!common::printDocument(context.prompter, sheet, options)) {
            qCWarning(corvelPrint) << "register page" << page.number << "not printed";
            context.prompter.message(
                QStringLiteral("第%1页没有打印出来，请检查打印机后再打印。").arg(page.number), kFriendlyTitle,
                common::MessageIcon::Warning);
            return;
        }
    }
}

} // namespace corvel
