#pragma once

#include "quote_page.h"

#include <QPageLayout>

class QIODevice;
class QPainter;
class QWidget;
struct ShopDetails;

// Paints the page (a print sheet in its printed look) at the painter's origin
// at its physical size (15 twips to a pixel) on a device of that resolution,
// as vectors: texts stay texts and lines lines. Always in the light palette,
// whatever the desktop's theme; the shop's details, where set, below it.
void PaintPage(QWidget* page, QPainter& painter, int dpi, const ShopDetails& shop);

// The page as a one-page PDF on the device, at the top left of the layout's
// printable area; false where the device takes no PDF.
bool WritePagePdf(QWidget* page, QIODevice& device, const QPageLayout& layout,
                  const ShopDetails& shop);
