/*
 * Draws the quote's page onto a PDF writer and onto an image and looks at the result from outside.
 * The PDF is handed to poppler's command-line tools, whose output is searched for the texts; the
 * image is judged by counting dark pixels in the fields' rectangles. The refusal tests write to a
 * buffer in memory, so they can also prove that a bad shop logo stops the work before a single
 * byte goes out.
 */
#include "logo_files.h"
#include "quote_page.h"
#include "quote_sheets.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using enum FieldKind;

// What a tool of poppler's says of the PDF, the arguments after its file.
QString Poppler(const QString& tool, const QByteArray& pdf, const QStringList& after = {}) {
    // The folder and the PDF in it go when the function returns. A file that cannot be written, or
    // a tool that does not start, gives an empty text, so the caller's search fails.
    QTemporaryDir folder;
    QFile file(folder.filePath(u"page.pdf"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes the bytes to disk before another process reads them.
    file.close();
    QProcess process;
    process.start(tool, QStringList{file.fileName()} + after);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Counts the pixels whose grey value is under 128; pure red, at 87, counts as ink too. QRect's
// bottom and right belong to the rectangle, hence the <= in both loops.
int InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

// Has exactly the size of the logo's place in pixels, and one colour that is easy to find again in
// the middle of it.
QImage RedLogo() {
    QImage logo(ToPixels(LogoRect).size(), QImage::Format_RGB32);
    logo.fill(Qt::red);
    return logo;
}

} // namespace

// The page painter without widgets: on a PDF writer and on an image.
class TestQuotePage : public QObject {
    Q_OBJECT

private slots:
    void pdf_holdsTheSheetsTextsInFontsOfItsOwn() {
        ShopDetails shop;
        shop.name = u"Веларо"_s;
        shop.bin = u"971240001315"_s;
        QByteArray pdf;
        QBuffer device(&pdf);
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(WriteQuotePdf(FilledSheet(), shop, RedLogo(), device));
        // The dash makes pdftotext write to standard output, which is what Poppler returns.
        const QString text = Poppler(u"pdftotext"_s, pdf, {u"-"_s});
        for (const QString& shown : {u"ТОО «Алтын»"_s, u"ASUS P5Q"_s, u"Материнская плата"_s,
                                     u"ИТОГО"_s, u"67575"_s, u"Веларо"_s, u"БИН 971240001315"_s})
            QVERIFY2(text.contains(shown), qPrintable(shown + u" not in:\n"_s + text));
        QVERIFY(Poppler(u"pdffonts"_s, pdf).contains(u" yes "_s));
    }

    void pdf_refusesAShopLogoThatIsGone() {
        ShopDetails shop;
        shop.logo = u"/nowhere/logo.png"_s;
        QByteArray pdf;
        QBuffer device(&pdf);
        QVERIFY(device.open(QIODevice::WriteOnly));
        // The drawn logo passed in is a good one; the refusal comes from the path in the shop's
        // details.
        const FileResult written = WriteQuotePdf(FilledSheet(), shop, RedLogo(), device);
        QVERIFY(!written);
        QVERIFY2(written.reason.contains(u"файл логотипа не найден"_s), qPrintable(written.reason));
        QVERIFY2(pdf.isEmpty(), "nothing is drawn");
    }

    // A logo that names another file, as a hand-edited preferences file could
    // keep, draws nothing of that file.
    void pdf_refusesAShopLogoThatReadsAnotherFile() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString secret = folder.filePath(u"secret.png"_s);
        QFile secretFile(secret);
        QVERIFY(secretFile.open(QIODevice::WriteOnly));
        // A real image, so a reader that followed the link would have something to draw, and the
        // refusal is not owed to a broken file.
        secretFile.write(ImageBytes("png", {40, 40}));
        secretFile.close();
        ShopDetails shop;
        shop.logo = folder.filePath(u"logo.svg"_s);
        QFile logo(shop.logo);
        QVERIFY(logo.open(QIODevice::WriteOnly));
        logo.write(SvgAround("<image width=\"200\" height=\"100\" xlink:href=\"" + secret.toUtf8() +
                             "\"/>"));
        logo.close();
        QByteArray pdf;
        QBuffer device(&pdf);
        QVERIFY(device.open(QIODevice::WriteOnly));
        const FileResult written = WriteQuotePdf(FilledSheet(), shop, RedLogo(), device);
        QVERIFY(!written);
        QVERIFY2(written.reason.contains(u"вне своего файла"_s), qPrintable(written.reason));
        QVERIFY2(pdf.isEmpty(), "nothing is drawn");
    }

    // The page draws its texts, edits included, not the sheet's: a field
    // emptied on the page stays empty, a caption rewritten shows.
    void image_showsThePagesTextsAndLogo() {
        QuotePage page{PageTexts(FilledSheet()), RedLogo(), {}};
        page.texts.setText(Customer, 0, {});
        // FilledSheet leaves row 0 without a model, so ink found there can only come from this
        // edit. Row 1 is not touched and must still show its ASUS P5Q.
        page.texts.setText(Model, 0, u"ВСЕГО"_s);
        QImage image(ToPixels(SheetWidth, SheetHeight), QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        PaintQuotePage(painter, 96, page);
        painter.end();
        // Two pixels are cut off at the top and the bottom, so that what is drawn along those
        // edges does not count as the field's text.
        const auto inside = [](FieldKind text, int index) {
            return ToPixels(FieldRect(text, index)).adjusted(0, 2, 0, -2);
        };
        QCOMPARE(InkIn(image, inside(Customer, 0)), 0);
        QVERIFY(InkIn(image, inside(Model, 0)) > 20);
        QVERIFY(InkIn(image, inside(Model, 1)) > 20);
        QVERIFY2(InkIn(image, QRect(0, 0, 3, 3)) == 0, "the paper is white");
        QCOMPARE(image.pixel(ToPixels(LogoRect).center()), QColor(Qt::red).rgb());
    }
};

// Text is drawn here, and Qt's fonts need a GUI application, which a guiless main would not
// create.
QTEST_MAIN(TestQuotePage)
#include "test_quote_page.moc"
