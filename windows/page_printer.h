#pragma once

class QPrinter;
class QString;
class QWidget;
struct ShopDetails;

enum class PrintResult {
    Printed,
    Held,             // handed to a stopped queue, which keeps it until it is started
    NoDefaultPrinter, // the system names no default printer, or has no print service
    PrinterFailed,    // the printer or the output file could not be opened, or took no job
    QueueRefuses,     // the default printer's queue accepts no jobs
    SpoolerSilent,    // the print service stopped answering
    SpoolerGone,      // the print service went away while the page was handed over
    Cancelled,        // the operator stopped waiting before the page was handed over
};

constexpr bool WasPrinted(PrintResult result) {
    return result == PrintResult::Printed || result == PrintResult::Held;
}

// What the operator is told of a result of PrintOnDefaultPrinter: why the sheet
// was not printed, or where it waits; empty for Printed and Cancelled.
QString PrintResultText(PrintResult result);

// Paints the widget (a print sheet in its printed look) on one page of the
// printer as vectors (PaintPage), at the top left of the printable area, with
// the shop's details where set.
PrintResult PrintPage(QWidget* page, QPrinter& printer, const ShopDetails& shop);

// The same page on the print service's default printer, without a print
// dialog. The service (CUPS) is asked and the page handed over on a thread of
// its own while the window goes on; a moment later a dialog lets the operator
// cancel, and a service silent for ten seconds is given up.
PrintResult PrintOnDefaultPrinter(QWidget* page);

// The same page as a PDF file on A4, written atomically.
PrintResult SavePagePdf(QWidget* page, const QString& path);
