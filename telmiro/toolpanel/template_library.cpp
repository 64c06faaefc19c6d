/*
 * Reads and writes the template library and its category list, two ZdbFile tables under the
 * program directory. Templates are always read whole, every field of every record. Each record
 * maps into a TemplateRecord by position, except the mark colour, which is looked up by field
 * name. A template is identified by its source path: find and openRecord pick the first record
 * with that path as a 1-based record number, and each writer rewrites only its own fields of that
 * record. Failures are logged under telmiro.toolpanel and returned as a LibraryError or an empty
 * optional.
 */
#include "telmiro/toolpanel/template_library.h"

#include "common/text/number_text.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(telmiroToolpanel, "telmiro.toolpanel")

namespace telmiro {

namespace {

// Both tables use this length for their category field, so a category fits in either.
constexpr int kCategoryLength = 20;
// A library with fewer fields is refused, because recordOf reads fields 1 to 14 by position.
constexpr int kStoredFields = 14;
constexpr int kKeywordsField = 6;
// Fields 1 to 5 and 7 to 14: the panel leaves field 6 alone.
const QList<int> kSavedFields{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14};

using common::ZdbError;
using common::ZdbFile;

bool openFile(ZdbFile& file, const QString& path) {
    const ZdbError error = file.open(path);
    if (error != ZdbError::None)
        qCWarning(telmiroToolpanel) << "cannot open the library file" << path << int(error)
                                    << file.lastError();
    return error == ZdbError::None;
}

int whole(const QString& text) {
    return int(common::truncateToWhole(common::numberOf(text)));
}

TemplateRecord recordOf(const ZdbFile& file, const QStringList& values) {
    // fieldNumber is 1-based and values is 0-based; a missing field gives 0, so the index is -1,
    // for which QStringList::value returns an empty string.
    const auto named = [&](const QString& name) { return values.value(file.fieldNumber(name) - 1); };
    TemplateRecord r;
    // Positions 0 to 13 follow the first 14 fields of templateFields.
    r.name = values.value(0);
    r.category = values.value(1);
    r.path = values.value(2);
    r.header = values.value(3);
    r.number = values.value(4);
    r.keywords = values.value(kKeywordsField - 1);
    r.description = values.value(6);
    r.paper = whole(values.value(7));
    r.scale = common::numberOf(values.value(8));
    r.top = common::numberOf(values.value(9));
    r.bottom = common::numberOf(values.value(10));
    r.left = common::numberOf(values.value(11));
    r.right = common::numberOf(values.value(12));
    r.orientation = whole(values.value(13));
    // Only the mark colour is found by name, so a library without that field still reads, with
    // markColor left at its default.
    const QString mark = file.fieldNumber(kMarkColorField) > 0 ? named(kMarkColorField) : QString();
    // A blank field also leaves markColor untouched; otherwise the number is cut down to its RGB
    // bits.
    if (!mark.trimmed().isEmpty())
        r.markColor = QRgb(common::wholeNumberOf(mark)) & 0xffffffu;
    return r;
}

QStringList savedValues(const TemplateRecord& r) {
    const auto number = [](double value) { return common::doubleText(value); };
    // Keywords are left out, so the text at index n goes to field n+1 up to the number and to
    // field n+2 after it: the description, at index 5, lands in field 7.
    return {r.name,
            r.category,
            r.path,
            r.header,
            r.number,
            r.description,
            QString::number(r.paper),
            QString::number(common::truncateToWhole(r.scale)),
            number(r.top),
            number(r.bottom),
            number(r.left),
            number(r.right),
            QString::number(r.orientation)};
}

std::optional<QList<TemplateRecord>> readTemplates(const ZdbFile& file) {
    // Every field is read, so a value's position in a row is its field number minus one.
    QList<int> numbers;
    for (int n = 1; n <= file.fieldCount(); ++n)
        numbers << n;
    if (file.fieldCount() < kStoredFields) {
        qCWarning(telmiroToolpanel) << "the template library" << file.path() << "has only"
                                    << file.fieldCount() << "fields";
        return std::nullopt;
    }
    const auto rows = file.readRecords(numbers);
    if (!rows) {
        qCWarning(telmiroToolpanel) << "cannot read the template library" << file.path() << file.lastError();
        return std::nullopt;
    }
    QList<TemplateRecord> records;
    // Records keep file order, so a record's index plus one is its record number.
    for (const QStringList& values : *rows)
        records << recordOf(file, values);
    return records;
}

} // namespace

QList<common::ZdbField> categoryFields() {
    return {{QStringLiteral("分类"), common::ZdbText, kCategoryLength}};
}

QList<common::ZdbField> templateFields() {
    using common::ZdbField;
    // The mark colour field comes after the 14 positional fields and is the only one read by name.
    return {
        {QStringLiteral("模板名"), common::ZdbText, 40},
        {QStringLiteral("分类"), common::ZdbText, kCategoryLength},
        {QStringLiteral("模板路径"), common::ZdbText, 260},
        {QStringLiteral("模板头"), common::ZdbText, 80},
        {QStringLiteral("模板号"), common::ZdbText, 30},
        {QStringLiteral("关键词"), common::ZdbText, 80},
        {QStringLiteral("模板说明"), common::ZdbMemo, 0},
        {QStringLiteral("模板纸张"), common::ZdbInteger, 0},
        {QStringLiteral("模板比例"), common::ZdbInteger, 0},
        {QStringLiteral("上"), common::ZdbDouble, 0},
        {QStringLiteral("下"), common::ZdbDouble, 0},
        {QStringLiteral("左"), common::ZdbDouble, 0},
        {QStringLiteral("右"), common::ZdbDouble, 0},
        {QStringLiteral("纸张方向"), common::ZdbInteger, 0},
        {kMarkColorField, common::ZdbLong, 0},
    };
}

// Both table files sit under the program directory, and root_ is also the base for relative
// template paths.
TemplateLibrary::TemplateLibrary(const common::ProgramDir& dir)
    : root_(dir.root()), categoryFile_(dir.file(QStringLiteral("数据/分类表.zdb"))),
      templateFile_(dir.file(QStringLiteral("数据/模板库.zdb"))) {}

QString TemplateLibrary::tableFile(const QString& templatePath) const {
    // An empty path gives an empty file name rather than the root itself.
    if (templatePath.isEmpty())
        return {};
    // A relative template path resolves against the program root, while an absolute one stays as
    // it is; cleanPath then removes "." and ".." parts.
    return QDir::cleanPath(QDir(root_).absoluteFilePath(templatePath));
}

LibraryError TemplateLibrary::ensureCategories() const {
    // A file that already exists is kept as it is, whatever its fields.
    if (QFileInfo::exists(categoryFile_))
        return LibraryError::None;
    ZdbFile file;
    if (file.create(categoryFile_, categoryFields()) != ZdbError::None) {
        qCWarning(telmiroToolpanel) << "cannot create the category file" << categoryFile_ << file.lastError();
        return LibraryError::CannotCreate;
    }
    return LibraryError::None;
}

std::optional<QStringList> TemplateLibrary::categories() const {
    ZdbFile file;
    if (!openFile(file, categoryFile_))
        return std::nullopt;
    // Only field 1, the category name, is read.
    const auto rows = file.readRecords({1});
    if (!rows) {
        qCWarning(telmiroToolpanel) << "cannot read the categories" << categoryFile_ << file.lastError();
        return std::nullopt;
    }
    QStringList names;
    for (const QStringList& row : *rows)
        names << row.value(0);
    return names;
}

std::optional<QList<TemplateRecord>> TemplateLibrary::templates() const {
    ZdbFile file;
    if (!openFile(file, templateFile_))
        return std::nullopt;
    return readTemplates(file);
}

std::optional<TemplateLibrary::Found> TemplateLibrary::find(const QString& path, LibraryError* error) const {
    // Each call reads the whole library again.
    const auto records = templates();
    if (error)
        *error = records ? LibraryError::NotFound : LibraryError::CannotOpen;
    if (!records)
        return std::nullopt;
    for (qsizetype i = 0; i < records->size(); ++i) {
        if ((*records)[i].path == path) {
            if (error)
                *error = LibraryError::None;
            // Record numbers are 1-based, so the first record is number 1.
            return Found{int(i + 1), (*records)[i]};
        }
    }
    return std::nullopt;
}

// Opens the template file and finds the first record whose path is path: its number, 0 when there is none.
LibraryError TemplateLibrary::openRecord(common::ZdbFile& file, const QString& path, int& number) const {
    // The file is left open in the caller's ZdbFile, so the caller can write to the record found.
    if (!openFile(file, templateFile_))
        return LibraryError::CannotOpen;
    const auto records = readTemplates(file);
    if (!records)
        return LibraryError::CannotOpen;
    const auto at = std::find_if(records->begin(), records->end(),
                                 [&](const TemplateRecord& r) { return r.path == path; });
    if (at == records->end())
        return LibraryError::NotFound;
    // The iterator distance plus one gives the record number: the third record gives 3.
    number = int(at - records->begin()) + 1;
    return LibraryError::None;
}

LibraryError TemplateLibrary::saveParameters(const TemplateRecord& record) const {
    ZdbFile file;
    int number = 0;
    if (const LibraryError error = openRecord(file, record.path, number); error != LibraryError::None)
        return error;
    // Only kSavedFields are rewritten, so field 6 and the mark colour keep their stored values.
    if (!file.writeRecords(kSavedFields, {{number, savedValues(record)}})) {
        qCWarning(telmiroToolpanel) << "cannot save the template" << record.path << file.lastError();
        return LibraryError::CannotWrite;
    }
    return LibraryError::None;
}

LibraryError TemplateLibrary::storeMarkColor(const QString& path, QRgb color) const {
    ZdbFile file;
    int number = 0;
    if (const LibraryError error = openRecord(file, path, number); error != LibraryError::None)
        return error;
    const int field = file.fieldNumber(kMarkColorField);
    // A library without the mark field returns CannotWrite with nothing written. The colour is
    // stored as the decimal of its RGB bits: 0xffffc0 is written as "16777152".
    if (field == 0 || !file.writeRecords({field}, {{number, {QString::number(color & 0xffffffu)}}})) {
        qCWarning(telmiroToolpanel) << "cannot store the mark colour of" << path << file.lastError();
        return LibraryError::CannotWrite;
    }
    return LibraryError::None;
}

} // namespace telmiro
