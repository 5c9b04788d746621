#pragma once

#include "twips.h"
#include "ui_font.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <vector>

class QAbstractButton;
class QWidget;

// A window's widgets by their twips rectangles, point sizes and icon sizes,
// placed and sized again at every zoom.
class ZoomedLayout {
public:
    using Face = FontFace;

    // Each takes effect at the current zoom at once.
    void place(QWidget* widget, TwipsRect rect);
    void setFace(QWidget* widget, Face face);
    void setIcon(QAbstractButton* button, const QString& picture, int pixels);

    int zoom() const { return zoom_; }
    void setZoom(int zoom);

private:
    struct Placed {
        QWidget* widget;
        TwipsRect rect;
    };
    struct Faced {
        QWidget* widget;
        Face face;
    };
    struct Iconed {
        QAbstractButton* button;
        QString picture;
        int pixels;
    };

    std::vector<Placed> places_;
    std::vector<Faced> faces_;
    std::vector<Iconed> icons_;
    int zoom_ = NormalZoom;
};

// A picture drawn at its size times the zoom: enlarged pixel by pixel, so
// that it stays sharp, and reduced smoothly.
QIcon ZoomedIcon(const QString& picture, int pixels, int zoom);
