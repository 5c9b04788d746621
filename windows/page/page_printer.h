#pragma once

#include "quote_page.h"

#include <QPageSize>
#include <QString>
#include <optional>

class QPageLayout;
class QPrinter;
class QWidget;

enum class PrintResult {
    Printed,
    Held,          // handed to a stopped queue, which keeps it until it is started
    NoPrinter,     // no such printer, or no default printer named
    NoSpooler,     // no print service to ask
    PrinterFailed, // the printer or the output file could not be opened, or took no job
    QueueRefuses,  // the printer's queue accepts no jobs
    SpoolerSilent, // the print service stopped answering
    SpoolerGone,   // the print service went away while the page was handed over
    Cancelled,     // the operator stopped waiting before the page was handed over
};

constexpr bool WasPrinted(PrintResult result) {
    return result == PrintResult::Printed || result == PrintResult::Held;
}

// Where the page goes: the printer, copies and paper the operator chose in the
// print dialog. Unnamed, the print service's default printer; without paper,
// the queue's own default paper.
struct PrintRequest {
    QString printer;
    int copies = 1;
    std::optional<QPageSize> paper;
};

// Whether the printer is a print preview's, drawing its pages to be shown.
bool DrawsPreview(QPrinter& printer);

// The printer the dialog set up, with its copies and paper.
PrintRequest RequestOf(const QPrinter& printer);

// What the operator is told of a result of PrintOnPrinter: why the sheet was
// not printed, or where it waits; empty for Printed and Cancelled. The printer
// is named as the request names it.
QString PrintResultText(PrintResult result, const QString& printer = {});

// What became of a print, and what the operator is told of it: the result's
// text, or why the page could not be made; empty where there is nothing to tell.
struct PrintOutcome {
    PrintResult result = PrintResult::Printed;
    QString told;
};

// Paints the page on one page of the printer as vectors (PaintQuotePage), at
// the top left of the printable area.
PrintResult PrintPage(const QuotePage& page, QPrinter& printer);

// The same page handed to the print service (CUPS) as a PDF, so that what it
// answers is known. The service is asked and the page handed over on a thread
// of its own while the window goes on; a moment later a dialog over the window
// (the active one where none is given) lets the operator cancel, and a service
// silent for ten seconds is given up.
PrintResult PrintOnPrinter(const QuotePage& page, const PrintRequest& request,
                           QWidget* window = nullptr);

// The same page as a PDF file, written atomically.
PrintResult SavePagePdf(const QuotePage& page, const QString& path, const QPageLayout& layout);

// The page on the printer the operator set up: drawn on the preview's pages,
// written to the file the print dialog named, or else handed to the print
// service (PrintOnPrinter).
PrintResult PrintOn(const QuotePage& page, QPrinter& printer, QWidget* window = nullptr);
