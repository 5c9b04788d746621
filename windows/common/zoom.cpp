/*
 * Moves a zoom along the sorted ZoomSteps and picks one at which a window fits its screen area.
 */
#include "zoom.h"

#include "twips.h"

#include <QRect>
#include <algorithm>

// From 100 to 125; a value between steps, such as 110, also goes to 125.
int ZoomedIn(int zoom) {
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom);
    return next == ZoomSteps.end() ? ZoomSteps.back() : *next;
}

// From 125 to 100, and 110 also goes to 100.
int ZoomedOut(int zoom) {
    const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom);
    return next == ZoomSteps.begin() ? ZoomSteps.front() : *std::prev(next);
}

int ValidZoom(int zoom) {
    return std::find(ZoomSteps.begin(), ZoomSteps.end(), zoom) != ZoomSteps.end() ? zoom
                                                                                  : NormalZoom;
}

int FittingZoom(int wanted, const QRect& available, const std::function<QSize(int)>& outerSizeAt) {
    int zoom = ValidZoom(wanted);
    // The smallest step is returned unmeasured, which also ends the loop.
    while (zoom != ZoomSteps.front()) {
        const QSize outer = outerSizeAt(zoom);
        if (outer.width() <= available.width() && outer.height() <= available.height())
            break;
        zoom = ZoomedOut(zoom);
    }
    return zoom;
}
