#pragma once

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QString>
#include <array>

namespace telmiro {

// The thirteen fields in their fixed order: template sections and printing follow it.
enum class Field {
    Post1,
    Post2,
    Post3,
    Post4,
    Post5,
    Post6,
    Address1,
    Address2,
    Name,
    Phone,
    SenderAddress,
    SenderDetails,
    SenderPostcode,
};
inline constexpr int kFieldCount = 13;
inline constexpr int kPostcodeBoxes = 6;

constexpr int indexOf(Field field) {
    return int(field);
}
constexpr Field fieldAt(int index) {
    return Field(index);
}
constexpr bool isPostcodeBox(Field field) {
    return indexOf(field) < kPostcodeBoxes;
}
constexpr Field postcodeBox(int k) {
    return fieldAt(k - 1);
} // k = 1..6

// The field's section name in template files ("邮1" … "尾").
QString keyOf(Field field);
// The objectName of its designer label ("标签邮1" …).
QString labelOf(Field field);
// Its item in the designer's 选择 menu ("邮编1" … "已方邮编").
QString menuTextOf(Field field);

struct FieldFont {
    QString face;
    int size = 0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const FieldFont&) const = default;
};

// The Qt font of a field font; a size of 0 or less keeps Qt's default size.
QFont toQFont(const FieldFont& font);
FieldFont fromQFont(const QFont& font);

// One positioned text; geometry in designer pixels of the designer's client area.
struct EnvelopeField {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    FieldFont font;
    QColor color = Qt::black; // shown only
    bool border = false;      // shown only
    QString text;
};

inline constexpr int kPaperA3 = 1;
inline constexpr int kPaperA4 = 2;

// The designer's size list: 1号信封 … 7号信封, the standard Chinese envelopes.
inline constexpr int kEnvelopeSizes = 7;

struct EnvelopeLayout {
    std::array<EnvelopeField, kFieldCount> fields;
    int paperCode = kPaperA4;
    int envelopeSize = 0; // 1 … 7 when an envelope size is chosen: it is the page; 0: the paper's
    bool landscape = false;

    EnvelopeField& operator[](Field field) { return fields[size_t(indexOf(field))]; }
    const EnvelopeField& operator[](Field field) const { return fields[size_t(indexOf(field))]; }
};

// Geometry, fonts and texts of a designer that has just opened; A4, portrait.
EnvelopeLayout initialLayout();

// The page of envelope size n (1 … kEnvelopeSizes): n号信封, e.g. 5号 is 110 × 220 mm.
QPageSize envelopePage(int size);

// The texts of the paper list and their codes.
inline const QString kPaperA4Text = QStringLiteral("A4纸");
inline const QString kPaperA3Text = QStringLiteral("A3纸");
int paperCodeOf(const QString& paperText);

} // namespace telmiro
