// The print sheet's page at several printer resolutions: the time to render it
// into a PDF file (what the program spends before the spooler takes over) and
// the size of what the spooler then has to digest. Then the PDF export of one
// quote, the sheet built afresh each time (target: under 150 ms, 100 KB).
#include "page_printer.h"
#include "print_sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PriceSheet sheet = StartSheet();
    sheet.row(SheetRow::Motherboard).model = QStringLiteral("ASUS P4P800-E Deluxe");
    PrintSheet form(nullptr, sheet);
    form.logo()->show();
    form.printButton()->hide();
    form.cancelButton()->hide();
    QTemporaryDir dir;
    constexpr int Rounds = 5;
    for (int dpi : {96, 150, 300, 600, 1200}) {
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(dpi));
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < Rounds; ++round) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setResolution(dpi);
            PrintPage(form.page(), printer);
        }
        std::printf("%5d dpi: %7.1f ms a page, %6lld KB\n", dpi, double(clock.elapsed()) / Rounds,
                    QFileInfo(path).size() / 1024);
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray pdf;
    for (int round = 0; round < Rounds; ++round) {
        pdf.clear();
        QBuffer device(&pdf);
        device.open(QIODevice::WriteOnly);
        if (!PaintQuotePdf(sheet, {}, device))
            return 1;
    }
    const double ms = double(clock.elapsed()) / Rounds;
    std::printf("quote PDF: %7.1f ms, %6lld KB (target 150 ms, 100 KB): %s\n", ms,
                qint64(pdf.size()) / 1024, ms < 150 && pdf.size() < 100 * 1024 ? "met" : "MISSED");
}
