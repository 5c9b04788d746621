#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window layouts are kept in twips, as the program's forms were designed; Qt's
// high-DPI scaling takes logical pixels from here on. The zoom (a percentage)
// scales every layout alike.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int NormalZoom = 100;

constexpr int Pixels(int twips, int zoom = NormalZoom) {
    return (twips * zoom + TwipsPerPixel * NormalZoom / 2) / (TwipsPerPixel * NormalZoom);
}

struct TwipsRect {
    int left, top, width, height;
};

constexpr QRect ToPixels(TwipsRect r, int zoom = NormalZoom) {
    return {Pixels(r.left, zoom), Pixels(r.top, zoom), Pixels(r.width, zoom),
            Pixels(r.height, zoom)};
}
constexpr QSize ToPixels(int widthTwips, int heightTwips, int zoom = NormalZoom) {
    return {Pixels(widthTwips, zoom), Pixels(heightTwips, zoom)};
}
