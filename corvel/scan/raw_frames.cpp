/*
 * Turns the raw frames a scanning device sends into a QImage. imageFromFrames chooses the
 * conversion from the first frame's channel. A grey frame becomes a mono or 8-bit grey image, and
 * an RGB frame an interleaved colour image. Three separate red, green and blue frames are merged
 * into one colour image. Each frame passes usable before its bytes are read, and sample scales
 * each depth to 0..255.
 */
#include "corvel/scan/raw_frames.h"

#include <cstring>

namespace corvel {

namespace {

// Sample i of a line scaled to 0..255 (a set bit gives 255).
int sample(const uchar* line, int i, int depth) {
    switch (depth) {
    case 1:
        // For i = 10 this reads byte 1 and shifts it right by 5.
        return (line[i / 8] >> (7 - i % 8)) & 1 ? 255 : 0;
    case 8:
        return line[i];
    case 16: {
        quint16 v;
        std::memcpy(&v, line + 2 * i, 2);
        // Only the high byte is kept, so 0xABCD gives 0xAB.
        return v >> 8;
    }
    default:
        return 0;
    }
}

bool usable(const RawFrame& f, int samplesPerPixel) {
    if (f.depth != 1 && f.depth != 8 && f.depth != 16)
        return false;
    // Computed in qint64 to avoid overflow. For example, 100 pixels × 3 samples × 16 bits is 4800
    // bits, which needs 600 bytes per line.
    const qint64 bits = qint64(f.pixelsPerLine) * samplesPerPixel * f.depth;
    // lines() > 0 also implies bytesPerLine > 0.
    return f.pixelsPerLine > 0 && f.lines() > 0 && f.bytesPerLine >= (bits + 7) / 8;
}

QImage grayImage(const RawFrame& f) {
    const int w = f.pixelsPerLine;
    const int h = f.lines();
    const auto* data = reinterpret_cast<const uchar*>(f.data.constData());
    if (f.depth == 1) {
        QImage image(w, h, QImage::Format_Mono);
        // Index 0 is white and index 1 is black, so a set bit shows black.
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), data + qint64(y) * f.bytesPerLine, (w + 7) / 8);
        return image;
    }
    QImage image(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        const uchar* in = data + qint64(y) * f.bytesPerLine;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] = uchar(sample(in, x, f.depth));
    }
    return image;
}

QImage rgbImage(const RawFrame& f) {
    const int w = f.pixelsPerLine;
    const int h = f.lines();
    const auto* data = reinterpret_cast<const uchar*>(f.data.constData());
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const uchar* in = data + qint64(y) * f.bytesPerLine;
        uchar* out = image.scanLine(y);
        // The line holds R, G and B interleaved, hence 3w samples.
        for (int i = 0; i < 3 * w; ++i)
            out[i] = uchar(sample(in, i, f.depth));
    }
    return image;
}

QImage separateImage(const std::vector<RawFrame>& frames) {
    const RawFrame* planes[3] = {};
    for (const RawFrame& f : frames) {
        // Any channel other than red or green lands in the blue slot; a later frame of the same
        // channel replaces an earlier one.
        const int c = f.channel == RawFrame::Channel::Red ? 0 : f.channel == RawFrame::Channel::Green ? 1 : 2;
        planes[c] = &f;
    }
    // planes[0] is checked first, so a missing red plane returns before planes[0] is dereferenced.
    for (const RawFrame* p : planes)
        if (!p || !usable(*p, 1) || p->pixelsPerLine != planes[0]->pixelsPerLine ||
            p->lines() != planes[0]->lines())
            return {};
    const int w = planes[0]->pixelsPerLine;
    const int h = planes[0]->lines();
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* out = image.scanLine(y);
        for (int c = 0; c < 3; ++c) {
            const RawFrame& f = *planes[c];
            const auto* in = reinterpret_cast<const uchar*>(f.data.constData()) + qint64(y) * f.bytesPerLine;
            for (int x = 0; x < w; ++x)
                out[3 * x + c] = uchar(sample(in, x, f.depth));
        }
    }
    return image;
}

} // namespace

QImage imageFromFrames(const std::vector<RawFrame>& frames) {
    if (frames.empty())
        return {};
    const RawFrame& first = frames.front();
    switch (first.channel) {
    case RawFrame::Channel::Gray:
        return usable(first, 1) ? grayImage(first) : QImage();
    case RawFrame::Channel::Rgb:
        return usable(first, 3) ? rgbImage(first) : QImage();
    default:
        // Separate colour frames make a picture only when there are exactly three.
        return frames.size() == 3 ? separateImage(frames) : QImage();
    }
}

} // namespace corvel
