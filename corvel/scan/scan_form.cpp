/*
 * Converts between the scanning window's texts and ScanSettings. An empty text means no value, and
 * decimals are shown in short form by decimalText.
 */
#include "corvel/scan/scan_form.h"

#include <cmath>

namespace corvel {

namespace {

// Blank text gives no value, while text that is not a number becomes 0, the value toInt returns on
// failure.
std::optional<int> wholeOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed().toInt();
}

std::optional<double> decimalOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.trimmed().toDouble();
}

QString textOf(const std::optional<int>& v) {
    return v ? QString::number(*v) : QString();
}

QString textOf(const std::optional<double>& v) {
    return v ? decimalText(*v) : QString();
}

} // namespace

ScanSettings settingsFromForm(const ScanFormTexts& form) {
    ScanSettings s;
    // An index outside BlackWhite through Palette, such as -1, leaves the pixel type unset.
    if (form.pixelType >= int(PixelType::BlackWhite) && form.pixelType <= int(PixelType::Palette))
        s.pixelType = PixelType(form.pixelType);
    s.resolutionX = wholeOf(form.resolutionX);
    s.resolutionY = wholeOf(form.resolutionY);
    s.top = decimalOf(form.top);
    s.bottom = decimalOf(form.bottom);
    s.left = decimalOf(form.left);
    s.right = decimalOf(form.right);
    return s;
}

ScanFormTexts formFromSettings(const ScanSettings& s) {
    ScanFormTexts form;
    form.pixelType = s.pixelType ? int(*s.pixelType) : -1;
    form.resolutionX = textOf(s.resolutionX);
    form.resolutionY = textOf(s.resolutionY);
    form.top = textOf(s.top);
    form.bottom = textOf(s.bottom);
    form.left = textOf(s.left);
    form.right = textOf(s.right);
    return form;
}

QString decimalText(double value) {
    // 215.9 becomes "215.900" and loses its zeros to give "215.9"; "80.000" loses the zeros and
    // the point to give "80". -0.0004 rounds to a negative zero, which is shown as "0".
    const double rounded = std::round(value * 1000) / 1000;
    QString text = QString::number(rounded, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace corvel
