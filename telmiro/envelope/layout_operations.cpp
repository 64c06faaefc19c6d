/*
 * Pure edits on an EnvelopeLayout for the designer's mouse, boxes and menus; none of them draw.
 * Operations that take a Selection do nothing when no field is selected. The postcode boxes are
 * kept alike through 邮1: resizing it resizes all six, and a font choice on any box goes to all
 * six. The alignment and spacing helpers copy or derive values from 邮1, 邮2, 邮6 or the first
 * address lines.
 */
#include "telmiro/envelope/layout_operations.h"

#include "common/text/number_text.h"

#include <algorithm>
#include <climits>

namespace telmiro {

// For example, "250000" gives 100000, "-5" gives -5, and a non-number gives 0.
int geometryValue(const QString& text) {
    return int(std::clamp<std::int64_t>(common::wholeNumberOf(text), -kMaxGeometry, kMaxGeometry));
}

QPoint handlePosition(const EnvelopeField& field) {
    // This undoes resizeToHandle: 邮1 at 44,60 sized 32×32 puts the handle at (74,90), and a handle
    // at (74,90) gives back a width of 74 − 44 + 2 = 32.
    return {field.left + field.width - 2, field.top + field.height - 2};
}

std::optional<QString> targetText(Field field) {
    if (!isPostcodeBox(field))
        return std::nullopt;
    // The box number is the index plus one, e.g. Post3 gives "邮编3".
    return QStringLiteral("邮编") + QString::number(indexOf(field) + 1);
}

std::optional<Field> raisedLabel(Field field) {
    if (field == Field::Post6)
        return std::nullopt;
    return isPostcodeBox(field) ? Field::Post1 : field;
}

void resizeToHandle(EnvelopeLayout& layout, const Selection& selection, QPoint handle) {
    if (!selection)
        return;
    EnvelopeField& f = layout[*selection];
    f.width = handle.x() - f.left + 2;
    f.height = handle.y() - f.top + 2;
    // Only 邮1 carries the other boxes along; resizing 邮3 changes 邮3 alone.
    if (*selection != Field::Post1)
        return;
    for (int k = 2; k <= kPostcodeBoxes; ++k) {
        layout[postcodeBox(k)].width = f.width;
        layout[postcodeBox(k)].height = f.height;
    }
}

void setFieldGeometry(EnvelopeLayout& layout, const Selection& selection, Geometry which,
                      const QString& text) {
    // An empty box leaves the value as it is, while any other non-number sets it to 0.
    if (!selection || text.isEmpty())
        return;
    const int value = geometryValue(text);
    EnvelopeField& f = layout[*selection];
    switch (which) {
    case Geometry::Left:
        f.left = value;
        break;
    case Geometry::Top:
        f.top = value;
        break;
    case Geometry::Width:
        f.width = value;
        break;
    case Geometry::Height:
        f.height = value;
        break;
    }
}

int geometryOf(const EnvelopeField& field, Geometry which) {
    switch (which) {
    case Geometry::Left:
        return field.left;
    case Geometry::Top:
        return field.top;
    case Geometry::Width:
        return field.width;
    case Geometry::Height:
        return field.height;
    }
    // This is reached only for a value outside the four enumerators.
    return 0;
}

void applyFont(EnvelopeLayout& layout, const Selection& selection, const QFont& font, const QColor& color) {
    if (!selection)
        return;
    const auto apply = [&](EnvelopeField& f) {
        f.font = fromQFont(font);
        f.color = color;
    };
    // Every postcode box gets the font and colour, whichever box is selected.
    if (!isPostcodeBox(*selection)) {
        apply(layout[*selection]);
        return;
    }
    for (int k = 1; k <= kPostcodeBoxes; ++k)
        apply(layout[postcodeBox(k)]);
}

void alignPostcodeTops(EnvelopeLayout& layout) {
    for (int k = 2; k <= kPostcodeBoxes; ++k)
        layout[postcodeBox(k)].top = layout[Field::Post1].top;
}

void alignAddressLefts(EnvelopeLayout& layout) {
    layout[Field::Address2].left = layout[Field::Address1].left;
    layout[Field::SenderDetails].left = layout[Field::SenderAddress].left;
}

void spacePostcodesByFirstPair(EnvelopeLayout& layout) {
    // The gap between 邮1 and 邮2 is repeated: with lefts 44 and 87, 邮3 … 邮6 become 130, 173, 216
    // and 259.
    const double d = double(layout[Field::Post2].left) - layout[Field::Post1].left;
    for (int k = 3; k <= kPostcodeBoxes; ++k)
        layout[postcodeBox(k)].left = int(common::truncateToWhole(layout[postcodeBox(k - 1)].left + d));
}

void spacePostcodesEvenly(EnvelopeLayout& layout) {
    const double first = layout[Field::Post1].left;
    // The step is a fifth of the span from 邮1 to 邮6, and each left is truncated: 44 and 260 give a
    // step of 43.2, so 邮2 … 邮5 become 87, 130, 173 and 216.
    const double step = (double(layout[Field::Post6].left) - first) / 5;
    for (int k = 2; k <= kPostcodeBoxes; ++k)
        layout[postcodeBox(k)].left = int(common::truncateToWhole(first + step * (k - 1)));
}

void setAllBorders(EnvelopeLayout& layout, bool on) {
    // This affects only the on-screen frames; printing does not read border.
    for (EnvelopeField& f : layout.fields)
        f.border = on;
}

} // namespace telmiro
