// Writes .xlsx sheet parts (XML pieces joined by NUL bytes) and one whole workbook into a folder, as the
// fuzzer's starting corpus.
#include "seed_folder.h"

#include <QDir>
#include <QFile>
#include <zip.h>

namespace {

// Declares one sheet named Sheet1, the name xlsx_fuzz asks for, reached through rId1, and sets the
// 1904 date system.
const char kWorkbook[] =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="1"/>)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// Maps rId1 to the sheet's part; the target is relative to xl/, where writeWorkbook stores
// sheet1.xml.
const char kRelationships[] =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="x" Target="worksheets/sheet1.xml"/></Relationships>)";
// Covers shared, inline and str texts, a cell and a row without a reference, a styled number, a
// boolean, an error, and the last cell of a sheet, XFD1048576.
const char kSheet[] =
    R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>标题</t></is></c>)"
    R"(<c t="s"><v>1</v></c></row><row r="2"><c r="A2"><v>20260101</v></c><c r="B2" t="str"><v>x</v></c>)"
    R"(<c r="C2" s="1"><v>44986.5</v></c><c r="D2" t="b"><v>1</v></c><c r="E2" t="e"><v>#N/A</v></c></row>)"
    R"(<row><c><v>2.5</v></c></row><row r="1048576"><c r="XFD1048576"><v>7</v></c></row></sheetData></worksheet>)";
// Index 0 is a plain string and index 1 is a rich run with phonetic text; the sheet's two t="s"
// cells point at these two entries.
const char kStrings[] =
    R"(<?xml version="1.0"?><sst><si><t>文件编号</t></si><si><r><t>甲</t></r><rPh><t>か</t></rPh></si></sst>)";
// Style index 1 uses custom format 176 with a quoted literal, and index 2 uses the built-in date
// format 14; the sheet's C2 uses index 1.
const char kStyles[] =
    R"(<?xml version="1.0"?><styleSheet><numFmts><numFmt numFmtId="176" formatCode="yyyy&quot;年&quot;m"/>)"
    R"(</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="176"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

// Writes the five parts into a new zip archive with minizip and returns whether every step
// succeeded.
bool writeWorkbook(const QString& path) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    // The && chain skips every remaining step once one step has failed.
    for (const auto& [name, text] :
         {std::pair{"xl/workbook.xml", kWorkbook}, std::pair{"xl/_rels/workbook.xml.rels", kRelationships},
          std::pair{"xl/worksheets/sheet1.xml", kSheet}, std::pair{"xl/sharedStrings.xml", kStrings},
          std::pair{"xl/styles.xml", kStyles}})
        ok = ok &&
             zipOpenNewFileInZip64(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, text, unsigned(qstrlen(text))) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    // The archive is closed even after a failure, so the file handle is released either way.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace

// Exits with 2 for a bad command line or folder, with 1 when either file fails, and with 0 when
// both are written.
int main(int argc, char** argv) {
    const std::optional<QDir> folder = seedFolder(argc, argv);
    if (!folder)
        return 2;
    const QDir& dir = *folder;
    QFile parts(dir.filePath(QStringLiteral("parts")));
    // The pieces are joined in the order xlsx_fuzz splits them: cells, shared strings, styles.
    // With two NUL bytes there are three pieces, so the fuzzer reads this seed with epoch1904
    // false.
    const QByteArray joined = QByteArray(kSheet) + '\0' + kStrings + '\0' + kStyles;
    if (!parts.open(QIODevice::WriteOnly | QIODevice::Truncate) || parts.write(joined) != joined.size())
        return 1;
    parts.close();
    return writeWorkbook(dir.filePath(QStringLiteral("workbook.xlsx"))) ? 0 : 1;
}
