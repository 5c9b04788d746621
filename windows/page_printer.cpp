#include "page_printer.h"

#include "twips.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace {

// Sharp for text and rules; a finer resolution only slows the spooler down.
constexpr int PageDpi = 300;
constexpr qreal TwipsPerInch = 1440;

void Prepare(QPrinter& printer) {
    printer.setResolution(PageDpi);
    printer.setDocName(QStringLiteral("Zelvan"));
    printer.setFullPage(false);
}

} // namespace

PrintResult PrintPage(QWidget* page, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PrintResult::PrinterFailed;
    }
    // Painted at the printer's resolution into an opaque picture of our own:
    // the widget's own route to a printer leaves a transparent fringe that
    // shows as a grey edge.
    const qreal scale = printer.resolution() * TwipsPerPixel / TwipsPerInch;
    QImage image((QSizeF(page->size()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter imagePainter(&image);
    imagePainter.scale(scale, scale);
    page->render(&imagePainter);
    imagePainter.end();
    painter.drawImage(0, 0, image);
    return painter.end() ? PrintResult::Printed : PrintResult::PrinterFailed;
}

PrintResult PrintOnDefaultPrinter(QWidget* page) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return PrintResult::NoDefaultPrinter;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    Prepare(printer);
    return PrintPage(page, printer);
}

PrintResult SavePagePdf(QWidget* page, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Prepare(printer);
    return PrintPage(page, printer);
}
