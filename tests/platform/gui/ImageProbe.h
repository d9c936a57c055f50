#pragma once
// Reading rendered test pictures: a white 96 dpi image to draw into, and the runs of
// inked and blank pixels along a row.

#include <QImage>

#include <vector>

namespace tavo::test {

inline QImage WhiteImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780);  // 96 dpi
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

// Lengths of the inked and blank runs along row y from x0 to x1; `inked` tells a
// pixel's kind.
template <class Inked>
std::vector<int> InkRuns(const QImage& img, int y, int x0, int x1, Inked inked) {
    std::vector<int> out;
    bool state = inked(img.pixel(x0, y));
    int len = 0;
    for (int x = x0; x <= x1; ++x) {
        const bool s = inked(img.pixel(x, y));
        if (s == state) {
            ++len;
        } else {
            out.push_back(len);
            state = s;
            len = 1;
        }
    }
    out.push_back(len);
    return out;
}

}  // namespace tavo::test
