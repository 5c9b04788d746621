#pragma once

#include <QFont>

// The program's face: PT Sans, which fits the Cyrillic captions in their
// fields where the wider default sans fonts cut them; the system sans font
// where PT Sans is missing.
QFont UiFont(qreal pointSize = 8.25, bool bold = false);

// A face of the program's font, as a layout names it.
struct FontFace {
    qreal points = 8.25;
    bool bold = false;
    qreal letterSpacing = 0; // pixels at the normal size
};

// A point size at that zoom.
constexpr qreal ZoomedPoints(qreal points, int zoom) {
    return points * zoom / 100.0;
}

// The program's face at a zoom.
QFont ZoomedFont(FontFace face, int zoom);
