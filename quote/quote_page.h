#pragma once

#include "file_result.h"
#include "page_texts.h"
#include "preferences.h"
#include "twips.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <variant>

class QIODevice;
class QPainter;

// The printed page of a quote, drawn from its texts onto any paint device:
// a printer, a PDF writer, a preview's page or the screen.
struct QuotePage {
    PageTexts texts;
    QImage logo;      // stands where the print sheet's buttons stand on screen
    ShopDetails shop; // below the sheet's frame, where set
};

// As Qt's own printing places the page: this far in from each edge, or at the
// edge of the printable area where that lies further in.
inline constexpr qreal LeastMarginPoints = 10;

// A4 with the least margins at each edge.
QPageLayout DefaultPageLayout();

// The shop's logo fitted into the logo's place, finer than the screen's pixels
// so that it stays sharp on paper; or why it cannot be read, in Russian.
std::variant<QImage, QString> ShopLogoImage(const QString& path);

// The frame ruled round the page's fields, at a zoom of the screen's pixels.
void PaintPageFrame(QPainter& painter, const QColor& ink, int zoom = NormalZoom);

// Paints the page at the painter's origin at its physical size (15 twips to a
// pixel) on a device of that resolution, as vectors: texts stay texts and
// lines lines. Each text in the largest face down to 6 point that shows it
// whole, else its start and "…". Dark on white, whatever the desktop's theme.
void PaintQuotePage(QPainter& painter, int dpi, const QuotePage& page);

// The page as a one-page PDF on the device, at the top left of the layout's
// printable area; false where the device takes no PDF.
bool WriteQuotePagePdf(const QuotePage& page, QIODevice& device, const QPageLayout& layout);

// The sheet's page with the shop's details and its logo where set, else the
// built-in logo; or why the shop's logo cannot be shown.
std::variant<QuotePage, QString> QuotePageOf(const PriceSheet& sheet, const ShopDetails& shop,
                                             const QImage& builtInLogo);

// That page on A4 as a PDF; or why not.
FileResult WriteQuotePdf(const PriceSheet& sheet, const ShopDetails& shop,
                         const QImage& builtInLogo, QIODevice& device);
