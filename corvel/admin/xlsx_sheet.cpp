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

const QString kRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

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

    // The entry's bytes; nullopt when it is missing or damaged. Part names ignore case.
    std::optional<QByteArray> entry(const QString& name) {
        constexpr int kIgnoreCase = 2;
        if (unzLocateFile(zip_, name.toUtf8().constData(), kIgnoreCase) != UNZ_OK ||
            unzOpenCurrentFile(zip_) != UNZ_OK)
            return std::nullopt;
        QByteArray bytes;
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, read);
        // Closing checks the entry's CRC.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || read < 0)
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

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings << runText(xml);
    }
    return strings;
}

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
    QHash<int, QString> codes;
    QSet<int> dates;
    QXmlStreamReader xml(bytes);
    bool inCellFormats = false;
    int style = 0;
    while (!xml.atEnd()) {
        xml.readNext();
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
            ++style;
        }
    }
    return dates;
}

struct SheetPart {
    QString path;
    bool epoch1904 = false;
};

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

// Column number (from 0) of a cell reference such as "AB12"; -1 when it has no letters.
int columnOf(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (const QChar ch : reference) {
        if (!ch.isLetter())
            break;
        column = column * 26 + (ch.toUpper().unicode() - 'A' + 1);
        ++letters;
    }
    return letters ? column - 1 : -1;
}

struct SheetContext {
    const QStringList& strings;
    const QSet<int>& dates;
    bool epoch1904;
};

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
    if (!number)
        return value;
    return context.dates.contains(style) ? QVariant(dateOfSerial(parsed, context.epoch1904))
                                         : numberValue(parsed);
}

void readCells(const QByteArray& bytes, const SheetContext& context, CellRows& rows) {
    QXmlStreamReader xml(bytes);
    std::optional<std::size_t> current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            current = number > 0 ? std::size_t(number - 1) : rows.size();
            if (rows.size() <= *current)
                rows.resize(*current + 1);
        } else if (xml.name() == u"c" && current) {
            QVariantList& row = rows[*current];
            const int column = columnOf(xml.attributes().value(QLatin1String("r")));
            const qsizetype at = column >= 0 ? column : row.size();
            const QVariant value = cellValue(xml, context);
            while (row.size() <= at)
                row << QVariant();
            row[at] = value;
        }
    }
}

} // namespace

SheetReadError readXlsxSheet(const QString& path, const QString& sheet, CellRows& rows) {
    ZipArchive zip(path);
    const std::optional<SheetPart> part = zip.isOpen() ? findSheet(zip, sheet) : std::nullopt;
    if (!part) {
        qCWarning(corvelAdmin) << path << "is not a readable .xlsx workbook";
        return SheetReadError::Unreadable;
    }
    if (part->path.isEmpty())
        return SheetReadError::NoSuchSheet;
    const auto cells = zip.entry(part->path);
    if (!cells) {
        qCWarning(corvelAdmin) << "the sheet" << part->path << "of" << path << "cannot be read";
        return SheetReadError::Unreadable;
    }
    const QStringList strings =
        sharedStrings(zip.entry(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    const QSet<int> dates = dateStyles(zip.entry(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
    readCells(*cells, {strings, dates, part->epoch1904}, rows);
    return SheetReadError::None;
}

} // namespace corvel::workbook
