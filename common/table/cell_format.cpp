/*
 * Hashes CellFormat consistently with its equality, checks a stored format's ranges, and maps
 * value codes to the names the programs show.
 */
#include "common/table/cell_format.h"

#include <QStringList>

namespace common {

size_t qHash(const CellFormat& f, size_t seed) {
    // Covers every field, so formats equal under operator== hash alike, as QHash needs.
    return qHashMulti(seed, f.type, f.inputFormat, f.alignment, f.textColor, f.backColor, f.fontName,
                      f.fontSize, f.fontAttributes, f.margin);
}

bool isValidFormat(const CellFormat& f) {
    // Colours must be opaque except a back colour of exactly kTransparent; a text colour with
    // alpha 128 or a font size of 0 fails.
    return f.type >= cell_type::Text && f.type <= cell_type::ByteData && f.inputFormat >= 0 &&
           f.inputFormat <= kLastInputFormat && f.alignment >= 1 && f.alignment <= alignment::Last &&
           !f.fontName.isEmpty() && f.fontName.size() <= kMaxFontNameLength && f.fontSize >= 1 &&
           f.fontSize <= kMaxFontSize && f.fontAttributes >= 0 && f.fontAttributes <= font_bits::All &&
           f.margin >= 0 && f.margin <= kMaxLength && qAlpha(f.textColor) == 255 &&
           (f.backColor == kTransparent || qAlpha(f.backColor) == 255);
}

namespace {
// Any index outside the list, negative included, gives an empty name.
QString nameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}
} // namespace

QString cellTypeName(int type) {
    static const QStringList names{QStringLiteral("文本型"), QStringLiteral("图片文件名型"),
                                   QStringLiteral("图片数据型"), QStringLiteral("字节集数据型")};
    // Types start at 1: type 1 reads index 0, while type 0 reads -1 and gives an empty name.
    return nameAt(names, type - 1);
}

QString inputFormatName(int format) {
    static const QStringList names{
        QStringLiteral("通常型"),       QStringLiteral("字节型"),   QStringLiteral("短整数型"),
        QStringLiteral("整数型"),       QStringLiteral("长整数型"), QStringLiteral("小数型"),
        QStringLiteral("双精度小数型"), QStringLiteral("逻辑型"),   QStringLiteral("日期时间型")};
    // Input formats start at 0 and index the list directly.
    return nameAt(names, format);
}

QString alignmentName(int alignment) {
    static const QStringList names{
        QStringLiteral("上左"),     QStringLiteral("上中"),        QStringLiteral("上右"),
        QStringLiteral("中左"),     QStringLiteral("中中"),        QStringLiteral("中右"),
        QStringLiteral("下左"),     QStringLiteral("下中"),        QStringLiteral("下右"),
        QStringLiteral("缩放图片"), QStringLiteral("居中图片"),    QStringLiteral("缩放居中图片"),
        QStringLiteral("平铺图片"), QStringLiteral("缩放平铺图片")};
    // Alignments also start at 1, so alignment 12 reads index 11.
    return nameAt(names, alignment - 1);
}

} // namespace common
