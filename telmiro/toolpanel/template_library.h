#pragma once

#include "common/platform/program_dir.h"
#include "common/zdb/zdb_file.h"
#include "telmiro/toolpanel/template_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace telmiro {

// The fields of the two library files, as the library tool creates them.
QList<common::ZdbField> categoryFields();
QList<common::ZdbField> templateFields();
inline const QString kMarkColorField = QStringLiteral("套打印记颜色");

// Why a library operation did not run.
enum class LibraryError { None, CannotCreate, CannotOpen, NotFound, CannotWrite };

// The library databases in the folder 数据 of the program's directory. Each call opens the file it needs
// and closes it again; failures are logged (category telmiro.toolpanel) with the engine's reason.
class TemplateLibrary {
public:
    explicit TemplateLibrary(const common::ProgramDir& dir);

    QString categoryFile() const { return categoryFile_; }
    QString templateFile() const { return templateFile_; }
    // A template path as a file: a relative path lies in the program's directory.
    QString tableFile(const QString& templatePath) const;

    // Creates an empty 分类表 when there is none.
    LibraryError ensureCategories() const;
    // The 分类 values in record order.
    std::optional<QStringList> categories() const;
    // Every template record in record order.
    std::optional<QList<TemplateRecord>> templates() const;
    // The first record whose 模板路径 is path, with its record number.
    struct Found {
        int number = 0;
        TemplateRecord record;
    };
    std::optional<Found> find(const QString& path, LibraryError* error = nullptr) const;
    // Writes fields 1 to 5 and 7 to 14 of the first record whose 模板路径 is the record's path.
    LibraryError saveParameters(const TemplateRecord& record) const;
    // Writes the mark colour into the first record whose 模板路径 is path.
    LibraryError storeMarkColor(const QString& path, QRgb color) const;

private:
    LibraryError openRecord(common::ZdbFile& file, const QString& path, int& number) const;

    QString root_;
    QString categoryFile_;
    QString templateFile_;
};

} // namespace telmiro
