#pragma once

#include "twips.h"
#include "ui_font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <vector>

// The faces a field steps down through until its text fits: its own size and
// smaller ones, a pixel at the normal size at a time, down to a readable 6
// point, at the window's zoom.
class TextFit {
public:
    // The main window's number fields: 8.25 point with the tighter letter
    // spacing of the lists.
    explicit TextFit(int zoom = NormalZoom);
    // From the face's own size down.
    TextFit(FontFace face, int zoom);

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
