#pragma once

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace corvel {

// The pixel types of the window's combo box, in its order.
enum class PixelType { BlackWhite = 0, Gray = 1, Rgb = 2, Palette = 3 };

// The scan area in the device's own unit (millimetres on almost every device).
struct ScanFrame {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// What the window reads from and writes to the current source; an empty optional keeps the device's value.
struct ScanSettings {
    std::optional<PixelType> pixelType;
    std::optional<int> resolutionX;
    std::optional<int> resolutionY;
    std::optional<double> top;
    std::optional<double> bottom;
    std::optional<double> left;
    std::optional<double> right;
};

// One delivered page: the picture and the resolution it was scanned at (dots per inch).
struct ScannedImage {
    QImage image;
    int resolutionX = 0;
    int resolutionY = 0;
};

// One option of a source as our options dialog shows it.
struct ScanOption {
    enum class Kind { Bool, Int, Decimal, Text };
    QString name;
    QString title;
    QString description;
    QString group;
    QString unit;
    Kind kind = Kind::Text;
    QVariant value;
    QVariantList choices; // the only allowed values, when the device lists them
    double minimum = 0;   // a range, when minimum < maximum
    double maximum = 0;
    double step = 0;
    bool settable = true;
};

} // namespace corvel

Q_DECLARE_METATYPE(corvel::ScannedImage)
