#pragma once

#include "twips.h"

#include <QImage>
#include <QPointF>

// A printed page as pdftoppm renders it, and where the sheet lies on it.
struct PageImage {
    QImage image;
    int dpi = 0;
    QPointF sheetOrigin; // the sheet's top left corner on the page, in page pixels

    // Where a part of the sheet lies on the page.
    QRect place(TwipsRect part) const;
};

// Renders the first page of a PDF file at that resolution; a null image when
// pdftoppm fails.
QImage RenderPdfPage(const QString& pdfPath, int dpi);

// The rectangle holding every pixel of the image that is not white.
QRect InkBounds(const QImage& image);

// Where the frame's outer edge, 3 sheet pixels in from the sheet's corner,
// puts the sheet on the page.
QPointF SheetOriginFromInk(const QImage& page, int dpi);

// The mean difference of two pictures per colour channel, 0 (equal) to 255,
// after scaling the second to the size of the first.
double Difference(const QImage& a, const QImage& b);

// The share of pixels of the image that are not white.
double InkShare(const QImage& image);

// How alike two pictures are, from -1 to 1 (the correlation of their ink),
// allowing for one pixel of misregistration after scaling the second to the
// size of the first.
double Likeness(const QImage& a, const QImage& b);
