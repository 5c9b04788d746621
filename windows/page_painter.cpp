#include "page_painter.h"

#include "preferences.h"
#include "twips.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QStyle>
#include <QWidget>

namespace {

constexpr int PageDpi = 300;
constexpr qreal TwipsPerInch = 1440;
constexpr int ShopGapPixels = 12;

// Paper is white and ink dark, even under a dark desktop theme.
QPalette PaperPalette() {
    QPalette paper = QApplication::style()->standardPalette();
    paper.setColor(QPalette::Window, Qt::white);
    return paper;
}

QStringList ShopLines(const ShopDetails& shop) {
    QStringList lines;
    for (const QString& line : {shop.address, shop.phone}) {
        if (!line.isEmpty())
            lines << line;
    }
    if (!shop.bin.isEmpty())
        lines << QStringLiteral("БИН %1").arg(shop.bin);
    if (!shop.note.isEmpty())
        lines << shop.note;
    return lines;
}

// The shop's name in bold, then its other details, below the sheet's frame.
void PaintShopDetails(QPainter& painter, const ShopDetails& shop, const QWidget* page) {
    // In the page's pixels, which the painter's scale takes to the device's.
    QFont font = page->font();
    font.setPixelSize(qRound(font.pointSizeF() * page->logicalDpiY() / 72));
    QRectF area(0, page->height() + ShopGapPixels, page->width(), page->height());
    painter.setPen(Qt::black);
    if (!shop.name.isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        bold.setPixelSize(qRound(font.pixelSize() * 1.25));
        painter.setFont(bold);
        QRectF used;
        painter.drawText(area, Qt::TextWordWrap, shop.name, &used);
        area.setTop(used.bottom() + 2);
    }
    painter.setFont(font);
    painter.drawText(area, Qt::TextWordWrap, ShopLines(shop).join(QLatin1Char('\n')));
}

// A widget renders onto a printer as one picture of itself; recorded as
// drawing commands first, it reaches the printer as vectors.
QPicture Recorded(QWidget* page, QPainter::RenderHints hints) {
    QPicture commands;
    QPainter recorder(&commands);
    recorder.setRenderHints(hints);
    page->render(&recorder);
    recorder.end();
    return commands;
}

} // namespace

void PaintPage(QWidget* page, QPainter& painter, int dpi, const ShopDetails& shop) {
    const QPalette kept = page->palette();
    page->setPalette(PaperPalette());
    painter.save();
    // A logo in JPEG's blocks would not be the logo of the screen.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const qreal scale = dpi * TwipsPerPixel / TwipsPerInch;
    // A picture plays back scaled from the screen's resolution to the device's.
    const bool printer = painter.device()->devType() == QInternal::Printer;
    if (printer)
        painter.drawPicture(0, 0, Recorded(page, painter.renderHints()));
    painter.scale(scale, scale);
    if (!printer)
        page->render(&painter);
    if (!shop.isEmpty())
        PaintShopDetails(painter, shop, page);
    painter.restore();
    page->setPalette(kept);
}

bool WritePagePdf(QWidget* page, QIODevice& device, const QPageLayout& layout,
                  const ShopDetails& shop) {
    QPdfWriter writer(&device);
    writer.setTitle(QStringLiteral("Zelvan"));
    writer.setCreator(QStringLiteral("Zelvan"));
    writer.setResolution(PageDpi);
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintPage(page, painter, PageDpi, shop);
    return painter.end();
}
