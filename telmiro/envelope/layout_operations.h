#pragma once

#include "telmiro/envelope/envelope_layout.h"

#include <QPoint>
#include <optional>

namespace telmiro {

// The designer's selected field; none when the window opens.
using Selection = std::optional<Field>;

// The size of the resize handle 画板右下.
inline constexpr int kHandleSize = 6;

// Where the handle sits for a field: its top-left corner 2 pixels inside the field's bottom-right corner.
QPoint handlePosition(const EnvelopeField& field);
// The text 标签目标 takes when a field is selected: "邮编k" for postcode box k, nothing for the others.
std::optional<QString> targetText(Field field);
// The label raised when a field is pressed: 标签邮1 for 邮1 … 邮5, none for 邮6, else the field's own.
std::optional<Field> raisedLabel(Field field);

// The selected field takes width and height from the handle's top-left corner; 邮1 carries 邮2 … 邮6 along.
void resizeToHandle(EnvelopeLayout& layout, const Selection& selection, QPoint handle);

// Positions and sizes in designer pixels stay within this, far beyond any envelope, so that their sums
// (a handle's corner, a printed position plus a calibration) never overflow.
inline constexpr int kMaxGeometry = 100000;
// A geometry text (typed, spun or read from a template) as a value within those bounds; non-numbers read 0.
int geometryValue(const QString& text);

enum class Geometry { Left, Top, Width, Height };
// A geometry box's text, when not empty, as the selected field's value (non-numbers read as 0).
void setFieldGeometry(EnvelopeLayout& layout, const Selection& selection, Geometry which,
                      const QString& text);
int geometryOf(const EnvelopeField& field, Geometry which);

// The font dialog's choice: all six postcode boxes when a postcode box is selected, else the field alone.
void applyFont(EnvelopeLayout& layout, const Selection& selection, const QFont& font, const QColor& color);

// 上对齐邮编, 左对齐地址, 邮编水平等距(1-2), 邮编水平等距(1-6).
void alignPostcodeTops(EnvelopeLayout& layout);
void alignAddressLefts(EnvelopeLayout& layout);
void spacePostcodesByFirstPair(EnvelopeLayout& layout);
void spacePostcodesEvenly(EnvelopeLayout& layout);

// 显示所有边框 and 隐藏所有边框.
void setAllBorders(EnvelopeLayout& layout, bool on);

} // namespace telmiro
