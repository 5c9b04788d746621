#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are kept in twips, as the program's forms were designed; Qt's
// high-DPI scaling takes logical pixels from here on.
inline constexpr int TwipsPerPixel = 15;

constexpr int Pixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct TwipsRect {
    int left, top, width, height;
};

constexpr QRect ToPixels(TwipsRect r) {
    return {Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height)};
}
constexpr QSize ToPixels(int widthTwips, int heightTwips) {
    return {Pixels(widthTwips), Pixels(heightTwips)};
}
