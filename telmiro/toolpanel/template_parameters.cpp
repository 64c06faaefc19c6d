/*
 * Pure helpers behind the panel's parameter and print controls: the fixed entries of the paper,
 * scale and orientation lists, conversion between a stored scale and a scale-list index, grouping
 * template names under their categories, building print settings from a template record, and
 * stepping the copies text. The three lists are function-local statics built on first use and
 * never changed, so callers can keep the returned references.
 */
#include "telmiro/toolpanel/template_parameters.h"

#include "common/text/number_text.h"

#include <cmath>

namespace telmiro {

namespace {
// Tolerance for comparing doubles; it is also the bound above which a scale counts as a
// percentage.
constexpr double kLeast = 0.0000001;
// The first nine scale entries, "100" to "20", are percentages; indexes 9 and 10 are the two width
// modes.
constexpr int kPercentEntries = 9;
// Library margins are millimetres and print settings use 0.1 mm, so 15 mm becomes 150.
constexpr double kUnitsPerMillimetre = 10;
} // namespace

const QStringList& paperEntries() {
    static const QStringList entries{
        QStringLiteral("默认纸"), QStringLiteral("A3纸"),    QStringLiteral("A4纸"),
        QStringLiteral("A5纸"),   QStringLiteral("B4纸"),    QStringLiteral("B5纸"),
        QStringLiteral("四开"),   QStringLiteral("十六开"),  QStringLiteral("三十二开"),
        QStringLiteral("信纸"),   QStringLiteral("法律用纸")};
    return entries;
}

const QStringList& scaleEntries() {
    static const QStringList entries{
        QStringLiteral("100"),        QStringLiteral("90"),        QStringLiteral("80"),
        QStringLiteral("70"),         QStringLiteral("60"),        QStringLiteral("50"),
        QStringLiteral("40"),         QStringLiteral("30"),        QStringLiteral("20"),
        QStringLiteral("缩放到纸宽"), QStringLiteral("限定到纸宽")};
    return entries;
}

const QStringList& orientationEntries() {
    static const QStringList entries{QStringLiteral("纵向"), QStringLiteral("横向")};
    return entries;
}

// A positive scale is matched against the percentage entries only, e.g. 80 gives index 2 and 75
// gives nothing; any other scale can only match the two width constants.
std::optional<int> scaleEntryOf(double scale) {
    if (scale > kLeast) {
        for (int i = 0; i < kPercentEntries; ++i)
            if (std::abs(scaleEntries()[i].toDouble() - scale) <= kLeast)
                return i;
        return std::nullopt;
    }
    if (std::abs(scale - common::kScaleFitWidth) <= kLeast)
        return kFitWidthEntry;
    if (std::abs(scale - common::kScaleLimitWidth) <= kLeast)
        return kLimitWidthEntry;
    return std::nullopt;
}

int scaleOfEntry(int index) {
    if (index == kFitWidthEntry)
        return common::kScaleFitWidth;
    if (index == kLimitWidthEntry)
        return common::kScaleLimitWidth;
    // Percentage indexes read their number from the entry text, e.g. index 3 reads "70" and gives
    // 70.
    return index < 0 ? 0 : int(common::wholeNumberOf(scaleEntries().value(index)));
}

// A category listed twice gets two nodes, each with all its templates; a template whose category
// is not listed appears nowhere.
QList<CategoryNode> libraryTree(const QStringList& categories, const QList<TemplateRecord>& templates) {
    QList<CategoryNode> tree;
    for (const QString& category : categories) {
        CategoryNode node{category, {}};
        for (const TemplateRecord& t : templates)
            if (t.category == category)
                node.templates << t.name;
        tree << node;
    }
    return tree;
}

common::PrintSettings templatePrintSettings(const TemplateRecord& record, const QString& copiesText) {
    common::PrintSettings settings;
    settings.paper = record.paper;
    // Any orientation other than 1 becomes 0.
    settings.orientation = record.orientation == 1 ? 1 : 0;
    const auto units = [](double millimetres) {
        // Truncates rather than rounds: 12.34 mm gives 123.4 and then 123.
        return int(common::truncateToWhole(millimetres * kUnitsPerMillimetre));
    };
    settings.marginLeft = units(record.left);
    settings.marginTop = units(record.top);
    settings.marginRight = units(record.right);
    settings.marginBottom = units(record.bottom);
    // Copies are clamped to 0 through kMaxCopies before the final sanitizing pass.
    settings.copies = int(std::clamp<std::int64_t>(common::wholeNumberOf(copiesText), 0, common::kMaxCopies));
    settings.scale = int(common::truncateToWhole(record.scale));
    return common::sanitized(settings);
}

QString steppedCopies(const QString& text, bool up) {
    const double copies = common::numberOf(text);
    if (up)
        return common::doubleText(copies + 1);
    // Down from 3 gives "2"; from 1 or less it stays at "1".
    return copies > 1 + kLeast ? common::doubleText(copies - 1) : QStringLiteral("1");
}

} // namespace telmiro
