/*
 * A combo box of colours in which each entry shows a small swatch and a name and carries its
 * QColor as item data, which color() reads back. The constructor fills the sixteen named colours.
 * setColor selects the entry whose data matches, or appends one named by the colour's hex form.
 * Only a choice made by the user emits colorPicked.
 */
#include "color_picker.h"

#include <QPainter>
#include <QPixmap>

namespace telmiro {

namespace {
struct NamedColor {
    QRgb rgb;
    const char16_t* name;
};
constexpr NamedColor kColors[] = {
    {0x000000, u"黑色"}, {0xffffff, u"白色"}, {0x808080, u"灰色"}, {0xc0c0c0, u"银色"},
    {0xff0000, u"红色"}, {0x800000, u"栗色"}, {0xffff00, u"黄色"}, {0x808000, u"橄榄色"},
    {0x00ff00, u"绿色"}, {0x008000, u"深绿"}, {0x00ffff, u"青色"}, {0x008080, u"深青"},
    {0x0000ff, u"蓝色"}, {0x000080, u"深蓝"}, {0xff00ff, u"洋红"}, {0x800080, u"紫色"},
};

// A 16×12 pixmap filled with the colour and outlined in dark grey; the rectangle from (0, 0) to
// (15, 11) puts the outline on the pixmap's outermost pixels.
QIcon swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
} // namespace

ColorPicker::ColorPicker(const QString& caption, QWidget* parent) : QComboBox(parent) {
    setAccessibleName(caption);
    setToolTip(caption);
    for (const NamedColor& c : kColors)
        addColor(QColor(c.rgb), QString::fromUtf16(c.name));
    // activated is emitted only when the user chooses an entry, not on setCurrentIndex, which is
    // why setColor emits nothing.
    connect(this, &QComboBox::activated, this, [this] { emit colorPicked(color()); });
}

QColor ColorPicker::color() const {
    return currentData().value<QColor>();
}

void ColorPicker::setColor(const QColor& color) {
    // An unlisted colour is appended once; a later setColor with the same colour finds that entry
    // instead of adding another.
    int index = findData(color);
    if (index < 0)
        index = addColor(color, color.name());
    setCurrentIndex(index);
}

int ColorPicker::addColor(const QColor& color, const QString& name) {
    addItem(swatch(color), name, color);
    // addItem appends at the end, so the new entry's index is count() - 1.
    return count() - 1;
}

} // namespace telmiro
