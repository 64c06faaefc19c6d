#include "corvel/sheets/sheet_printing.h"

#include "common/platform/wait_cursor.h"
#include "common/table/table_document.h"
#include "corvel/db/audit_trail.h"
#include "corvel/db/db_log.h"
#include "corvel/db/registry_db.h"
#include "corvel/widgets/list_grid.h"
#include "corvel/widgets/list_reading.h"

#include <map>

namespace corvel {

namespace {

// 打印单号 of a printed document, with its audit entry when it changes. A failure only goes to the log:
// the sheet is on paper already.
void writeSheetNumber(RegistryDb& db, const QString& table, const QString& number) {
    const QString column = QStringLiteral("打印单号");
    const QString key = QStringLiteral("文件编号");
    if (!db.beginTransaction()) {
        qCWarning(corvelDb) << "sheet number of" << number << "not written:" << db.lastMessage();
        return;
    }
    const std::optional<QVariantMap> row = storedRow(db, table, key, number);
    const QVariant before = row.value_or(QVariantMap()).value(column);
    // A document deleted meanwhile has no number to write.
    const bool written =
        row &&
        db.execute(QStringLiteral("update %1 set 打印单号=? where 文件编号=?").arg(table),
                   {number, number}) &&
        (before.toString() == number ||
         appendAudit(db, {audit::kSheetNumber, table, number, {{column, before}}, {{column, number}}})) &&
        db.commitTransaction();
    if (!written) {
        qCWarning(corvelDb) << "sheet number of" << number << "not written:" << db.lastMessage();
        db.rollbackTransaction();
    }
}

} // namespace

std::vector<SheetJob> sheetJobs(const std::vector<QStringList>& tickedRows, TemplateChoice templateChoice) {
    std::vector<SheetJob> jobs;
    for (const QStringList& cells : tickedRows) {
        const IncomingRecord record = recordOfListRow(cells);
        const IncomingClassId id = classOfNumber(record.number);
        if (const std::optional<IncomingSheet> sheet = incomingSheetFor(templateChoice, id))
            jobs.push_back({record, *sheet, incomingClass(id).table});
    }
    return jobs;
}

void printIncomingSheets(CorvelContext& context, AppState& state, const ListGrid& list, bool formModifying,
                         SheetPrintMode mode) {
    const ListGridModel& model = list.model();
    if (const std::optional<SheetNotice> refusal = sheetPrintRefusal(formModifying, model.dataRowCount())) {
        showNotice(context.prompter, *refusal);
        return;
    }
    state.listClass = classOfNumber(model.text(list.currentDataRow(), 1));
    common::WaitCursor wait;
    const auto tell = [&](const SheetNotice& notice) {
        wait.lifted([&] { showNotice(context.prompter, notice); });
    };
    // A choice that gives no sheet for one class gives none for any.
    if (!incomingSheetFor(state.templateChoice, IncomingClassId::Handling)) {
        tell(noSuchTemplate());
        return;
    }
    const std::optional<std::vector<QStringList>> ticked =
        readTickedRows(model, context.prompter, QStringLiteral("打印处理单"));
    if (!ticked)
        return;

    // Each template is read once per run; a sheet starts from a fresh copy of it.
    std::map<IncomingSheet, std::optional<common::TableDocument>> templates;
    for (const SheetJob& job : sheetJobs(*ticked, state.templateChoice)) {
        const IncomingSheetTemplate& file = incomingSheetTemplate(job.sheet);
        auto known = templates.find(job.sheet);
        if (known == templates.end()) {
            known = templates.emplace(job.sheet, readSheetTemplate(context.dir, file.fileName)).first;
            if (!known->second)
                tell(unreadableTemplate());
        }
        if (!known->second)
            continue;
        common::TableDocument sheet = *known->second;
        applySheetFill(sheet, printedSheetFill(job.sheet, job.record, state.sheetFonts, state.unitName));
        const auto output = [&] { return outputSheet(context.prompter, sheet, mode, file.title, Qt::black); };
        const bool printed = mode == SheetPrintMode::Preview ? wait.lifted(output) : output();
        // A sheet that did not reach the printer is not recorded, and the next would not fare better.
        if (!printed) {
            tell(printFailed());
            return;
        }
        writeSheetNumber(context.db, job.table, job.record.number);
    }
}

} // namespace corvel
