#pragma once

#include "corvel/scan/scan_types.h"

namespace corvel {

// The texts of the scanning window's settings: the pixel type's index (-1 none) and the edit boxes.
struct ScanFormTexts {
    int pixelType = -1;
    QString resolutionX;
    QString resolutionY;
    QString top;
    QString bottom;
    QString left;
    QString right;
};

// Resolutions as whole numbers, the frame as decimals, text that is not a number as 0; an empty box or
// no pixel type leaves the device's own value.
ScanSettings settingsFromForm(const ScanFormTexts& form);

// The device's values as decimal texts (empty where the device has no such value).
ScanFormTexts formFromSettings(const ScanSettings& settings);

// A decimal as a short text: at most three decimals, no trailing zeros ("215.9", "80").
QString decimalText(double value);

} // namespace corvel
