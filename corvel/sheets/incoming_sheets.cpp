/*
 * Builds the cell writes of each processing sheet for incoming documents from one record.
 * sheetFill puts the title cell (1,1) first, then the cells of the sheet's own layout; the found
 * flag picks the lookup window's variant over the printed one. incomingSheetTemplate maps a sheet
 * to its template file and title, and incomingSheetFor maps the template choice and class to a
 * sheet.
 */
#include "corvel/sheets/incoming_sheets.h"

#include "common/text/date_text.h"
#include "corvel/core/app_state.h"
#include "corvel/widgets/entry_text.h"

namespace corvel {

namespace {

// An invalid date leaves the cell empty rather than passing it to dateText.
QString dateOf(const QDate& date) {
    return date.isValid() ? common::dateText(date) : QString();
}

CellWrite titleCell(IncomingSheet sheet, const QString& unitName) {
    // Example: the unit name A and the Reading sheet give A followed by 文件呈报单.
    return {1, 1, unitName + incomingSheetTemplate(sheet).title};
}

SheetFill simpleFill(const IncomingRecord& r, const SheetFont& body, bool found) {
    SheetFill fill{
        {2, 2, r.number, body},           {2, 4, r.secrecy, body}, {3, 2, r.sender, body},
        {4, 2, r.docNumber, body},        {5, 2, r.title, body},   {6, 2, dateOf(r.issued), body},
        {7, 2, dateOf(r.received), body},
    };
    // The lookup variant writes rows 8 to 10 with the instructions, departments and outcome; the
    // printed one puts the abstract alone in row 8.
    if (found) {
        fill.push_back({8, 2, r.instructions, body});
        fill.push_back({9, 2, r.departments, body});
        fill.push_back({10, 2, r.outcome, body});
    } else {
        fill.push_back({8, 2, r.abstract, body});
    }
    return fill;
}

QString handlingRecord(const IncomingRecord& r) {
    // With blank departments only the indented outcome is written; otherwise a 承办部门 line comes
    // first, then CRLF, then the indented outcome.
    if (withoutSpaces(r.departments).isEmpty())
        return indented(r.outcome);
    return QStringLiteral("    承办部门：") + r.departments + QStringLiteral("\r\n") + indented(r.outcome);
}

// Handling has no lookup variant: printed and found sheets get the same cells.
SheetFill handlingFill(const IncomingRecord& r, const SheetFont& body) {
    return {
        {4, 1, QStringLiteral("   ") + r.sender, body},
        {3, 5, dateOf(r.received), body},
        {3, 8, r.secrecy, body},
        {4, 5, r.docNumber, body},
        {4, 8, r.grade, body},
        {5, 3, r.kind, body},
        {5, 6, r.number, body},
        {6, 3, r.title, body},
        {7, 2, indented(r.abstract), body},
        {11, 2, indented(r.proposal), body},
        {14, 2, indented(r.instructions), body},
        {19, 2, handlingRecord(r), body},
    };
}

SheetFill readingFill(const IncomingRecord& r, const SheetFonts& fonts, bool found) {
    const SheetFont body = sheetBodyFont(fonts);
    SheetFill fill;
    // Without the number flag the template's own text stays in the number cell.
    if (fonts.printNumber)
        fill.push_back({2, 7, QStringLiteral("编号：") + r.number});
    fill.push_back({3, 3, r.departments, body});
    // Only the title cell uses the title font from the settings.
    fill.push_back({3, 7, r.title, sheetTitleFont(fonts)});
    fill.push_back({5, 2, indented(r.abstract), body});
    fill.push_back({9, 2, indented(r.proposal), body});
    // Only the lookup variant fills the instructions cell at (16,2).
    if (found)
        fill.push_back({16, 2, indented(r.instructions), body});
    return fill;
}

SheetFill sheetFill(IncomingSheet sheet, const IncomingRecord& record, const SheetFonts& fonts,
                    const QString& unitName, bool found) {
    SheetFill fill{titleCell(sheet, unitName)};
    SheetFill cells;
    switch (sheet) {
    case IncomingSheet::Simple:
        cells = simpleFill(record, sheetBodyFont(fonts), found);
        break;
    case IncomingSheet::Handling:
        cells = handlingFill(record, sheetBodyFont(fonts));
        break;
    case IncomingSheet::Reading:
    // Reading and Activity share one cell layout; only their template files and titles differ.
    case IncomingSheet::Activity:
        cells = readingFill(record, fonts, found);
        break;
    }
    fill.insert(fill.end(), cells.begin(), cells.end());
    return fill;
}

} // namespace

const IncomingSheetTemplate& incomingSheetTemplate(IncomingSheet sheet) {
    static const IncomingSheetTemplate templates[] = {
        {QStringLiteral("swcl.grd"), QStringLiteral("文件阅处单")},
        {QStringLiteral("swcyd.grd"), QStringLiteral("公文处理签")},
        {QStringLiteral("plcyd.grd"), QStringLiteral("文件呈报单")},
        {QStringLiteral("hdbld.grd"), QStringLiteral("活动办理单")},
    };
    // The array order must follow the enum: Reading is 2, so it maps to plcyd.grd titled 文件呈报单.
    return templates[int(sheet)];
}

std::optional<IncomingSheet> incomingSheetFor(TemplateChoice templateChoice, IncomingClassId id) {
    if (templateChoice == TemplateChoice::Simple)
        return IncomingSheet::Simple;
    // Any choice other than Simple and Enhanced has no sheet.
    if (templateChoice != TemplateChoice::Enhanced)
        return std::nullopt;
    switch (id) {
    case IncomingClassId::Handling:
        return IncomingSheet::Handling;
    case IncomingClassId::Reading:
        return IncomingSheet::Reading;
    case IncomingClassId::Activity:
        return IncomingSheet::Activity;
    }
    // Reached only for an id outside the three cases above.
    return std::nullopt;
}

SheetFill printedSheetFill(IncomingSheet sheet, const IncomingRecord& record, const SheetFonts& fonts,
                           const QString& unitName) {
    return sheetFill(sheet, record, fonts, unitName, false);
}

SheetFill foundSheetFill(IncomingSheet sheet, const IncomingRecord& record, const SheetFonts& fonts,
                         const QString& unitName) {
    return sheetFill(sheet, record, fonts, unitName, true);
}

} // namespace corvel
