// Drives the print sheet for the spooler test, as the operator would:
//   print_sheet_driver print                   presses "Печать"; succeeds when the sheet
//                                              printed and closed without a message
//   print_sheet_driver no-printer              presses "Печать"; succeeds when the sheet told
//                                              the operator and stayed open with its edits
//   print_sheet_driver no-spooler              the same, told that no print service runs
//   print_sheet_driver check-page PNG DPI      succeeds when the page image shows the sheet at
//                                              its size with the logo in place of the buttons
#include "modal_answers.h"
#include "page_image.h"
#include "print_layout.h"
#include "print_sheet.h"
#include "sample_sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <cstdio>

namespace {

// Returns the exit code 1, so that a failed check can report and return in one statement.
int Fail(const QString& why) {
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(why));
    return 1;
}

// Prints; with a told text, succeeds when the operator was told it instead.
int Print(const QString& told = {}) {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    const QString edit = QStringLiteral("ИП Сейткали");
    form.field(FieldKind::Customer)->setText(edit);
    const ModalAnswers operatorAnswers(QStringLiteral("Не сохранять"));
    QElapsedTimer clock;
    clock.start();
    form.printButton()->click();
    std::printf("print command took %lld ms\n", clock.elapsed());
    const QStringList messages = operatorAnswers.messages();
    if (told.isEmpty()) {
        if (!messages.isEmpty()) {
            return Fail(QStringLiteral("the sheet reported: ") + messages.join(QLatin1Char(' ')));
        }
        return form.isVisible() ? Fail(QStringLiteral("the sheet stayed open after printing")) : 0;
    }
    if (messages.size() != 1 || !messages.constFirst().contains(told)) {
        return Fail(QStringLiteral("no message \"%1\": ").arg(told) +
                    messages.join(QLatin1Char(' ')));
    }
    std::printf("the operator was told: %s\n", qPrintable(messages.constFirst()));
    if (!form.isVisible() || form.field(FieldKind::Customer)->text() != edit ||
        !form.printButton()->isVisible()) {
        return Fail(QStringLiteral("the sheet did not stay open with its edits and buttons"));
    }
    return 0;
}

int CheckPage(const QString& png, int dpi) {
    // Converting a null image gives a null image, so an unreadable file is still caught by the
    // check below. The RGB32 format is what InkBounds needs.
    PageImage page{QImage(png).convertToFormat(QImage::Format_RGB32), dpi, {}};
    if (page.image.isNull()) {
        return Fail(QStringLiteral("cannot read ") + png);
    }
    // Must come before place(), which would otherwise measure from the page's corner.
    page.sheetOrigin = SheetOriginFromInk(page.image, dpi);
    const QRect ink = InkBounds(page.image);
    const double cmPerPixel = 2.54 / dpi;
    // About 16.80 cm here and 14.37 cm for the height. The size does not depend on the resolution,
    // because the measured pixels are converted to centimetres too.
    const double expectedWidth = (9570 - 45) / 1440.0 * 2.54;
    const double expectedHeight = (8190 - 45) / 1440.0 * 2.54;
    std::printf("frame on the page: %.2f x %.2f cm (expected %.2f x %.2f) at %.2f, %.2f cm\n",
                ink.width() * cmPerPixel, ink.height() * cmPerPixel, expectedWidth, expectedHeight,
                ink.left() * cmPerPixel, ink.top() * cmPerPixel);
    // The tolerance of 0.1 cm is about 12 pixels at 300 dpi. Ink outside the frame widens the
    // bounds and so can fail this check as well.
    if (std::abs(ink.width() * cmPerPixel - expectedWidth) > 0.1 ||
        std::abs(ink.height() * cmPerPixel - expectedHeight) > 0.1) {
        return Fail(QStringLiteral("the sheet is not printed at its own size"));
    }
    const QImage logo(QStringLiteral(":/logo/velaro.png"));
    // Difference() scales the logo to the size of the area cut from the page, so the resolution of
    // the logo file need not match.
    const double difference = Difference(page.image.copy(page.place(LogoRect)), logo);
    std::printf("logo area differs from the logo by %.1f of 255\n", difference);
    return difference < 10 ? 0 : Fail(QStringLiteral("the page does not show the logo"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("print")) {
        return Print();
    }
    if (mode == QLatin1String("no-printer")) {
        return Print(QStringLiteral("не выбран принтер по умолчанию"));
    }
    if (mode == QLatin1String("no-spooler")) {
        return Print(QStringLiteral("служба печати не запущена"));
    }
    if (mode == QLatin1String("check-page") && args.size() == 4) {
        return CheckPage(args[2], args[3].toInt());
    }
    return Fail(
        QStringLiteral("usage: print_sheet_driver print|no-printer|no-spooler|check-page PNG DPI"));
}
