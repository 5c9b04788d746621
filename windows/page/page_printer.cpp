#include "page_printer.h"

#include "replace_file.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cups/cups.h>
#include <cups/pwg.h>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr char DocumentName[] = "Zelvan";

// libcups asks after every IdleMs without a byte from the service whether to
// wait on; a service silent for SilenceLimitMs is given up.
constexpr int IdleMs = 250;
constexpr int SilenceLimitMs = 10000;
constexpr int ConnectMs = 3000;
constexpr int ProbeMs = 1000;
// A quick print shows no dialog. A cancel reaches the service's thread at its
// next idle step or before it sends the job; it has this long to say so.
constexpr int DialogAfterMs = 700;
constexpr int CancelGraceMs = 1500;
constexpr int PollMs = 20;

// One page on its way to the print service, shared by the window and the
// thread that talks to the service; whichever is done last frees it.
// The service's thread names the paper, the window's draws the page on it,
// and the service's thread sends it.
struct HandOver {
    const PrintRequest request;
    const QuotePage page;
    std::atomic<bool> cancelled = false;
    std::optional<QPageLayout> paper; // set before paperKnown
    std::atomic<bool> paperKnown = false;
    QByteArray pdf; // set before pdfDrawn
    std::atomic<bool> pdfDrawn = false;
    std::atomic<bool> done = false;
    PrintResult result = PrintResult::PrinterFailed; // set before done

    // The thread's own: how long the service has been silent.
    bool silent = false;
    int quietMs = 0;
    QElapsedTimer sinceIdle;
};

// Called by libcups after each IdleMs without a byte from the service; calls
// that follow one another make one silence. 0 ends the request.
int OnIdle(http_t* /*http*/, void* data) {
    HandOver& handOver = *static_cast<HandOver*>(data);
    if (handOver.cancelled)
        return 0;
    const bool inARow = handOver.sinceIdle.isValid() && handOver.sinceIdle.elapsed() < 2 * IdleMs;
    handOver.quietMs = inARow ? handOver.quietMs + IdleMs : IdleMs;
    handOver.sinceIdle.start();
    handOver.silent = handOver.quietMs >= SilenceLimitMs;
    return handOver.silent ? 0 : 1;
}

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;
using Destination = std::unique_ptr<cups_dest_t, DestFree>;
using DestinationInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

Connection Connect(int timeoutMs) {
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   timeoutMs, nullptr));
}

// Why the service gave no answer to go on with: the operator's cancel, its
// silence, its going away, or else the reason given.
PrintResult Unanswered(const HandOver& handOver, PrintResult otherwise) {
    if (handOver.cancelled)
        return PrintResult::Cancelled;
    if (handOver.silent)
        return PrintResult::SpoolerSilent;
    if (!Connect(ProbeMs))
        return PrintResult::SpoolerGone;
    return otherwise;
}

bool OptionIs(const cups_dest_t& dest, const char* name, const char* value) {
    const char* option = cupsGetOption(name, dest.num_options, dest.options);
    return option != nullptr && std::strcmp(option, value) == 0;
}

struct Paper {
    QByteArray name; // as the "media" option names it
    QPageLayout layout;
};

QPageLayout LayoutOf(const cups_size_t& size) {
    constexpr qreal PointsPerHundredthMm = 72 / 2540.0;
    const auto margin = [](int hundredthsMm) {
        return std::max(LeastMarginPoints, hundredthsMm * PointsPerHundredthMm);
    };
    const QPageSize paper(QSizeF(size.width, size.length) * PointsPerHundredthMm, QPageSize::Point,
                          QString(), QPageSize::FuzzyMatch);
    return QPageLayout(
        paper, QPageLayout::Portrait,
        QMarginsF(margin(size.left), margin(size.top), margin(size.right), margin(size.bottom)),
        QPageLayout::Point);
}

// The paper the operator chose, by its standard name, with the queue's
// printable area on it where the queue knows that paper.
Paper ChosenPaper(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const QPageSize& chosen) {
    const QSizeF mm = chosen.size(QPageSize::Millimeter);
    const pwg_media_t* standard =
        pwgMediaForSize(qRound(mm.width() * 100), qRound(mm.height() * 100));
    if (standard == nullptr)
        return {"iso_a4_210x297mm", DefaultPageLayout()};
    cups_size_t size{};
    if (cupsGetDestMediaByName(http, dest, info, standard->pwg, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return {standard->pwg, LayoutOf(size)};
    QPageLayout layout = DefaultPageLayout();
    layout.setPageSize(chosen);
    return {standard->pwg, layout};
}

// The paper the request names, else the queue's default paper and its
// printable area; A4 where it names none.
Paper PaperFor(http_t* http, cups_dest_t* dest, cups_dinfo_t* info,
               const std::optional<QPageSize>& chosen) {
    if (chosen && chosen->isValid())
        return ChosenPaper(http, dest, info, *chosen);
    ipp_attribute_t* media = cupsFindDestDefault(http, dest, info, "media");
    const char* name = media != nullptr ? ippGetString(media, 0, nullptr) : nullptr;
    cups_size_t size{};
    if (name != nullptr &&
        cupsGetDestMediaByName(http, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return {name, LayoutOf(size)};
    return {"iso_a4_210x297mm", DefaultPageLayout()};
}

// Waits for the window's thread to draw the page on the paper.
const QByteArray* DrawnPdf(HandOver& handOver, const QPageLayout& layout) {
    handOver.paper = layout;
    handOver.paperKnown = true;
    while (!handOver.pdfDrawn) {
        if (handOver.cancelled)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
    }
    return &handOver.pdf;
}

// A job the page never reached must not wait in the queue. On a connection of
// its own, given up at once where the service is silent.
void CancelJob(cups_dest_t* dest, int job) {
    const Connection http = Connect(ProbeMs);
    if (!http)
        return;
    int idleSteps = 0;
    httpSetTimeout(
        http.get(), IdleMs / 1000.0,
        [](http_t*, void* steps) { return ++*static_cast<int*>(steps) < 4 ? 1 : 0; }, &idleSteps);
    cupsCancelDestJob(http.get(), dest, job);
}

PrintResult SendJob(HandOver& handOver, http_t* http, cups_dest_t* dest, cups_dinfo_t* info,
                    const Paper& paper) {
    const QByteArray* drawn = DrawnPdf(handOver, paper.layout);
    if (drawn == nullptr || handOver.cancelled)
        return PrintResult::Cancelled;
    if (drawn->isEmpty())
        return PrintResult::PrinterFailed;
    const QByteArray& pdf = *drawn;
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", paper.name.constData(), 0, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    if (handOver.request.copies > 1)
        count = cupsAddOption("copies", QByteArray::number(handOver.request.copies).constData(),
                              count, &options);
    int job = 0;
    const ipp_status_t created =
        cupsCreateDestJob(http, dest, info, &job, DocumentName, count, options);
    cupsFreeOptions(count, options);
    if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return PrintResult::QueueRefuses;
    if (created > IPP_STATUS_OK_CONFLICTING)
        return Unanswered(handOver, PrintResult::PrinterFailed);
    const bool sent = cupsStartDestDocument(http, dest, info, job, DocumentName, CUPS_FORMAT_PDF, 0,
                                            nullptr, 1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(http, pdf.constData(), std::size_t(pdf.size())) ==
                          HTTP_STATUS_CONTINUE &&
                      cupsFinishDestDocument(http, dest, info) <= IPP_STATUS_OK_CONFLICTING;
    if (sent)
        return PrintResult::Printed;
    const PrintResult why = Unanswered(handOver, PrintResult::PrinterFailed);
    CancelJob(dest, job);
    return why;
}

// Asks the service for the queue (the default one where the request names
// none) and what it takes, and hands the page to it as a PDF on its paper.
PrintResult HandOverPage(HandOver& handOver) {
    const Connection http = Connect(ConnectMs);
    if (!http)
        return PrintResult::NoSpooler;
    httpSetTimeout(http.get(), IdleMs / 1000.0, OnIdle, &handOver);
    const QByteArray name = handOver.request.printer.toUtf8();
    const Destination dest(
        cupsGetNamedDest(http.get(), name.isEmpty() ? nullptr : name.constData(), nullptr));
    if (!dest)
        return Unanswered(handOver, PrintResult::NoPrinter);
    if (OptionIs(*dest, "printer-is-accepting-jobs", "false"))
        return PrintResult::QueueRefuses;
    const bool stopped = OptionIs(*dest, "printer-state", "5"); // IPP's "stopped"
    const DestinationInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info)
        return Unanswered(handOver, PrintResult::PrinterFailed);
    const Paper paper = PaperFor(http.get(), dest.get(), info.get(), handOver.request.paper);
    const PrintResult sent = SendJob(handOver, http.get(), dest.get(), info.get(), paper);
    return sent == PrintResult::Printed && stopped ? PrintResult::Held : sent;
}

// The dialog stands over the window, or over the window in front where none
// is given.
QWidget* DialogParent(QWidget* window) {
    return window != nullptr && window->isVisible() ? window->window()
                                                    : QApplication::activeWindow();
}

// A PDF that cannot be drawn is left empty, and no job is made of it.
void DrawPdf(HandOver& handOver) {
    QBuffer buffer(&handOver.pdf);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteQuotePagePdf(handOver.page, buffer, *handOver.paper))
        handOver.pdf.clear();
    handOver.pdfDrawn = true;
}

// Runs the event loop until the service's thread is done, or the operator has
// cancelled and the thread had its moment to stop; Cancelled if it has not.
PrintResult WaitFor(const std::shared_ptr<HandOver>& handOver, QWidget* window) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (handOver->paperKnown && !handOver->pdfDrawn)
            DrawPdf(*handOver);
        if (handOver->done)
            loop.quit();
    });
    poll.start(PollMs);
    QProgressDialog dialog(QStringLiteral("Лист передаётся на печать…"), QStringLiteral("Отмена"),
                           0, 0, DialogParent(window));
    dialog.setWindowTitle(QStringLiteral("Печать"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(DialogAfterMs);
    QTimer::singleShot(DialogAfterMs, &dialog, [&] {
        if (!dialog.wasCanceled())
            dialog.show();
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        handOver->cancelled = true;
        QTimer::singleShot(CancelGraceMs, &loop, &QEventLoop::quit);
    });
    loop.exec();
    if (!handOver->done) {
        handOver->cancelled = true; // also where the program is ending
        return PrintResult::Cancelled;
    }
    return handOver->result;
}

} // namespace

bool DrawsPreview(QPrinter& printer) {
    return printer.paintEngine()->type() == QPaintEngine::Picture;
}

PrintRequest RequestOf(const QPrinter& printer) {
    return {printer.printerName(), std::max(1, printer.copyCount()),
            printer.pageLayout().pageSize()};
}

QString PrintResultText(PrintResult result, const QString& printer) {
    // The printer as the sentence names it, and of it ("очередь принтера ...").
    const QString named = printer.isEmpty() ? QStringLiteral("принтер по умолчанию")
                                            : QStringLiteral("принтер «%1»").arg(printer);
    const QString ofNamed = printer.isEmpty() ? QStringLiteral("принтера по умолчанию")
                                              : QStringLiteral("принтера «%1»").arg(printer);
    switch (result) {
    case PrintResult::Printed:
    case PrintResult::Cancelled:
        break;
    case PrintResult::Held:
        return QStringLiteral("Лист отправлен на печать, но очередь %1 "
                              "остановлена: он напечатается, когда очередь запустят.")
            .arg(ofNamed);
    case PrintResult::NoPrinter:
        return printer.isEmpty()
                   ? QStringLiteral("Лист не напечатан: в системе не выбран принтер по умолчанию.")
                   : QStringLiteral("Лист не напечатан: %1 не найден в системе.").arg(named);
    case PrintResult::NoSpooler:
        return QStringLiteral("Лист не напечатан: служба печати не запущена.");
    case PrintResult::PrinterFailed:
        return QStringLiteral("Лист не напечатан: %1 не принял задание.").arg(named);
    case PrintResult::QueueRefuses:
        return QStringLiteral("Лист не напечатан: очередь %1 не принимает заданий.").arg(ofNamed);
    case PrintResult::SpoolerSilent:
        return QStringLiteral("Лист не напечатан: служба печати не отвечает.");
    case PrintResult::SpoolerGone:
        return QStringLiteral("Лист не напечатан: служба печати перестала работать.");
    }
    return {};
}

PrintResult PrintPage(const QuotePage& page, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PrintResult::PrinterFailed;
    }
    PaintQuotePage(painter, printer.resolution(), page);
    return painter.end() ? PrintResult::Printed : PrintResult::PrinterFailed;
}

PrintResult PrintOnPrinter(const QuotePage& page, const PrintRequest& request, QWidget* window) {
    auto handOver = std::make_shared<HandOver>(request, page);
    std::thread([handOver] {
        handOver->result = HandOverPage(*handOver);
        handOver->done = true;
    }).detach();
    return WaitFor(handOver, window);
}

PrintResult SavePagePdf(const QuotePage& page, const QString& path, const QPageLayout& layout) {
    const FileResult written = ReplaceFile(path, [&](QIODevice& device) {
        return WriteQuotePagePdf(page, device, layout) ? FileResult::success()
                                                       : FileResult::failure({});
    });
    return written ? PrintResult::Printed : PrintResult::PrinterFailed;
}

PrintResult PrintOn(const QuotePage& page, QPrinter& printer, QWidget* window) {
    // The real printer is Qt's own engine, whose job result is never known, so
    // the page goes past it.
    if (DrawsPreview(printer))
        return PrintPage(page, printer);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return SavePagePdf(page, printer.outputFileName(), printer.pageLayout());
    return PrintOnPrinter(page, RequestOf(printer), window);
}
