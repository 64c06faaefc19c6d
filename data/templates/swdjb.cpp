// 收文登记簿: the year register of incoming documents, fifteen documents to an A4 landscape sheet. The
// program writes the title into (1,1), the documents into rows 5 to 19 and the page into (20,1).
#include "common/table/table_document.h"

namespace corvel_templates {

namespace {

constexpr int kColumns = 7;
constexpr int kHeadingRow = 4;
constexpr int kFirstLine = 5;
constexpr int kLines = 15;
// kFirstLine + kLines = 5 + 15 = 20 = kPageRow, so the page line comes right after the last
// document line. kPageRow is also the document's row count, so changing kLines means moving it as
// well.
constexpr int kPageRow = 20;

// Sets face, size and font bits together on every cell of the range.
void setFont(common::TableDocument& doc, const common::CellRange& range, const QString& face, int size,
             int bits) {
    doc.setFontName(range, face);
    doc.setFontSize(range, size);
    doc.setFontAttributes(range, bits);
}

} // namespace

common::TableDocument makeSwdjb() {
    using namespace common;
    // Rows 2 and 3 get no text; their heights only space the title from the heading row.
    TableDocument doc(kPageRow, kColumns);

    const int widths[kColumns] = {130, 300, 430, 380, 850, 300, 280};
    for (int c = 0; c < kColumns; ++c)
        doc.setColumnWidth(c + 1, 1, widths[c]);
    doc.setRowHeight(1, 1, 140);
    doc.setRowHeight(2, 1, 40);
    doc.setRowHeight(3, 1, 60);
    doc.setRowHeight(kHeadingRow, 1, 110);
    // One call gives all fifteen document lines, rows 5 to 19, the same height.
    doc.setRowHeight(kFirstLine, kLines, 96);
    doc.setRowHeight(kPageRow, 1, 90);

    const CellRange title{1, 1, 1, kColumns};
    doc.merge(title);
    doc.setText(1, 1, QStringLiteral("年度文件登记簿"));
    setFont(doc, title, QStringLiteral("黑体"), 65, font_bits::Bold);
    doc.setAlignment(title, alignment::Center);

    const CellRange headings{kHeadingRow, 1, 1, kColumns};
    const QString captions[kColumns] = {QStringLiteral("序号"),     QStringLiteral("收文日期"),
                                        QStringLiteral("发文单位"), QStringLiteral("发文字号"),
                                        QStringLiteral("文件标题"), QStringLiteral("发文日期"),
                                        QStringLiteral("承办部门")};
    for (int c = 0; c < kColumns; ++c)
        doc.setText(kHeadingRow, c + 1, captions[c]);
    setFont(doc, headings, QStringLiteral("黑体"), 38, font_bits::Bold);
    doc.setAlignment(headings, alignment::Center);
    doc.setBackColor(headings, qRgb(0xED, 0xED, 0xED));

    // Numbers and dates centred, names and titles from the left; long titles wrap within their line.
    const CellRange lines{kFirstLine, 1, kLines, kColumns};
    setFont(doc, lines, QStringLiteral("宋体"), 33, 0);
    doc.setAlignment(lines, alignment::MiddleLeft);
    // Columns 1, 2 and 6 (序号, 收文日期, 发文日期) are recentred after the whole block was set MiddleLeft,
    // so this must come after the line above.
    for (int c : {1, 2, 6})
        doc.setAlignment({kFirstLine, c, kLines, 1}, alignment::Center);
    doc.setMargin(lines, 12);

    // Rules rows 4 to 19: the heading row plus 1 + kLines - 1 document lines. The title, the
    // spacer rows and the page line stay unlined.
    doc.addLines({kHeadingRow, 1, 1 + kLines, kColumns},
                 line_bits::Border | line_bits::InnerHorizontal | line_bits::InnerVertical);

    const CellRange page{kPageRow, 1, 1, kColumns};
    doc.merge(page);
    doc.setText(kPageRow, 1, QStringLiteral("第1页"));
    setFont(doc, page, QStringLiteral("宋体"), 33, 0);
    doc.setAlignment(page, alignment::Center);

    PrintSettings print;
    print.paper = 2;
    print.orientation = 1;
    print.marginLeft = 150;
    print.marginRight = 150;
    print.marginTop = 100;
    print.marginBottom = 100;
    doc.setPrintSettings(print);
    return doc;
}

} // namespace corvel_templates
