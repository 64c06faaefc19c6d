// Writes the shipped template library into the folder given as the one argument: 分类表.zdb, 模板库.zdb and
// the forms in 模板/.
#include "forms.h"
#include "telmiro/toolpanel/template_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

using namespace telmiro_library;

// The form's printed title, without the blanks that space its characters.
QString titleOf(const ShippedForm& form) {
    // Takes the first Title cell in row order and removes every space, so a title cell "通 知" gives
    // "通知"; a form with no Title cell falls back to its name.
    for (const FormRow& row : form.rows)
        for (const FormCell& cell : row.cells)
            if (cell.kind == Box::Title)
                return QString(cell.text).remove(QLatin1Char(' '));
    return form.name;
}

// The entries are appended against field numbers 1 upward, so their order has to follow the field
// order of telmiro::templateFields().
QStringList recordOf(const ShippedForm& form, const common::TableDocument& layout) {
    const common::PrintSettings& print = layout.printSettings();
    // Margins are held in tenths and written divided by ten, so 250 becomes "25" and 125 becomes
    // "12.5".
    const auto mm = [](int units) { return QString::number(units / 10.0); };
    return {form.name,
            form.category,
            QStringLiteral("数据/模板/") + form.fileName,
            titleOf(form),
            QStringLiteral("1"),
            QString(),
            form.description,
            QString::number(print.paper),
            QString::number(print.scale),
            mm(print.marginTop),
            mm(print.marginBottom),
            mm(print.marginLeft),
            mm(print.marginRight),
            QString::number(print.orientation),
            QString::number(kMarkColor)};
}

// Always returns false, so callers can write return fail(...) or put it after || as the last step.
bool fail(const QString& what) {
    QTextStream(stderr) << what << '\n';
    return false;
}

// Every row of a form spans its whole width.
bool evenRows(const ShippedForm& form) {
    // Sums the cell widths and compares them rounded to tenths, so cells of 12.34 and 7.66 give
    // 200, and a row of 20.04 still matches it.
    const auto width = [](const FormRow& row) {
        double sum = 0;
        for (const FormCell& cell : row.cells)
            sum += cell.width;
        return qRound(sum * 10);
    };
    // A form with no rows never enters the loop, so first() is only called when a row exists.
    for (const FormRow& row : form.rows)
        if (width(row) != width(form.rows.first()))
            return fail(form.name + QStringLiteral(": a row is %1 wide, the first %2")
                                        .arg(width(row))
                                        .arg(width(form.rows.first())));
    return true;
}

bool writeLibrary(const QDir& out) {
    // The 模板 folder is made first because each form's layout is saved into it.
    if (!out.mkpath(QStringLiteral("模板")))
        return fail(QStringLiteral("cannot make ") + out.filePath(QStringLiteral("模板")));
    common::ZdbFile categories;
    if (categories.create(out.filePath(QStringLiteral("分类表.zdb")), telmiro::categoryFields()) !=
        common::ZdbError::None)
        return fail(QStringLiteral("cannot create 分类表.zdb"));
    QList<QStringList> names;
    for (const QString& name : shippedCategories())
        names << QStringList{name};
    // Each category becomes a record of one value, written into field 1.
    if (!categories.appendRecords({1}, names))
        return fail(categories.lastError());

    QList<int> fields;
    for (int n = 1; n <= int(telmiro::templateFields().size()); ++n)
        fields << n;
    QList<QStringList> records;
    // Each form is checked and saved before the next one. A failing form stops the run with the
    // earlier forms already on disk and 模板库.zdb not yet created.
    for (const ShippedForm& form : shippedForms()) {
        if (!evenRows(form))
            return false;
        const common::TableDocument layout = layoutForm(form.rows, kMarkColor);
        QString error;
        if (!layout.saveFile(out.filePath(QStringLiteral("模板/") + form.fileName), &error))
            return fail(form.fileName + QStringLiteral(": ") + error);
        records << recordOf(form, layout);
    }
    common::ZdbFile templates;
    if (templates.create(out.filePath(QStringLiteral("模板库.zdb")), telmiro::templateFields()) !=
        common::ZdbError::None)
        return fail(QStringLiteral("cannot create 模板库.zdb"));
    return templates.appendRecords(fields, records) || fail(templates.lastError());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // arguments() includes the program's own name, so a size of two means exactly one folder was
    // given.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: telmiro-library OUTPUT_FOLDER\n";
        return 2;
    }
    // Exits with 2 for wrong usage, 1 for any failure already reported on stderr, and 0 once the
    // whole library is written.
    return writeLibrary(QDir(args[1])) ? 0 : 1;
}
