#pragma once

#include <QSize>
#include <array>
#include <functional>

class QRect;

// The zoom steps of "Вид" → "Масштаб", in percent of the layouts' own size.
inline constexpr std::array<int, 6> ZoomSteps{75, 100, 125, 150, 175, 200};

// The next step up or down from a zoom; the ends stay where they are.
int ZoomedIn(int zoom);
int ZoomedOut(int zoom);
// A zoom that is one of the steps: a stored value that is none is the normal size.
int ValidZoom(int zoom);

// The largest zoom, from the wanted one down, at which the window's outer size
// fits the available area; the smallest step when none does.
int FittingZoom(int wanted, const QRect& available, const std::function<QSize(int)>& outerSizeAt);
