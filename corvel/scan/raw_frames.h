#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace corvel {

// The samples of one frame as a device sends them: lines of bytesPerLine bytes, samples of depth bits
// (1: most significant bit first; 16: the machine's byte order).
struct RawFrame {
    enum class Channel { Gray, Rgb, Red, Green, Blue };
    Channel channel = Channel::Gray;
    int depth = 8;
    int pixelsPerLine = 0;
    int bytesPerLine = 0;
    QByteArray data;

    int lines() const { return bytesPerLine > 0 ? int(data.size() / bytesPerLine) : 0; }
};

// The picture of one page from its frames (one frame, or red, green and blue frames): Format_Mono for
// black-and-white, Format_Grayscale8 for grey, Format_RGB888 for colour. Null when the frames do not
// make a picture (nothing read, unknown depth, separate colour frames of different sizes).
QImage imageFromFrames(const std::vector<RawFrame>& frames);

} // namespace corvel
