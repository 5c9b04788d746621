#pragma once

#include "twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

// The faces a number field steps down through until its text fits: the
// program's 8.25 point and smaller sizes down to a readable 6 point, all with
// the tighter letter spacing of the lists, at the window's zoom.
class TextFit {
public:
    explicit TextFit(int zoom = NormalZoom);

    // The largest face that shows the whole text in that many pixels; the
    // smallest when none does.
    int faceFor(const QString& text, qreal width) const;
    bool fits(int face, const QString& text, qreal width) const;
    const QFont& font(int face) const { return faces_[face].font; }
    // The text's start and "…", as much of it as the smallest face shows.
    QString elided(const QString& text, qreal width) const;

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };
    std::vector<Face> faces_;
};
