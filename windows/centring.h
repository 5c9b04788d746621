#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a secondary window of the given outer size stands when centred over
// the main window's outer rectangle. Never clamped to the screen: a main window
// near an edge takes its companion partly off screen with it.
constexpr QPoint CentredOver(const QRect& outer, const QSize& size) {
    return {outer.left() + (outer.width() - size.width()) / 2,
            outer.top() + (outer.height() - size.height()) / 2};
}
