#include "quote_page.h"

#include "shop_details_check.h"
#include "text_fit.h"
#include "twips.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

namespace {

constexpr int PageDpi = 300;
constexpr qreal TwipsPerInch = 1440;
constexpr int ShopGapPixels = 12;
constexpr int FrameLinePixels = 2;
// A field keeps this many pixels free on either side of its text, as a line
// edit does.
constexpr int TextMargin = 2;
// The shop's logo is drawn finer than the screen's pixels.
constexpr qreal LogoSharpness = 300.0 / 96;

// One line of text at its natural width, laid out at the screen's resolution
// like the print sheet's own fields, whatever the device.
class Line {
public:
    Line(const QString& text, const QFont& font) : layout_(text, font) {
        QTextOption option = layout_.textOption();
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_.setTextOption(option);
        layout_.beginLayout();
        layout_.createLine();
        layout_.endLayout();
    }
    QTextLine line() const { return layout_.lineAt(0); }
    qreal width() const { return line().naturalTextWidth(); }
    void draw(QPainter& painter, QPointF at) const { layout_.draw(&painter, at); }

private:
    QTextLayout layout_;
};

// Where a line edit puts a whole text: centred on the field's height at the
// font's line height, and along its line left or centred, or scrolled to its
// end where it is wider than the field.
QPointF TextOrigin(const Line& line, const QFont& font, const QString& text, const QRect& field,
                   bool centred) {
    const QFontMetrics metrics(font);
    const int height = std::max(metrics.boundingRect(text).height(), metrics.height());
    const int top = field.y() + (field.height() - height + 1) / 2;
    const int width = field.width() - 2 * TextMargin;
    // A line edit counts one pixel more than the text's own width.
    const int used = qRound(line.width()) + 1;
    int scroll = 0;
    if (used <= width)
        scroll = centred ? (used - width) / 2 : 0;
    else if (qRound(line.width()) >= width)
        scroll = qRound(line.width()) - width + 1;
    const int ascentShift = qRound(line.line().ascent()) - metrics.ascent();
    return QPointF(field.x() + TextMargin - scroll, top - ascentShift);
}

// Where a text cut to its start and "…" stands: in the field less its margins,
// centred on its height, and left or centred along it.
QPointF CutOrigin(const Line& line, const QRectF& room, bool centred) {
    const qreal height = line.line().ascent() + line.line().descent();
    const qreal across = centred ? (room.width() - line.width()) / 2 : 0;
    return QPointF(room.x() + across, room.y() + (room.height() - height) / 2);
}

void PaintField(QPainter& painter, const TextFit& fit, const QString& text, const QRect& field,
                bool centred) {
    const qreal width = field.width() - 2 * TextMargin;
    const int face = fit.faceFor(text, width);
    const QFont& font = fit.font(face);
    painter.save();
    painter.setClipRect(field);
    if (fit.fits(face, text, width)) {
        const Line line(text, font);
        line.draw(painter, TextOrigin(line, font, text, field, centred));
    } else {
        const Line line(fit.elided(text, width), font);
        const QRectF room = QRectF(field).adjusted(TextMargin, 0, -TextMargin, 0);
        line.draw(painter, CutOrigin(line, room, centred));
    }
    painter.restore();
}

void PaintTexts(QPainter& painter, const PageTexts& texts) {
    const TextFit plain({}, NormalZoom);
    const TextFit large({12, true}, NormalZoom);
    painter.setPen(Qt::black);
    for (const FieldRun& run : FieldRuns()) {
        const bool centred = run.look == FieldLook::LargeCentred;
        for (int index = 0; index < run.count; ++index) {
            PaintField(painter, centred ? large : plain, texts.text(run.kind, index),
                       ToPixels(FieldRect(run, index)), centred);
        }
    }
}

// At the left of its place, centred on its height, at its own size.
void PaintLogo(QPainter& painter, const QImage& logo) {
    const QRect place = ToPixels(LogoRect);
    const QSize size = logo.size() / logo.devicePixelRatio();
    const QPoint at(place.x(), place.y() + (place.height() - size.height()) / 2);
    painter.save();
    painter.setClipRect(place);
    painter.drawImage(at, logo);
    painter.restore();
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
void PaintShopDetails(QPainter& painter, const ShopDetails& shop) {
    // In the page's pixels, which the painter's scale takes to the device's.
    QFont font = ZoomedFont({}, NormalZoom);
    font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
    const QSize sheet = ToPixels(SheetWidth, SheetHeight);
    QRectF area(0, sheet.height() + ShopGapPixels, sheet.width(), sheet.height());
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

} // namespace

QPageLayout DefaultPageLayout() {
    const QMarginsF least(LeastMarginPoints, LeastMarginPoints, LeastMarginPoints,
                          LeastMarginPoints);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, least, QPageLayout::Point);
}

std::variant<QImage, QString> ShopLogoImage(const QString& path) {
    const auto read = ReadLogo(path);
    if (const auto* why = std::get_if<QString>(&read))
        return *why;
    const LogoImage& logo = std::get<LogoImage>(read);
    QByteArray bytes = logo.bytes;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize box = ToPixels(LogoRect).size() * LogoSharpness;
    reader.setScaledSize(logo.size.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("не удалось прочитать логотип магазина «%1»").arg(path);
    image.setDevicePixelRatio(LogoSharpness);
    return image;
}

void PaintPageFrame(QPainter& painter, const QColor& ink, int zoom) {
    painter.setPen(QPen(ink, FrameLinePixels * zoom / NormalZoom));
    for (const TwipsRect& rect : FrameRects())
        painter.drawRect(ToPixels(rect, zoom));
    for (const TwipsLine& line : FrameLines()) {
        painter.drawLine(Pixels(line.x1, zoom), Pixels(line.y1, zoom), Pixels(line.x2, zoom),
                         Pixels(line.y2, zoom));
    }
}

void PaintQuotePage(QPainter& painter, int dpi, const QuotePage& page) {
    painter.save();
    // A logo in JPEG's blocks would not be the logo of the screen.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const qreal scale = dpi * TwipsPerPixel / TwipsPerInch;
    painter.scale(scale, scale);
    painter.fillRect(QRect(QPoint(), ToPixels(SheetWidth, SheetHeight)), Qt::white);
    PaintPageFrame(painter, Qt::black);
    PaintTexts(painter, page.texts);
    PaintLogo(painter, page.logo);
    if (!page.shop.isEmpty())
        PaintShopDetails(painter, page.shop);
    painter.restore();
}

bool WriteQuotePagePdf(const QuotePage& page, QIODevice& device, const QPageLayout& layout) {
    QPdfWriter writer(&device);
    writer.setTitle(QStringLiteral("Zelvan"));
    writer.setCreator(QStringLiteral("Zelvan"));
    writer.setResolution(PageDpi);
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintQuotePage(painter, PageDpi, page);
    return painter.end();
}

std::variant<QuotePage, QString> QuotePageOf(const PriceSheet& sheet, const ShopDetails& shop,
                                             const QImage& builtInLogo) {
    QuotePage page{PageTexts(sheet), builtInLogo, shop};
    if (shop.logo.isEmpty())
        return page;
    auto logo = ShopLogoImage(shop.logo);
    if (const auto* why = std::get_if<QString>(&logo))
        return *why;
    page.logo = std::get<QImage>(std::move(logo));
    return page;
}

FileResult WriteQuotePdf(const PriceSheet& sheet, const ShopDetails& shop,
                         const QImage& builtInLogo, QIODevice& device) {
    const auto page = QuotePageOf(sheet, shop, builtInLogo);
    if (const auto* why = std::get_if<QString>(&page))
        return FileResult::failure(*why);
    if (!WriteQuotePagePdf(std::get<QuotePage>(page), device, DefaultPageLayout()))
        return FileResult::failure(QStringLiteral("Не удалось записать страницу PDF."));
    return FileResult::success();
}
