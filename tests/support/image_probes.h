#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>

namespace testing_support {

// The longest run of dark pixels along one row inside area: a line through a text is as long as the text,
// the text's own strokes are much shorter.
inline int longestDarkRun(const QImage& image, const QRect& area) {
    int longest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = qGray(image.pixel(x, y)) < 140 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace testing_support
