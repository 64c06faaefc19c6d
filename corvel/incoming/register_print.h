#pragma once

#include "corvel/core/app_state.h"
#include "corvel/core/corvel_context.h"

#include <QStringList>
#include <vector>

namespace common {
class TableDocument;
}

namespace corvel {

class ListGridModel;

// The year register on the template mb/swdjb.grd: the title in (1,1), fifteen lines in rows 5 to 19,
// columns 1 to 7, and the page in (20,1).
inline constexpr int kRegisterLinesPerPage = 15;
inline constexpr int kRegisterFirstLine = 5;
inline constexpr int kRegisterColumns = 7;
inline constexpr int kRegisterPageRow = 20;
inline const QString kRegisterTemplate = QStringLiteral("mb/swdjb.grd");

// One sheet of the register: its number, the documents on it (first is 1-based in the query grid) and
// whether it goes straight to the printer. Every full page of a result longer than one page is printed;
// the last page (empty after an exact multiple) is previewed.
struct RegisterPage {
    int number = 0;
    int first = 0;
    int lines = 0;
    bool direct = false;
};
std::vector<RegisterPage> registerPages(int documents);

// The seven cells of a register line from a query grid row: running number, 收文日期, 发文单位,
// 发文字号, 文件标题, 发文日期, 承办部门.
QStringList registerLine(int runningNumber, const QStringList& gridRow);

// Writes one page into the template: the lines from the page's query grid rows (emptying the rest) and
// "第n页".
void fillRegisterPage(common::TableDocument& sheet, const RegisterPage& page,
                      const std::vector<QStringList>& gridRows);

// Prints the query result as the year register through the prompter, reading the rows as it goes; a long
// result shows its progress and can be cancelled between pages.
void printIncomingRegister(CorvelContext& context, const AppState& state, const ListGridModel& grid);

} // namespace corvel
