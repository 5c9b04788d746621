/*
 * Keeps each widget's unzoomed measures beside its pointer, so that a change of zoom can work out
 * geometry, fonts and icons afresh. The place and set methods both record a widget and apply the
 * current zoom; setZoom goes through the records again.
 */
#include "zoomed_layout.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

QIcon ZoomedIcon(const QString& picture, int pixels, int zoom) {
    const QPixmap original(picture);
    // Multiplied first, because dividing first would lose the fraction in whole numbers.
    const int size = pixels * zoom / NormalZoom;
    if (size == original.width())
        return QIcon(original);
    const Qt::TransformationMode mode =
        size > original.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
    return QIcon(original.scaled(size, size, Qt::KeepAspectRatio, mode));
}

void ZoomedLayout::place(QWidget* widget, TwipsRect rect) {
    // The pointer is kept and not owned: the widget must still exist at any later setZoom.
    places_.push_back({widget, rect});
    widget->setGeometry(ToPixels(rect, zoom_));
}

void ZoomedLayout::setFace(QWidget* widget, Face face) {
    faces_.push_back({widget, face});
    widget->setFont(ZoomedFont(face, zoom_));
}

void ZoomedLayout::setIcon(QAbstractButton* button, const QString& picture, int pixels) {
    icons_.push_back({button, picture, pixels});
    button->setIcon(ZoomedIcon(picture, pixels, zoom_));
    button->setIconSize(QSize(pixels, pixels) * zoom_ / NormalZoom);
}

void ZoomedLayout::setZoom(int zoom) {
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    // Worked out from the stored twips, not from the present pixels, so rounding does not add up
    // over repeated zooms.
    for (const Placed& placed : places_)
        placed.widget->setGeometry(ToPixels(placed.rect, zoom));
    for (const Faced& faced : faces_)
        faced.widget->setFont(ZoomedFont(faced.face, zoom));
    for (const Iconed& iconed : icons_) {
        iconed.button->setIcon(ZoomedIcon(iconed.picture, iconed.pixels, zoom));
        iconed.button->setIconSize(QSize(iconed.pixels, iconed.pixels) * zoom / NormalZoom);
    }
}
