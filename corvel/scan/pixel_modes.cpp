/*
 * Maps between pixel types and a scanning device's own mode names. Each mode name is sorted into
 * line art, grey, colour or other by the words it contains, ignoring case. modeForPixelType picks
 * the shortest device mode of the needed kind and a depth from those the device offers;
 * pixelTypeOfMode maps a mode and depth back to a pixel type.
 */
#include "corvel/scan/pixel_modes.h"

namespace corvel {

namespace {

enum class ModeKind { LineArt, Gray, Color, Other };

ModeKind kindOf(const QString& mode) {
    const QString m = mode.toLower();
    // A line-art word together with a colour word, as in "Color Halftone", counts as Other rather
    // than line art.
    if (m.contains(u"lineart") || m.contains(u"binary") || m.contains(u"halftone") || m.contains(u"black"))
        return m.contains(u"color") || m.contains(u"colour") ? ModeKind::Other : ModeKind::LineArt;
    if (m.contains(u"gray") || m.contains(u"grey"))
        return ModeKind::Gray;
    if (m.contains(u"color") || m.contains(u"colour"))
        return ModeKind::Color;
    return ModeKind::Other;
}

// The device's own name for a kind of mode, its plain name first ("Gray" before "True Gray").
std::optional<QString> modeOfKind(ModeKind kind, const QStringList& modes) {
    std::optional<QString> found;
    for (const QString& mode : modes)
        if (kindOf(mode) == kind && (!found || mode.size() < found->size()))
            found = mode;
    return found;
}

// Gives the depth only when the device lists it; otherwise the device's own depth is kept.
std::optional<int> depthIf(int depth, const QList<int>& depths) {
    if (depths.contains(depth))
        return depth;
    return std::nullopt;
}

} // namespace

std::optional<ModeChoice> modeForPixelType(PixelType type, const QStringList& modes,
                                           const QList<int>& depths) {
    switch (type) {
    case PixelType::BlackWhite:
        if (const auto lineArt = modeOfKind(ModeKind::LineArt, modes))
            return ModeChoice{*lineArt, std::nullopt};
        // Grey at 1 bit is used only when the device lists depth 1.
        if (const auto gray = modeOfKind(ModeKind::Gray, modes); gray && depths.contains(1))
            return ModeChoice{*gray, 1};
        return std::nullopt;
    case PixelType::Gray:
        if (const auto gray = modeOfKind(ModeKind::Gray, modes))
            return ModeChoice{*gray, depthIf(8, depths)};
        return std::nullopt;
    case PixelType::Rgb:
    case PixelType::Palette:
        if (const auto color = modeOfKind(ModeKind::Color, modes))
            return ModeChoice{*color, type == PixelType::Rgb ? depthIf(8, depths) : std::nullopt};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PixelType> pixelTypeOfMode(const QString& mode, int depth) {
    switch (kindOf(mode)) {
    case ModeKind::LineArt:
        return PixelType::BlackWhite;
    case ModeKind::Gray:
        // Grey at 1 bit reads back as black and white, matching the fallback in modeForPixelType.
        return depth == 1 ? PixelType::BlackWhite : PixelType::Gray;
    case ModeKind::Color:
        return PixelType::Rgb;
    case ModeKind::Other:
        break;
    }
    return std::nullopt;
}

} // namespace corvel
