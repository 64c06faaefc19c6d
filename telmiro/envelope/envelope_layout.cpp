/*
 * Holds the thirteen fields' fixed names, starting geometry, fonts and texts in one table in Field
 * order, and builds the designer's first layout from it. keyOf, labelOf and menuTextOf look a
 * field up in that table by its enum value, so row i always describes fieldAt(i). initialLayout
 * copies each row into a fresh layout; colour and border keep EnvelopeField's defaults. The
 * remaining functions convert between FieldFont and QFont and turn the designer's envelope-size
 * and paper choices into a page and a paper code.
 */
#include "telmiro/envelope/envelope_layout.h"

#include <algorithm>

namespace telmiro {

namespace {
// One table row: the field's section key, label objectName, menu text, starting geometry and font,
// and default text.
struct FieldSpec {
    const char16_t* key;
    const char16_t* label;
    const char16_t* menuText;
    int left, top, width, height;
    const char16_t* face;
    int size;
    bool bold;
    const char16_t* text;
};

// clang-format off
constexpr FieldSpec kSpecs[kFieldCount] = {
    {u"邮1", u"标签邮1", u"邮编1", 44, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"邮2", u"标签邮2", u"邮编2", 87, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"邮3", u"标签邮3", u"邮编3", 130, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"邮4", u"标签邮4", u"邮编4", 173, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"邮5", u"标签邮5", u"邮编5", 216, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"邮6", u"标签邮6", u"邮编6", 260, 60, 32, 32, u"黑体", 18, true, u"1"},
    {u"址1", u"标签对方地址1", u"对方地址1", 104, 101, 528, 40, u"黑体", 22, false, u"对方地址1"},
    {u"址2", u"标签对方地址2", u"对方地址2", 104, 148, 528, 40, u"黑体", 22, false, u"对方地址2"},
    {u"姓名", u"标签姓名", u"对方姓名", 304, 200, 216, 40, u"楷体_GB2312", 22, true, u"姓名"},
    {u"电话", u"标签电话号码", u"对方电话", 280, 248, 272, 40, u"黑体", 18, true, u"电话号码"},
    {u"址3", u"标签已方地址1", u"已方地址1", 176, 312, 528, 40, u"黑体", 22, false, u"已方地址1"},
    {u"址4", u"标签已方地址2", u"已方地址2", 176, 360, 528, 40, u"黑体", 22, false, u"已方地址2"},
    {u"尾", u"标签已方邮编", u"已方邮编", 576, 408, 208, 32, u"黑体", 15, true, u"已方邮编"},
};
// clang-format on

const FieldSpec& specOf(Field field) {
    // indexOf is the enumerator's ordinal, e.g. Field::Name gives 8, the 姓名 row.
    return kSpecs[indexOf(field)];
}
} // namespace

QString keyOf(Field field) {
    return QString::fromUtf16(specOf(field).key);
}

QString labelOf(Field field) {
    return QString::fromUtf16(specOf(field).label);
}

QString menuTextOf(Field field) {
    return QString::fromUtf16(specOf(field).menuText);
}

QFont toQFont(const FieldFont& font) {
    QFont qt(font.face);
    // A layout read from a template with no 字号 has size 0, and the font then keeps the size QFont
    // chose for the face.
    if (font.size > 0)
        qt.setPointSize(font.size);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setStrikeOut(font.strikeout);
    return qt;
}

FieldFont fromQFont(const QFont& font) {
    // QFont::pointSize() is -1 for a font sized in pixels, and toQFont then leaves the size unset.
    return {font.family(), font.pointSize(), font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

EnvelopeLayout initialLayout() {
    EnvelopeLayout layout;
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& s = kSpecs[i];
        EnvelopeField& f = layout.fields[size_t(i)];
        f.left = s.left;
        f.top = s.top;
        f.width = s.width;
        f.height = s.height;
        // No spec sets italic, underline or strikeout, so every field starts with these off.
        f.font = {QString::fromUtf16(s.face), s.size, s.bold, false, false, false};
        f.text = QString::fromUtf16(s.text);
    }
    return layout;
}

QPageSize envelopePage(int size) {
    // Qt's PRC envelopes 1 to 7 are the standard sizes of the same numbers.
    return QPageSize(
        QPageSize::PageSizeId(QPageSize::EnvelopePrc1 + std::clamp(size, 1, kEnvelopeSizes) - 1));
}

int paperCodeOf(const QString& paperText) {
    // Any text but exactly kPaperA3Text, including an empty one, gives A4.
    return paperText == kPaperA3Text ? kPaperA3 : kPaperA4;
}

} // namespace telmiro
