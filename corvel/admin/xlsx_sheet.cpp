/*
 * Reads one sheet of an .xlsx workbook, a zip archive of XML parts, inside this process.
 * ZipArchive unpacks parts by name and refuses any that unpack past kPartLimit. findSheet reads
 * workbook.xml and its relationships to turn the sheet name into a part path and learn the 1904
 * date setting. readXlsxSheet unpacks the sheet, shared strings and styles parts into
 * XlsxSheetParts. readXlsxCells then builds the string list and the set of date styles, and
 * streams the sheet's XML through readCells and cellValue into addCell.
 */
#include "corvel/admin/admin_log.h"
#include "corvel/admin/workbook_formats.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <unzip.h>

namespace corvel::workbook {

namespace {

// A sheet part of kSheetCellLimit cells written plainly is about this large; a part that unpacks to more
// is refused before it is parsed.
constexpr qsizetype kPartLimit = qsizetype(kSheetCellLimit) * 128;

// Namespace of the r:id attribute that links a sheet element to its relationship.
const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Owns a minizip handle that is null when opening fails; callers check isOpen before calling
// entry. Copying is deleted so the handle is closed once.
class ZipArchive {
public:
    explicit ZipArchive(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~ZipArchive() {
        if (zip_)
            unzClose(zip_);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    bool isOpen() const { return zip_ != nullptr; }

    // The entry's bytes; nullopt when it is missing, damaged or larger than kPartLimit (then tooLarge is
    // set). Part names ignore case.
    std::optional<QByteArray> entry(const QString& name, bool* tooLarge = nullptr) {
        constexpr int kIgnoreCase = 2;
        if (unzLocateFile(zip_, name.toUtf8().constData(), kIgnoreCase) != UNZ_OK ||
            unzOpenCurrentFile(zip_) != UNZ_OK)
            return std::nullopt;
        QByteArray bytes;
        char buffer[65536];
        int read = 0;
        // Stops reading once the bytes pass kPartLimit, so at most one 64 KiB buffer beyond the
        // limit is held. read keeps the last return, and a negative value marks a read error.
        while ((read = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0 && bytes.size() <= kPartLimit)
            bytes.append(buffer, read);
        const bool large = bytes.size() > kPartLimit;
        if (tooLarge)
            *tooLarge = large;
        // Closing checks the entry's CRC.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || read < 0 || large)
            return std::nullopt;
        return bytes;
    }

private:
    unzFile zip_;
};

// The text of the current element's <t> descendants, leaving out phonetic runs.
QString runText(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

// No cell can use more strings than a table may span.
std::optional<QStringList> sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            if (strings.size() >= kSheetCellLimit)
                return std::nullopt;
            strings << runText(xml);
        }
    }
    return strings;
}

// Ids in the listed ranges count as dates whatever their code. For other ids, the code is stripped
// of quoted text, bracketed sections, escaped characters and the _x and *x pairs, then checked for
// any of y, m, d, h or s. So "yyyy-mm-dd" is a date, while "[Red]0.00" and "\"m\"0" are not.
bool isDateFormat(int id, const QString& code) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    static const QRegularExpression literal(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    QString bare = code;
    bare.remove(literal);
    return bare.contains(
        QRegularExpression(QStringLiteral("[ymdhs]"), QRegularExpression::CaseInsensitiveOption));
}

// The cell style indexes whose number format shows a date.
QSet<int> dateStyles(const QByteArray& bytes) {
    // Custom codes are looked up when each xf is read, so only numFmt elements that come earlier
    // in the part are known then.
    QHash<int, QString> codes;
    QSet<int> dates;
    QXmlStreamReader xml(bytes);
    bool inCellFormats = false;
    int style = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Clearing the flag before the start-element test makes the closing tag end the section.
        // xf elements elsewhere, such as in cellStyleXfs, are then not numbered.
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            if (isDateFormat(id, codes.value(id)))
                dates.insert(style);
            // Styles are numbered from 0 in the order of cellXfs, matching a cell's s attribute. A
            // third xf with numFmtId 14 puts 2 in the set.
            ++style;
        }
    }
    return dates;
}

// An empty path means the named sheet was not found.
struct SheetPart {
    QString path;
    bool epoch1904 = false;
};

// Returns nullopt when workbook.xml or its relationships part cannot be read, and an empty path
// when no sheet or relationship matches. When several sheets match the name, the last one wins. A
// Target starting with "/" is taken from the archive root. Any other Target is relative to xl/, so
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
std::optional<SheetPart> findSheet(ZipArchive& zip, const QString& sheet) {
    const auto book = zip.entry(QStringLiteral("xl/workbook.xml"));
    const auto rels = zip.entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book || !rels)
        return std::nullopt;
    SheetPart part;
    QString id;
    QXmlStreamReader xml(*book);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const auto value = attributes.value(QLatin1String("date1904"));
            part.epoch1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet" &&
                   attributes.value(QLatin1String("name")).compare(sheet, Qt::CaseInsensitive) == 0) {
            id = attributes.value(kRelationships, QStringLiteral("id")).toString();
        }
    }
    if (id.isEmpty())
        return SheetPart{};
    QXmlStreamReader links(*rels);
    while (!links.atEnd()) {
        links.readNext();
        if (links.isStartElement() && links.name() == u"Relationship" &&
            links.attributes().value(QLatin1String("Id")) == id) {
            const QString target = links.attributes().value(QLatin1String("Target")).toString();
            part.path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    return part;
}

// Column number (from 0) of a cell reference such as "AB12"; nullopt when it has no letters, and a
// number past the grid for more letters than the grid's columns take.
std::optional<qint64> columnOf(QStringView reference) {
    qint64 column = 0;
    int letters = 0;
    for (const QChar ch : reference) {
        const char16_t upper = ch.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            break;
        if (++letters > 3)
            return kSheetColumnLimit;
        column = column * 26 + (upper - u'A' + 1);
    }
    return letters ? std::optional<qint64>(column - 1) : std::nullopt;
}

// The row number (from 0) a row element gives; nullopt when it gives none, -1 for one not a row number.
std::optional<qint64> rowOf(QStringView number) {
    if (number.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 row = number.toLongLong(&ok);
    return ok && row > 0 ? row - 1 : -1;
}

// Holds references only; it lives within readXlsxCells, whose string list and style set outlive
// it.
struct SheetContext {
    const QStringList& strings;
    const QSet<int>& dates;
    bool epoch1904;
};

// Reads to the cell's </c>, keeping the <v> text and any inline <is> text, then chooses by the t
// attribute. inlineStr gives the inline text. A missing value or type e gives null. s indexes the
// shared strings, and an index out of range gives an empty string. b gives 1 or 0, and d an ISO
// date. Otherwise the value is parsed as a number.
QVariant cellValue(QXmlStreamReader& xml, const SheetContext& context) {
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    const int style = xml.attributes().value(QLatin1String("s")).toInt();
    QString value;
    bool hasValue = false;
    QString inlineText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"v") {
            value = xml.readElementText();
            hasValue = true;
        } else if (xml.isStartElement() && xml.name() == u"is") {
            inlineText = runText(xml);
        } else if (xml.isEndElement() && xml.name() == u"c") {
            break;
        }
    }
    if (type == u"inlineStr")
        return inlineText;
    if (!hasValue || type == u"e")
        return {};
    if (type == u"s")
        return context.strings.value(value.toInt());
    if (type == u"str")
        return value;
    if (type == u"b")
        return QVariant(qint64(value == u"1"));
    if (type == u"d")
        return QDateTime::fromString(value, Qt::ISODate);
    bool number = false;
    const double parsed = value.toDouble(&number);
    // Text that is not a number is kept as text rather than dropped.
    if (!number)
        return value;
    // A number in a date style becomes a date only when dateOfSerial gives a valid one; otherwise
    // it stays a number. A cell without s is treated as style 0.
    const QDateTime date =
        context.dates.contains(style) ? dateOfSerial(parsed, context.epoch1904) : QDateTime();
    return date.isValid() ? QVariant(date) : numberValue(parsed);
}

// Rows and cells without an r attribute follow their predecessor. The column restarts at -1 for
// each row, so the first unnumbered cell is column 0. A parse error ends the loop because atEnd
// turns true on error; cells added before the error stay in cells.
SheetReadError readCells(const QByteArray& bytes, const SheetContext& context, SheetCells& cells) {
    QXmlStreamReader xml(bytes);
    qint64 row = -1;
    qint64 column = -1;
    bool inRow = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Cleared at </row>, so <c> elements outside any row are ignored.
        if (xml.isEndElement() && xml.name() == u"row")
            inRow = false;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            row = rowOf(xml.attributes().value(QLatin1String("r"))).value_or(row + 1);
            if (row < 0 || row >= kSheetRowLimit)
                return SheetReadError::BeyondGrid;
            column = -1;
            inRow = true;
        } else if (xml.name() == u"c" && inRow) {
            column = columnOf(xml.attributes().value(QLatin1String("r"))).value_or(column + 1);
            const SheetReadError error = addCell(cells, row, column, cellValue(xml, context));
            if (error != SheetReadError::None)
                return error;
        }
    }
    if (xml.hasError()) {
        qCWarning(corvelAdmin) << "the sheet's XML is damaged at line" << xml.lineNumber()
                               << xml.errorString();
        return SheetReadError::Unreadable;
    }
    return SheetReadError::None;
}

} // namespace

// Works on parts already unpacked. Too many shared strings are refused before any cell is read.
SheetReadError readXlsxCells(const XlsxSheetParts& parts, SheetCells& cells) {
    const std::optional<QStringList> strings = sharedStrings(parts.sharedStrings);
    if (!strings)
        return SheetReadError::TooLarge;
    const QSet<int> dates = dateStyles(parts.styles);
    return readCells(parts.cells, {*strings, dates, parts.epoch1904}, cells);
}

// Only the sheet part is required. A missing shared strings part leaves s cells empty, and a
// missing styles part leaves no date styles, so serial numbers stay numbers. Either the sheet or
// the shared strings unpacking past the limit makes the result TooLarge.
SheetReadError readXlsxSheet(const QString& path, const QString& sheet, SheetCells& cells) {
    ZipArchive zip(path);
    const std::optional<SheetPart> part = zip.isOpen() ? findSheet(zip, sheet) : std::nullopt;
    if (!part) {
        qCWarning(corvelAdmin) << path << "is not a readable .xlsx workbook";
        return SheetReadError::Unreadable;
    }
    if (part->path.isEmpty())
        return SheetReadError::NoSuchSheet;
    XlsxSheetParts parts;
    parts.epoch1904 = part->epoch1904;
    bool valuesTooLarge = false;
    bool stringsTooLarge = false;
    // tooLarge is set only when the entry was found and opened; otherwise it stays false.
    const auto values = zip.entry(part->path, &valuesTooLarge);
    const auto strings = zip.entry(QStringLiteral("xl/sharedStrings.xml"), &stringsTooLarge);
    const bool tooLarge = valuesTooLarge || stringsTooLarge;
    if (!values || tooLarge) {
        qCWarning(corvelAdmin) << "the sheet" << part->path << "of" << path
                               << (tooLarge ? "unpacks to more than a sheet can hold" : "cannot be read");
        return tooLarge ? SheetReadError::TooLarge : SheetReadError::Unreadable;
    }
    parts.cells = *values;
    parts.sharedStrings = strings.value_or(QByteArray());
    parts.styles = zip.entry(QStringLiteral("xl/styles.xml")).value_or(QByteArray());
    const SheetReadError error = readXlsxCells(parts, cells);
    if (error == SheetReadError::Unreadable)
        qCWarning(corvelAdmin) << "the sheet" << part->path << "of" << path << "is damaged";
    return error;
}

} // namespace corvel::workbook
