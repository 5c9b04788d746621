#pragma once

class QPrinter;
class QString;
class QWidget;

enum class PrintResult {
    Printed,
    NoDefaultPrinter, // the system names no default printer
    PrinterFailed,    // the printer or the output file could not be opened
};

// Puts the widget's current image on one page of the printer: at its own
// physical size (15 twips to a pixel) at the top left of the printable area,
// rendered at the printer's resolution so that the page is sharp.
PrintResult PrintPage(QWidget* page, QPrinter& printer);

// The same page on the system's default printer, without a print dialog.
PrintResult PrintOnDefaultPrinter(QWidget* page);

// The same page as a PDF file.
PrintResult SavePagePdf(QWidget* page, const QString& path);
