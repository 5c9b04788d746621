#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>

// Where a secondary window of the given outer size stands when centred over
// the main window's outer rectangle. Never clamped to the screen: a main window
// near an edge takes its companion partly off screen with it.
constexpr QPoint CentredOver(const QRect& outer, const QSize& size) {
    return {outer.left() + (outer.width() - size.width()) / 2,
            outer.top() + (outer.height() - size.height()) / 2};
}

// Where the main window opens: at its own place when the whole of its outer
// rectangle lies in the screen's available area there, else centred on that
// area; one larger than the area keeps its top left (the title bar) inside it.
inline QPoint OpeningPosition(const QPoint& wanted, const QSize& outer, const QRect& available) {
    if (available.contains(QRect(wanted, outer)))
        return wanted;
    const QPoint centred = CentredOver(available, outer);
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}
