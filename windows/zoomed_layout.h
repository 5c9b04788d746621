#pragma once

#include "twips.h"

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
    struct Face {
        qreal points = 8.25;
        bool bold = false;
        qreal letterSpacing = 0; // pixels at the normal size
    };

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

// The program's face at a zoom.
QFont ZoomedFont(ZoomedLayout::Face face, int zoom);
// A picture drawn at its size times the zoom: enlarged pixel by pixel, so
// that it stays sharp, and reduced smoothly.
QIcon ZoomedIcon(const QString& picture, int pixels, int zoom);
