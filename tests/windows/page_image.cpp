/*
 * Renders a PDF page to pixels and measures them: where the ink lies, how much there is and how
 * close two pictures are. The ink bounds of a rendered page give the sheet's origin, from which
 * place() maps twips to page pixels. Bounds and ink share use one ink threshold, while the two
 * comparisons use the raw channel or grey values.
 */
#include "page_image.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr double TwipsPerInch = 1440;
constexpr int FrameInsetPixels = 3;

// One channel below 235 is enough: a faint grey of 240 counts as paper, pure yellow (255, 255, 0)
// as ink.
bool IsInk(QRgb pixel) {
    return qRed(pixel) < 235 || qGreen(pixel) < 235 || qBlue(pixel) < 235;
}

} // namespace

QRect PageImage::place(TwipsRect part) const {
    // At 144 dpi the scale is 0.1, so 1440 twips become 144 pixels. Fractions are kept until
    // toRect() rounds.
    const double scale = dpi / TwipsPerInch;
    return QRectF(sheetOrigin.x() + part.left * scale, sheetOrigin.y() + part.top * scale,
                  part.width * scale, part.height * scale)
        .toRect();
}

QImage RenderPdfPage(const QString& pdfPath, int dpi) {
    // The directory is deleted on return, so the picture has to be loaded into memory before that.
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the output is the stem plus .png, without a page number. execute() waits
    // for the program and returns a negative code if it cannot start, which also ends in the null
    // image.
    const int code =
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdfPath, stem});
    return code == 0 ? QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)
                     : QImage();
}

QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb needs 32-bit pixels, such as the RGB32 that RenderPdfPage
        // returns; this function does not convert.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(line[x])) {
                // Uniting with a null rectangle gives the other one, so the first ink pixel starts
                // the bounds and a blank image returns a null rectangle.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QPointF SheetOriginFromInk(const QImage& page, int dpi) {
    // Sheet pixels are 96 to the inch: at 192 dpi the inset is 6 page pixels.
    const double inset = FrameInsetPixels * dpi / 96.0;
    return QPointF(InkBounds(page).topLeft()) - QPointF(inset, inset);
}

double Difference(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * first.width() * first.height());
}

double InkShare(const QImage& image) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            ink += IsInk(pixels.pixel(x, y)) ? 1 : 0;
        }
    }
    return double(ink) / (pixels.width() * pixels.height());
}

double Likeness(const QImage& a, const QImage& b) {
    const QImage first = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage second = b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_Grayscale8);
    double best = -1;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            // Pixel (x, y) is paired with (x + dx, y + dy), so the ranges keep both inside: dx =
            // -1 starts at x = 1, dx = 1 stops one column early.
            for (int y = std::max(0, -dy); y < std::min(first.height(), first.height() - dy); ++y) {
                for (int x = std::max(0, -dx); x < std::min(first.width(), first.width() - dx);
                     ++x) {
                    const double p = 255 - first.constScanLine(y)[x];
                    const double q = 255 - second.constScanLine(y + dy)[x + dx];
                    n += 1, sa += p, sb += q, saa += p * p, sbb += q * q, sab += p * q;
                }
            }
            // A picture of one even grey has no spread; it scores 0 instead of dividing by zero.
            const double spread = std::sqrt((n * saa - sa * sa) * (n * sbb - sb * sb));
            best = std::max(best, spread > 0 ? (n * sab - sa * sb) / spread : 0.0);
        }
    }
    return best;
}
