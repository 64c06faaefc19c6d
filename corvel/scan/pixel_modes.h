#pragma once

#include "corvel/scan/scan_types.h"

#include <QList>

namespace corvel {

// A device's scan mode (one of its own mode names) and the sample depth that give a pixel type.
struct ModeChoice {
    QString mode;
    std::optional<int> depth; // empty: keep the device's depth
};

// Black and white is the device's line-art mode, else grey at one bit; grey is grey at 8 bits; RGB is
// colour at 8 bits; palette is colour at the device's depth. Empty when the device has no such mode.
std::optional<ModeChoice> modeForPixelType(PixelType type, const QStringList& modes,
                                           const QList<int>& depths);

// The pixel type a device's mode and depth amount to; empty for a mode we do not know.
std::optional<PixelType> pixelTypeOfMode(const QString& mode, int depth);

} // namespace corvel
