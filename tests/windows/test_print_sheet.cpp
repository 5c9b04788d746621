/*
 * Drives the print sheet as an operator would, and checks both what it shows and the PDF page it
 * leaves. A form is built from a made-up price sheet, its fields are read or typed into, and Print
 * or Cancel is pressed while ModalAnswers, set up beforehand, answers the dialogs that follow.
 * Page tests write a PDF into one shared temporary directory, turn it back into a picture or plain
 * text with poppler's tools, and compare that with the form or with its rendered picture. The
 * press tests rely on initTestCase having cut off the print service first.
 */
#include "cell_widgets.h"
#include "centring.h"
#include "modal_answers.h"
#include "page_image.h"
#include "print_layout.h"
#include "print_sheet.h"
#include "quote_page.h"
#include "sample_sheet.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <qplatformdefs.h>
#include <sys/stat.h>

namespace {

// (The summary caption keeps its qualifier outside this namespace, where the
// model's function of that name is found too.)
using enum FieldKind;

// Every text of the price sheet carries its own name, blanks around it, so
// that a text copied from the wrong place, or trimmed, shows.
QString Named(const QString& what) {
    // The blanks go on after the text is complete, so a name built from a pattern compares equal
    // to the same name built piece by piece in NamedSheet.
    return QLatin1Char(' ') + what + QLatin1Char(' ');
}

// The names of a column: "category 0", "category 1" and so on.
QStringList Named(const char* pattern, int count) {
    // Numbers run from 0, as rows and items do: Named("model %1", 24) gives " model 0 " up to "
    // model 23 ", the very strings NamedSheet puts in the rows. The pattern is read as UTF-8
    // because some hold Cyrillic letters.
    QStringList names;
    for (int index = 0; index < count; ++index) {
        names << Named(QString::fromUtf8(pattern).arg(index));
    }
    return names;
}

// A sheet in which no two texts are alike, so a field filled from a neighbouring source fails its
// comparison. Keep new texts unique too, or a mix-up between two equal ones would pass unseen.
PriceSheet NamedSheet() {
    PriceSheet sheet;
    sheet.header = {Named(QStringLiteral("customer")), Named(QStringLiteral("date")),
                    Named(QStringLiteral("rate"))};
    sheet.grandTotal = {Named(QStringLiteral("total у.е.")), Named(QStringLiteral("total тенге"))};
    for (int row = 0; row < RowCount; ++row) {
        sheet.rows[row] = {
            Named(QStringLiteral("category %1").arg(row)),
            Named(QStringLiteral("model %1").arg(row)),
            {Named(QStringLiteral("у.е. %1").arg(row)), Named(QStringLiteral("тенге %1").arg(row))},
            Currency::Ue};
    }
    for (int item = 0; item < SummaryItemCount; ++item) {
        sheet.assembled.items[item] = {Named(QStringLiteral("item %1 у.е.").arg(item)),
                                       Named(QStringLiteral("item %1 тенге").arg(item))};
    }
    sheet.assembled.total = {Named(QStringLiteral("assembled у.е.")),
                             Named(QStringLiteral("assembled тенге"))};
    // The number of computers cannot carry a name, so it gets a value unlike the 1 that an empty
    // sheet shows; a quantity that was never copied is then noticed.
    sheet.quantity = 37;
    sheet.quantityTotal = {Named(QStringLiteral("quantity у.е.")),
                           Named(QStringLiteral("quantity тенге"))};
    return sheet;
}

// One run of fields of the same kind, with indexes from 0 to count - 1. The tests unpack it as
// text and count to walk over the whole sheet, so a kind left out of the list below goes untested
// in several places at once.
struct FieldsOf {
    FieldKind text;
    int count;
};

// The fields as Tab visits them after the two buttons: the header and the
// configuration total, the four price columns top to bottom, the assembled
// computer column by column, the totals for the number of computers and the
// number itself last.
const std::vector<FieldsOf> KeyboardOrder = {
    {CustomerCaption, 1},
    {Customer, 1},
    {DateCaption, 1},
    {Date, 1},
    {RateCaption, 1},
    {Rate, 1},
    {TotalCaption, 1},
    {TotalUe, 1},
    {TotalTenge, 1},
    {Category, 24},
    {Model, 24},
    {PriceUe, 24},
    {PriceTenge, 24},
    {SummaryCaption, 5},
    {SummaryUe, 5},
    {SummaryTenge, 5},
    {AssembledTotalCaption, 1},
    {AssembledTotalUe, 1},
    {AssembledTotalTenge, 1},
    {QuantityTotalUe, 1},
    {QuantityTotalTenge, 1},
    {Quantity, 1},
};

// Names the failing field in a test's message. The kind appears as its enum number, since a
// FieldKind has no text of its own here.
QString FieldName(FieldKind text, int index) {
    return QStringLiteral("text %1, row or item %2").arg(int(text)).arg(index);
}

// Reads the count from the "Pages:" line of pdfinfo's report: the 6 skipped characters are that
// label, and the rest of the line is trimmed to, say, "1". Without such a line, as when the tool
// is missing or the file is no PDF, the result is a null string, which fails a comparison with
// "1".
QString PdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = text.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? QString() : text.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// What a poppler tool prints for the file.
QString Poppler(const QString& tool, const QStringList& arguments) {
    // A tool that cannot start or reports an error gives an empty or partial text and no error
    // here, so callers must look for something they expect in the output and not merely for the
    // absence of something.
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The quote's page written as the command line writes it.
FileResult WriteQuotePdf(const QString& path, const PriceSheet& sheet,
                         const ShopDetails& shop = {}) {
    // The file is a local object, so it is closed and its last bytes are written out before the
    // caller hands the path to poppler.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(path);
    return PaintQuotePdf(sheet, shop, file);
}

// The sheet as it shows itself, rendered into one picture at that resolution.
QImage SheetPicture(PrintSheet& form, int dpi) {
    // The sheet is laid out for 96 dots an inch, so 150 dpi means a scale of 1.5625, and 643 by
    // 551 pixels become 1005 by 861. The painter is scaled before the form renders, so texts are
    // drawn at the larger size and not enlarged from screen pixels.
    const qreal scale = dpi / 96.0;
    QImage image((QSizeF(form.size()) * scale).toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, whatever the form leaves unpainted
    // would count as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    form.render(&painter);
    return image;
}

// The page as it was printed before it became vectors: the sheet in its
// printed look rendered into one picture at that resolution.
QImage BitmapPage(PrintSheet& form, int dpi) {
    // Swaps the buttons for the logo and does not swap them back, so the form passed in is in its
    // printed look from then on. The callers use a form made for that one picture.
    form.logo()->show();
    form.printButton()->hide();
    form.cancelButton()->hide();
    return SheetPicture(form, dpi);
}

// The sheet's part of the page of a PDF file, rendered by poppler.
QImage SheetOnPage(const QString& pdf, int dpi, QSize size) {
    // The sheet stands at the corner of the printable area, so the margins, given in inches, are
    // turned into pixels at this dpi and cut away. What remains lies pixel on pixel with a
    // SheetPicture of the same dpi, provided the size passed in is that picture's.
    const QPoint origin =
        (DefaultPageLayout().paintRect(QPageLayout::Inch).topLeft() * dpi).toPoint();
    return RenderPdfPage(pdf, dpi).copy(QRect(origin, size));
}

// How a field shows a text: whole at its size, whole at a smaller one, or cut
// with "…".
enum class Fit { Whole, Smaller, Cut };

QPalette DarkPalette() {
    // QPalette derives the remaining colours from this one dark button colour; the three roles set
    // after it make sure that fields are dark and their letters light, the reverse of what belongs
    // on paper.
    QPalette dark(QColor(40, 40, 40));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return dark;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with the slot of
// the same name ending in _data, calling it once a row. One object serves the whole run, so what a
// test changes outside its own variables, such as the application's palette, is still changed for
// the next.
class TestPrintSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void load_copiesEachSourceText_data();
    void load_copiesEachSourceText();
    void load_givesEmptyFieldsForEmptySources();
    void fields_existOnlyForTheirRowsAndItems();
    void layout_placesFieldsWhereTheTableSays_data();
    void layout_placesFieldsWhereTheTableSays();
    void layout_placesTheButtonsInsideTheLogo_data();
    void layout_placesTheButtonsInsideTheLogo();
    void look_isPlainSaveTheNumberOfComputers();
    void fields_fitTheirTextsAsTheMainWindowsNumbersDo_data();
    void fields_fitTheirTextsAsTheMainWindowsNumbersDo();
    void editedText_fitsItsFieldOnceLeft();
    void editsStayOnTheSheetAndTheNextOpeningStartsAfresh();
    void undoKeys_stepThroughThePagesTexts();
    void position_isCentredOverTheMainWindowUnclamped_data();
    void position_isCentredOverTheMainWindowUnclamped();
    void keyboardOrder_runsFromTheButtonsThroughTheFields();
    void opening_focusesPrintSoSpacePrintsAtOnce();
    void noPrinter_keepsTheSheetOpenWithItsEdits_data();
    void noPrinter_keepsTheSheetOpenWithItsEdits();
    void pdfPage_showsTheSheetWithTheLogoAtItsSize();
    void showPrintSheet_holdsTheMainWindowUntilClosed();
    void opening_returnOnPrintPrintsToo();
    void zoom_scalesTheSheetOnScreen_data();
    void zoom_scalesTheSheetOnScreen();
    void zoom_printsThePageAtItsOwnSize();
    void fields_haveNamesOfTheirOwn();
    void vectorPdf_holdsTheTextsAsTheSheetShowsThem_data();
    void vectorPdf_holdsTheTextsAsTheSheetShowsThem();
    void vectorPdf_embedsItsFontsAndStaysSmall();
    void vectorPdf_looksLikeTheBitmapPage();
    void vectorPdf_staysLightUnderADarkTheme();
    void vectorPdf_showsTheShopsDetailsAndLogo();
    void vectorPdf_refusesALogoThatIsGone();
    void shopDetails_areOnTheSheetsOwnPrint_data();
    void shopDetails_areOnTheSheetsOwnPrint();
    void shopLogoGone_isToldAndNothingPrints();
    void printerPage_isTheVectorPageToo();
    void savedPdf_neverReplacesAFifo();

private:
    ShopDetails shopWithRedLogo();

    // Shared by the whole run and removed with the object. The tests give their PDF files
    // different names, so a file left by an earlier test is not taken for a page that was never
    // written. Nothing may create "gone.png" or the directory "missing" here: tests count on both
    // being absent.
    QTemporaryDir dir;
};

// Runs before the other slots, and must: the socket named here is never created, so pressing Print
// meets a print service that is not running and leads to the offer of a PDF. With a real spooler
// in reach, the tests that press Print would see other dialogs or use up paper.
void TestPrintSheet::initTestCase() {
    // No spooler, whatever the machine has.
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-cupsd.sock")).toLocal8Bit());
    QVERIFY(dir.isValid());
}

// A row holds the texts of one kind of field in index order, so a single string stands for a lone
// field and a list for a column. Captions are spelled out because they come from the form itself,
// while the other expected texts match what NamedSheet supplies.
void TestPrintSheet::load_copiesEachSourceText_data() {
    QTest::addColumn<FieldKind>("text");
    QTest::addColumn<QStringList>("texts"); // by row or item
    QTest::newRow("the customer caption reads Покупатель")
        << CustomerCaption << QStringList{"Покупатель"};
    QTest::newRow("the customer is the header's")
        << Customer << QStringList{Named(QStringLiteral("customer"))};
    QTest::newRow("the date caption reads Дата") << DateCaption << QStringList{"Дата"};
    QTest::newRow("the date is the header's") << Date << QStringList{Named(QStringLiteral("date"))};
    QTest::newRow("the rate caption reads Курс") << RateCaption << QStringList{"Курс"};
    QTest::newRow("the rate is the header's") << Rate << QStringList{Named(QStringLiteral("rate"))};
    QTest::newRow("the total caption reads ИТОГО") << TotalCaption << QStringList{"ИТОГО"};
    QTest::newRow("the configuration total in у.е. is the grand total's")
        << TotalUe << QStringList{Named(QStringLiteral("total у.е."))};
    QTest::newRow("the configuration total in тенге is the grand total's")
        << TotalTenge << QStringList{Named(QStringLiteral("total тенге"))};
    QTest::newRow("the category column copies each row's category")
        << Category << Named("category %1", RowCount);
    QTest::newRow("the model column copies each row's model")
        << Model << Named("model %1", RowCount);
    QTest::newRow("the у.е. column copies each row's price in у.е.")
        << PriceUe << Named("у.е. %1", RowCount);
    QTest::newRow("the тенге column copies each row's price in тенге")
        << PriceTenge << Named("тенге %1", RowCount);
    QTest::newRow("the item names are the assembled computer's, system unit first")
        << FieldKind::SummaryCaption
        << QStringList{"Системный блок", "Монитор", "Принтер", "Сканер", "ИБП"};
    QTest::newRow("the items in у.е. copy each item's amount")
        << SummaryUe << Named("item %1 у.е.", SummaryItemCount);
    QTest::newRow("the items in тенге copy each item's amount")
        << SummaryTenge << Named("item %1 тенге", SummaryItemCount);
    QTest::newRow("the assembled total caption reads ИТОГО")
        << AssembledTotalCaption << QStringList{"ИТОГО"};
    QTest::newRow("the assembled total in у.е. is the assembled computer's")
        << AssembledTotalUe << QStringList{Named(QStringLiteral("assembled у.е."))};
    QTest::newRow("the assembled total in тенге is the assembled computer's")
        << AssembledTotalTenge << QStringList{Named(QStringLiteral("assembled тенге"))};
    QTest::newRow("the у.е. total for the number of computers is the quantity total's")
        << QuantityTotalUe << QStringList{Named(QStringLiteral("quantity у.е."))};
    QTest::newRow("the тенге total for the number of computers is the quantity total's")
        << QuantityTotalTenge << QStringList{Named(QStringLiteral("quantity тенге"))};
    QTest::newRow("the number of computers shows the quantity") << Quantity << QStringList{"37"};
}

void TestPrintSheet::load_copiesEachSourceText() {
    QFETCH(FieldKind, text);
    QFETCH(QStringList, texts);
    const PrintSheet form(nullptr, NamedSheet());
    for (int index = 0; index < texts.size(); ++index) {
        QLineEdit* field = form.field(text, index);
        // A field that does not exist comes back as null, so this check has to stand before the
        // text is read, or a missing field would crash the run instead of failing by name.
        QVERIFY2(field != nullptr, qPrintable(FieldName(text, index)));
        QCOMPARE(field->text(), texts[index]);
    }
}

void TestPrintSheet::load_givesEmptyFieldsForEmptySources() {
    const PrintSheet form(nullptr, PriceSheet{});
    // Captions are skipped since they have fixed words whatever the sheet holds, and the quantity
    // since it has a lowest value of its own, checked after the loop.
    for (const auto& [text, count] : KeyboardOrder) {
        if (IsCaption(text) || text == Quantity) {
            continue;
        }
        for (int index = 0; index < count; ++index) {
            QVERIFY2(form.field(text, index)->text().isEmpty(), qPrintable(FieldName(text, index)));
        }
    }
    // There is never less than one computer.
    QCOMPARE(form.field(Quantity)->text(), QStringLiteral("1"));
}

void TestPrintSheet::fields_existOnlyForTheirRowsAndItems() {
    const PrintSheet form(nullptr, SampleSheet());
    // Tests both edges of the index range: for a column of 24 the last valid index is 23, while 24
    // and -1 must give null. A lone field has index 0, so there 1 is already out of range.
    for (const auto& [text, count] : KeyboardOrder) {
        QVERIFY2(form.field(text, count - 1) != nullptr, qPrintable(FieldName(text, count - 1)));
        QVERIFY2(form.field(text, count) == nullptr, qPrintable(FieldName(text, count)));
        QVERIFY2(form.field(text, -1) == nullptr, qPrintable(FieldName(text, -1)));
    }
    // The sum of the counts in KeyboardOrder: 9 in the header and configuration total, 4 columns
    // of 24, 3 of 5, and 6 at the end, which makes 126. An extra text box that no field kind
    // reaches would show up here.
    QCOMPARE(form.findChildren<QLineEdit*>().size(), 126);
}

// Places are in pixels at normal zoom, where 15 twips make one pixel. Rows of the price table are
// 300 twips or 20 pixels apart, so row 12 stands at 48 + 12 * 20 = 288; the assembled items are
// 360 twips or 24 pixels apart, so the fifth stands at 308 + 4 * 24 = 404.
void TestPrintSheet::layout_placesFieldsWhereTheTableSays_data() {
    QTest::addColumn<FieldKind>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("place");
    QTest::newRow("the customer caption at the top left")
        << CustomerCaption << 0 << QRect(8, 8, 141, 15);
    QTest::newRow("the customer beside it, wider") << Customer << 0 << QRect(156, 8, 237, 15);
    QTest::newRow("the rate") << Rate << 0 << QRect(352, 28, 41, 15);
    QTest::newRow("the category of the first row") << Category << 0 << QRect(8, 48, 141, 15);
    QTest::newRow("the model of row 1, 300 twips lower") << Model << 1 << QRect(156, 68, 141, 15);
    QTest::newRow("the у.е. of row 12") << PriceUe << 12 << QRect(304, 288, 41, 15);
    QTest::newRow("the тенге of the last row") << PriceTenge << 23 << QRect(352, 508, 41, 15);
    QTest::newRow("the configuration total in у.е.") << TotalUe << 0 << QRect(208, 528, 89, 15);
    QTest::newRow("the first assembled item")
        << FieldKind::SummaryCaption << 0 << QRect(404, 308, 133, 15);
    QTest::newRow("the UPS in тенге, 360 twips a row")
        << SummaryTenge << 4 << QRect(592, 404, 41, 15);
    QTest::newRow("the assembled total in у.е.")
        << AssembledTotalUe << 0 << QRect(544, 428, 41, 15);
    QTest::newRow("the number of computers, taller") << Quantity << 0 << QRect(492, 476, 49, 31);
    QTest::newRow("the тенге total times the number")
        << QuantityTotalTenge << 0 << QRect(520, 516, 113, 15);
}

void TestPrintSheet::layout_placesFieldsWhereTheTableSays() {
    QFETCH(FieldKind, text);
    QFETCH(int, index);
    QFETCH(QRect, place);
    const PrintSheet form(nullptr, SampleSheet());
    QCOMPARE(form.field(text, index)->geometry(), place);
    // The size is checked along with the place, since the centring test and the page comparisons
    // count on 643 by 551.
    QCOMPARE(form.size(), QSize(643, 551));
}

// The logo spans 424 to 624 across and 52 to 224 down. Both buttons lie within that, so hiding
// them and showing the logo for the printed page leaves no gap and covers no field.
void TestPrintSheet::layout_placesTheButtonsInsideTheLogo_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QRect>("place");
    QTest::newRow("the print button") << "print" << QRect(532, 120, 81, 72);
    QTest::newRow("the cancel button") << "cancel" << QRect(428, 120, 81, 72);
    QTest::newRow("the logo over both buttons") << "logo" << QRect(424, 52, 200, 172);
}

void TestPrintSheet::layout_placesTheButtonsInsideTheLogo() {
    QFETCH(QString, item);
    QFETCH(QRect, place);
    const PrintSheet form(nullptr, SampleSheet());
    // The casts give the branches one common type; the two buttons and the logo are otherwise
    // pointers to different classes, which the conditional operator does not join by itself.
    const QWidget* shown =
        item == QStringLiteral("print")    ? static_cast<QWidget*>(form.printButton())
        : item == QStringLiteral("cancel") ? static_cast<QWidget*>(form.cancelButton())
                                           : form.logo();
    QCOMPARE(shown->geometry(), place);
    QCOMPARE(form.size(), QSize(643, 551));
}

void TestPrintSheet::look_isPlainSaveTheNumberOfComputers() {
    const PrintSheet form(nullptr, SampleSheet());
    for (const auto& [text, count] : KeyboardOrder) {
        for (int index = 0; index < count; ++index) {
            const QLineEdit* field = form.field(text, index);
            const bool quantity = text == Quantity;
            QVERIFY2(!field->hasFrame(), qPrintable(FieldName(text, index)));
            QCOMPARE(field->alignment(),
                     quantity ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignVCenter);
            QCOMPARE(field->font().bold(), quantity);
            // The long model alone needs the smallest size.
            const qreal points = quantity ? 12 : field->text() == LongModel ? 6 : 8.25;
            QCOMPARE(field->font().pointSizeF(), points);
        }
    }
}

// The contents are chosen by width against the field they go into: a price column is 41 pixels
// wide, the customer 237. The row at 200 % repeats one at 100 % to show that zoom changes neither
// the choice of size nor what is cut.
void TestPrintSheet::fields_fitTheirTextsAsTheMainWindowsNumbersDo_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<FieldKind>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("content");
    QTest::addColumn<Fit>("fit");
    QTest::newRow("a price that fits keeps its size") << 100 << PriceUe << 0 << " 35" << Fit::Whole;
    QTest::newRow("26345.85 in у.е. shows whole in a smaller size")
        << 100 << PriceUe << 1 << " 26345.85" << Fit::Smaller;
    QTest::newRow("the same at 200 %") << 200 << PriceUe << 1 << " 26345.85" << Fit::Smaller;
    QTest::newRow("the assembled computer's 1344.25 shows whole in a smaller size")
        << 100 << AssembledTotalUe << 0 << " 1344.25" << Fit::Smaller;
    QTest::newRow("a model a little too wide shows whole in a smaller size")
        << 100 << Model << 4 << "Корпус Zalman N5 MF черный" << Fit::Smaller;
    QTest::newRow("a model too wide at 6 point shows its start and …")
        << 100 << Model << 1 << LongModel << Fit::Cut;
    QTest::newRow("a price of 24 characters shows its start and …")
        << 100 << PriceTenge << 2 << " 88888888888888888888888" << Fit::Cut;
    QTest::newRow("a long customer shows its start and …")
        << 100 << Customer << 0
        << "Товарищество с ограниченной ответственностью «Шыгыс Жарык Комплект Сервис»" << Fit::Cut;
    QTest::newRow("the number of computers keeps its 12 point")
        << 100 << Quantity << 0 << "99" << Fit::Whole;
}

// The main window's rule: the whole text at the largest size it fits at, down
// to 6 point, and else its start and "…", with the whole text in the tool
// tip; the field's own text stays whole.
void TestPrintSheet::fields_fitTheirTextsAsTheMainWindowsNumbersDo() {
    QFETCH(int, zoom);
    QFETCH(FieldKind, text);
    QFETCH(int, index);
    QFETCH(QString, content);
    QFETCH(Fit, fit);
    PrintSheet form(nullptr, SampleSheet(), zoom);
    // field() hands out the plain QLineEdit; the text as shown and its width are known to
    // NumberField, so the cast also checks that the sheet is built from that class.
    auto* field = dynamic_cast<NumberField*>(form.field(text, index));
    QVERIFY(field);
    field->setText(content);
    QCOMPARE(field->text(), content);
    const QString shown = field->shownText();
    // Sizes are compared as they would be at normal zoom, so the same limits serve both zooms: a
    // font of 15 point at 200 % counts as 7.5.
    const qreal points = field->font().pointSizeF() * 100 / zoom;
    QVERIFY2(QFontMetricsF(field->font()).horizontalAdvance(shown) <= field->textWidth(),
             qPrintable(shown));
    QVERIFY2(points >= 6, qPrintable(QString::number(points)));
    const qreal normal = text == Quantity ? 12 : 8.25;
    switch (fit) {
    case Fit::Whole:
        QCOMPARE(shown, content);
        QCOMPARE(points, normal);
        break;
    case Fit::Smaller: {
        QCOMPARE(shown, content);
        QVERIFY2(points < normal, qPrintable(QString::number(points)));
        QFont larger = field->font();
        // Being smaller is not enough; the size must also be the largest that fits. A step of 0.75
        // point, one pixel at 96 dots an inch, is added before the zoom is applied again: 7.5
        // point at 200 % is tried at 8.25 * 2 = 16.5, and there the text has to be too wide.
        larger.setPointSizeF((points + 0.75) * zoom / 100);
        QVERIFY2(QFontMetricsF(larger).horizontalAdvance(content) > field->textWidth(),
                 "no smaller than needed");
        break;
    }
    case Fit::Cut:
        // More than 3 characters means that at least 3 of the text stand before the "…". Dropping
        // that last character must leave an exact beginning of the content, so a cut in the middle
        // or at the front fails.
        QVERIFY2(shown.endsWith(u'…') && shown.size() > 3, qPrintable(shown));
        QVERIFY2(content.startsWith(shown.chopped(1)), qPrintable(shown));
        QCOMPARE(points, 6);
        break;
    }
    // The tool tip is there just for a cut text; one left over from an earlier, longer text would
    // fail here, as a null string and an empty one compare equal.
    QCOMPARE(field->toolTip(), fit == Fit::Cut ? content : QString());
}

// While edited a field shows its text under the caret; left, the rule again.
void TestPrintSheet::editedText_fitsItsFieldOnceLeft() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* customer = dynamic_cast<NumberField*>(form.field(Customer));
    QVERIFY(customer);
    QVERIFY(!customer->isReadOnly());
    // The refit happens when focus leaves the field, and focus events reach it only in an active
    // window, which is why the test waits for that first. The caret is put at the end so the
    // typing adds to the customer and does not replace it.
    customer->setFocus();
    customer->end(false);
    // Latin letters: QTest types no others.
    const QString added = QStringLiteral(", Ust-Kamenogorsk branch, purchasing department");
    QTest::keyClicks(customer, added);
    const QString whole = SampleSheet().header.customer + added;
    QCOMPARE(customer->text(), whole);
    // Checked while the caret is still in the field: the size already shrinks during typing,
    // whereas the cut with "…" is looked for after Tab has moved the focus on.
    QVERIFY2(customer->font().pointSizeF() < 8.25, "a smaller size as the text grows");
    QTest::keyClick(customer, Qt::Key_Tab);
    QVERIFY(!customer->hasFocus());
    QVERIFY2(customer->shownText().endsWith(u'…'), qPrintable(customer->shownText()));
    QCOMPARE(customer->toolTip(), whole);
}

// The edits are the page's texts, each field's typing one step: Ctrl+Z in any
// field undoes the last, in whichever field it was, and the page follows.
void TestPrintSheet::undoKeys_stepThroughThePagesTexts() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QLineEdit* customer = form.field(Customer);
    QLineEdit* caption = form.field(TotalCaption);
    const QString customerBefore = customer->text();
    customer->setFocus();
    customer->end(false);
    QTest::keyClicks(customer, QStringLiteral(" LLP"));
    caption->setFocus();
    caption->selectAll();
    QTest::keyClicks(caption, QStringLiteral("TOTAL"));
    QCOMPARE(form.page().texts.text(TotalCaption), QStringLiteral("TOTAL"));
    // Nine keystrokes, " LLP" and "TOTAL", make two steps, because typing in one field is merged
    // until another field is edited. Replacing the selected caption belongs to the same step as
    // the letters that follow.
    QCOMPARE(form.texts().undoStack().count(), 2);

    // Focus is in the caption, yet the key goes to the customer and takes back the caption's edit:
    // the stack belongs to the page and not to a field. The second Ctrl+Z then reaches " LLP", and
    // Ctrl+Shift+Z sent to the caption brings it back in the customer.
    QTest::keyClick(customer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(caption->text(), Caption::Total);
    QCOMPARE(customer->text(), customerBefore + QStringLiteral(" LLP"));
    QTest::keyClick(customer, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(customer->text(), customerBefore);
    QCOMPARE(form.page().texts.text(Customer), customerBefore);
    QTest::keyClick(caption, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(customer->text(), customerBefore + QStringLiteral(" LLP"));
    QCOMPARE(form.page().texts.text(Customer), customer->text());
}

void TestPrintSheet::editsStayOnTheSheetAndTheNextOpeningStartsAfresh() {
    PriceSheet sheet = SampleSheet();
    const PriceSheet before = sheet;
    {
        // The first form lives in a block of its own and is gone before the second is made, so
        // nothing can pass from one to the other but the price sheet itself.
        PrintSheet form(nullptr, sheet);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineEdit* price = form.field(PriceUe, 0);
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("99"));
        QCOMPARE(price->text(), QStringLiteral("99"));
        QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
    QVERIFY(sheet == before);
    // The source is changed between the two openings, so the new form has to show 40. Showing 99
    // would mean that the old edit survived, and showing the former price that the sheet was not
    // read again.
    sheet.row(SheetRow::Case).price.ue = QStringLiteral("40");
    const PrintSheet again(nullptr, sheet);
    QCOMPARE(again.field(PriceUe, 0)->text(), QStringLiteral("40"));
}

// The sheet's corner is the main window's corner plus half the difference in size. For a main
// window of 559 by 531 at (300, 200) that is 300 + (559 - 643) / 2 = 258 and 200 + (531 - 551) / 2
// = 190. Negative results are expected as they are, not moved back onto the screen.
void TestPrintSheet::position_isCentredOverTheMainWindowUnclamped_data() {
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QPoint>("sheet");
    QTest::newRow("a narrower main window has the sheet beyond both its sides")
        << QRect(300, 200, 559, 531) << QPoint(258, 190);
    QTest::newRow("a main window at the screen's corner takes the sheet off screen")
        << QRect(0, 0, 559, 531) << QPoint(-42, -10);
    QTest::newRow("a main window partly off screen takes the sheet further off")
        << QRect(-200, -20, 559, 531) << QPoint(-242, -30);
    QTest::newRow("a larger main window holds the sheet inside it")
        << QRect(100, 100, 843, 751) << QPoint(200, 200);
}

void TestPrintSheet::position_isCentredOverTheMainWindowUnclamped() {
    QFETCH(QRect, mainWindow);
    QFETCH(QPoint, sheet);
    // Neither window is shown, so no window manager can move them, and the position read below is
    // the one the form's constructor chose.
    QWidget main;
    main.setGeometry(mainWindow);
    const PrintSheet form(&main, SampleSheet());
    QCOMPARE(form.pos(), sheet);
}

void TestPrintSheet::keyboardOrder_runsFromTheButtonsThroughTheFields() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Two buttons, 126 fields and the first button again make 129 stops, reached with 128 presses
    // of Tab. The start is taken from the actual focus, so the test also needs the sheet to open
    // with the focus on Print.
    QList<QWidget*> expected{form.printButton(), form.cancelButton()};
    for (const auto& [text, count] : KeyboardOrder) {
        for (int index = 0; index < count; ++index) {
            expected << form.field(text, index);
        }
    }
    expected << form.printButton(); // and round again
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int step = 1; step < expected.size(); ++step) {
        // Tab is sent to whichever widget has the focus at that moment, as a keyboard does;
        // sending it to a fixed widget would not follow the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

void TestPrintSheet::opening_focusesPrintSoSpacePrintsAtOnce() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.printButton());
    // The answers must be ready before the key goes down, because the dialogs open while the press
    // is being handled and would otherwise wait for an operator. The single message counted
    // afterwards shows that printing was started, and started once.
    const ModalAnswers operatorAnswers(QStringLiteral("Не сохранять"));
    QTest::keyClick(form.printButton(), Qt::Key_Space);
    QCOMPARE(operatorAnswers.messages().size(), 1);
}

// The number of messages tells how far the attempt went. Declining the offer and leaving the file
// dialog without a name both end after the first; with a name whose directory does not exist, a
// second message reports the failure.
void TestPrintSheet::noPrinter_keepsTheSheetOpenWithItsEdits_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("messages");
    QTest::newRow("declining the PDF") << "Не сохранять" << QString() << 1;
    QTest::newRow("cancelling the file dialog") << "Сохранить" << QString() << 1;
    QTest::newRow("a PDF file that cannot be created")
        << "Сохранить" << QStringLiteral("missing/sheet.pdf") << 2;
}

void TestPrintSheet::noPrinter_keepsTheSheetOpenWithItsEdits() {
    QFETCH(QString, button);
    QFETCH(QString, pdfName);
    QFETCH(int, messages);
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.field(Customer)->setText(QStringLiteral("ИП Сейткали"));
    // A null name stands for a cancelled file dialog and has to be passed on as null:
    // dir.filePath() would turn it into the path of the directory itself.
    const ModalAnswers operatorAnswers(button, pdfName.isNull() ? pdfName : dir.filePath(pdfName));
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    QCOMPARE(operatorAnswers.messages().size(), messages);
    QVERIFY(operatorAnswers.messages().constFirst().contains(
        QStringLiteral("служба печати не запущена")));
    QVERIFY(operatorAnswers.messages().constFirst().contains(QStringLiteral("PDF")));
    // A failed attempt must cost the operator nothing: the sheet is still open, the typed customer
    // is kept, and the screen look is in place, with both buttons and without the logo that
    // belongs to the printed page.
    QVERIFY(form.isVisible());
    QCOMPARE(form.field(Customer)->text(), QStringLiteral("ИП Сейткали"));
    QVERIFY(form.printButton()->isVisible());
    QVERIFY(form.cancelButton()->isVisible());
    QVERIFY(!form.logo()->isVisible());
}

void TestPrintSheet::pdfPage_showsTheSheetWithTheLogoAtItsSize() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    constexpr int Dpi = 100;
    // At the page's resolution, as a 6-point text loses its likeness when
    // scaled from the screen's.
    const PageImage screen{SheetPicture(form, Dpi), Dpi, {}};
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const ModalAnswers operatorAnswers(QStringLiteral("Сохранить"), pdf);
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    QVERIFY2(!form.isVisible(), "a saved page closes the sheet, as printing does");
    QCOMPARE(PdfPages(pdf), QStringLiteral("1"));

    PageImage page{RenderPdfPage(pdf, Dpi), Dpi, {}};
    QVERIFY(!page.image.isNull());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    page.sheetOrigin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * Dpi;

    // The frame, 2 pixels inside the sheet's edge, at its physical size.
    const QRect ink = InkBounds(page.image);
    const QRect frame = page.place({45, 45, 9570 - 45, 8190 - 45});
    // Rounding to whole pixels can shift an edge by one, so positions may differ by 1 and sizes,
    // which depend on two edges, by 2. At 100 dpi a page scaled to fit the paper would miss by far
    // more.
    QVERIFY2(std::abs(ink.left() - frame.left()) <= 1 && std::abs(ink.top() - frame.top()) <= 1,
             "the sheet stands at the top left of the printable area");
    QVERIFY2(std::abs(ink.width() - frame.width()) <= 2 &&
                 std::abs(ink.height() - frame.height()) <= 2,
             "the sheet keeps its own size, about 17.0 by 14.6 cm");

    // Where the buttons stood on screen the page shows the logo.
    const QImage logo(QStringLiteral(":/logo/velaro.png"));
    QVERIFY(!logo.isNull());
    const QImage logoOnPage = page.image.copy(page.place(LogoRect));
    QVERIFY(InkShare(logoOnPage) > 0.1);
    QVERIFY2(Difference(logoOnPage, logo) < 8, "the page shows the logo");
    for (const TwipsRect button : {PrintButtonRect, CancelButtonRect}) {
        const QRect onScreen = ToPixels(button);
        // Moves the button's place into the logo's own coordinates: the print button at (532, 120)
        // less the logo's corner at (424, 52) gives (108, 68). This takes a pixel of the logo file
        // for a pixel of the sheet at normal zoom. A printed button would differ clearly from that
        // piece of the logo.
        const QImage underButton = logo.copy(onScreen.translated(-ToPixels(LogoRect).topLeft()));
        QVERIFY2(Difference(page.image.copy(page.place(button)), underButton) < 8,
                 "the page shows no buttons");
    }

    // Each field prints as the sheet shows it, cut at the same edge; the rules
    // above and below are left out of the comparison.
    const std::vector<std::pair<FieldKind, int>> samples = {{CustomerCaption, 0},
                                                            {Customer, 0},
                                                            {Date, 0},
                                                            {Model, 1},
                                                            {Model, 2},
                                                            {PriceTenge, 0},
                                                            {FieldKind::SummaryCaption, 0},
                                                            {SummaryUe, 0},
                                                            {QuantityTotalTenge, 0},
                                                            {Quantity, 0}};
    for (const auto& [text, index] : samples) {
        TwipsRect inside = FieldRect(text, index);
        // Takes one pixel off the top and one off the bottom, so a field 15 pixels high is
        // compared over its middle 13.
        inside.top += TwipsPerPixel;
        inside.height -= 2 * TwipsPerPixel;
        const QImage printed = page.image.copy(page.place(inside));
        const QImage shown = screen.image.copy(screen.place(inside));
        // Ink is asked for first, so that a field left blank on the page is reported as such and
        // two nearly empty pictures are not judged by their likeness.
        QVERIFY2(InkShare(printed) > 0.02, qPrintable(FieldName(text, index)));
        QVERIFY2(Likeness(printed, shown) > 0.7, qPrintable(FieldName(text, index)));
    }
}

void TestPrintSheet::showPrintSheet_holdsTheMainWindowUntilClosed() {
    QWidget main;
    main.setGeometry(300, 200, 559, 531);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    struct Seen {
        bool open = false, modal = false, frameless = false, tool = false;
        QPoint position;
    } seen;
    // ShowPrintSheet does not return while the sheet is open, so the look at it is queued
    // beforehand and runs in the sheet's own event loop. It also has to click Cancel, or the call
    // would never come back. If no sheet is the active modal window, the flags in seen stay false.
    QTimer::singleShot(0, [&seen] {
        if (auto* form = qobject_cast<PrintSheet*>(QApplication::activeModalWidget())) {
            seen = {true, form->isModal(), form->windowFlags().testFlag(Qt::FramelessWindowHint),
                    form->windowType() == Qt::Tool, form->pos()};
            form->cancelButton()->click();
        }
    });
    ShowPrintSheet(&main, SampleSheet());
    QVERIFY2(seen.open, "the sheet opens as the modal window");
    QVERIFY(seen.modal);
    QVERIFY2(seen.frameless && seen.tool, "no border, no task bar entry");
    // Centred over the frame, with the title bar and borders that a window manager may add, and
    // not just over the window's contents.
    QCOMPARE(seen.position, CentredOver(main.frameGeometry(), QSize(643, 551)));
    // The sheet is a child of the main window, so merely hiding it would leave one more form there
    // after each opening.
    QVERIFY2(main.findChildren<PrintSheet*>().isEmpty(), "the closed sheet is discarded");
}

// As a focused button presses on Return in Qt's dialogs and on Windows.
void TestPrintSheet::opening_returnOnPrintPrintsToo() {
    PrintSheet form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.printButton());
    const ModalAnswers operatorAnswers(QStringLiteral("Не сохранять"));
    QTest::keyClick(form.printButton(), Qt::Key_Return);
    QCOMPARE(operatorAnswers.messages().size(), 1);
}

void TestPrintSheet::zoom_scalesTheSheetOnScreen_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("75 %") << 75;
    QTest::newRow("200 %") << 200;
}

void TestPrintSheet::zoom_scalesTheSheetOnScreen() {
    QFETCH(int, zoom);
    const PrintSheet form(nullptr, SampleSheet(), zoom);
    // The expected places come from the same table the form uses, converted for the zoom; the
    // table's own numbers are tested at normal zoom. Fonts and icons follow by the same
    // percentage: at 75 % the texts are 6.1875 point and the icon is 24 pixels, at 200 % they are
    // 16.5 point and 64 pixels.
    QCOMPARE(form.size(), ToPixels(SheetWidth, SheetHeight, zoom));
    QCOMPARE(form.field(Model, 3)->geometry(), ToPixels(FieldRect(Model, 3), zoom));
    QCOMPARE(form.field(Quantity)->geometry(), ToPixels(FieldRect(Quantity), zoom));
    QCOMPARE(form.field(Model, 3)->font().pointSizeF(), 8.25 * zoom / 100);
    QCOMPARE(form.field(Quantity)->font().pointSizeF(), 12.0 * zoom / 100);
    QCOMPARE(form.printButton()->geometry(), ToPixels(PrintButtonRect, zoom));
    QCOMPARE(form.cancelButton()->iconSize(), QSize(32, 32) * zoom / 100);
    QCOMPARE(form.logo()->geometry(), ToPixels(LogoRect, zoom));
}

// A sheet shown at 200 % prints the page the normal sheet prints, its edits
// included.
void TestPrintSheet::zoom_printsThePageAtItsOwnSize() {
    QMap<int, QImage> pages;
    // The form goes out of scope with each turn, so the two pages share nothing but their input.
    // They are compared with one another, which leaves the question whether the page is right in
    // itself to the other page tests.
    for (const int zoom : {100, 200}) {
        PrintSheet form(nullptr, SampleSheet(), zoom);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.field(Customer)->setText(QStringLiteral("ИП Сейткали"));
        const QString pdf = dir.filePath(QStringLiteral("sheet at %1.pdf").arg(zoom));
        const ModalAnswers operatorAnswers(QStringLiteral("Сохранить"), pdf);
        QTest::mouseClick(form.printButton(), Qt::LeftButton);
        QVERIFY2(!form.isVisible(), "a saved page closes the sheet");
        pages[zoom] = RenderPdfPage(pdf, 100);
        QVERIFY(!pages[zoom].isNull());
    }
    QCOMPARE(pages[200].size(), pages[100].size());
    // Equal bounds of the ink rule out a page that grew or moved with the zoom; the small mean
    // difference after that covers what lies inside them.
    QCOMPARE(InkBounds(pages[200]), InkBounds(pages[100]));
    QVERIFY2(Difference(pages[200], pages[100]) < 0.5, "the same page, logo and edit included");
}

// Each field tells a screen reader what it holds.
void TestPrintSheet::fields_haveNamesOfTheirOwn() {
    const PrintSheet form(nullptr, SampleSheet());
    QSet<QString> names;
    for (const auto& [text, count] : KeyboardOrder) {
        for (int index = 0; index < count; ++index) {
            const QString name = form.field(text, index)->accessibleName();
            // A set collects the names, so two fields anywhere on the sheet with the same name
            // fail, even in different columns. A name therefore has to tell the row as well as the
            // kind, as "Процессор, цена в у.е." does.
            QVERIFY2(!name.isEmpty() && !names.contains(name), qPrintable(FieldName(text, index)));
            names.insert(name);
        }
    }
    QCOMPARE(form.field(PriceUe, 2)->accessibleName(), QStringLiteral("Процессор, цена в у.е."));
    QCOMPARE(form.field(TotalTenge)->accessibleName(), QStringLiteral("Итого в тенге"));
}

void TestPrintSheet::vectorPdf_holdsTheTextsAsTheSheetShowsThem_data() {
    QTest::addColumn<FieldKind>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("customer") << Customer << 0;
    QTest::newRow("a model") << Model << 2;
    QTest::newRow("a price") << PriceTenge << 2;
    QTest::newRow("the caption ИТОГО") << TotalCaption << 0;
    QTest::newRow("grand total у.е.") << TotalUe << 0;
    QTest::newRow("grand total тенге") << TotalTenge << 0;
    QTest::newRow("assembled total") << AssembledTotalTenge << 0;
    QTest::newRow("total for the computers") << QuantityTotalTenge << 0;
    QTest::newRow("number of computers") << Quantity << 0;
}

void TestPrintSheet::vectorPdf_holdsTheTextsAsTheSheetShowsThem() {
    QFETCH(FieldKind, text);
    QFETCH(int, index);
    const QString pdf = dir.filePath(QStringLiteral("texts.pdf"));
    QVERIFY(WriteQuotePdf(pdf, SampleSheet()));
    const PrintSheet form(nullptr, SampleSheet());
    const QString shown = form.field(text, index)->text();
    QVERIFY(!shown.isEmpty());
    // "-" makes pdftotext write to standard output. The text must be found in one piece, so the
    // rows of this test have to name fields that are not cut: a text ending in "…" on the page
    // would not be found whole.
    const QString found = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(found.contains(shown), qPrintable(shown + QStringLiteral(" not in:\n") + found));
}

void TestPrintSheet::vectorPdf_embedsItsFontsAndStaysSmall() {
    const QString pdf = dir.filePath(QStringLiteral("fonts.pdf"));
    QVERIFY(WriteQuotePdf(pdf, SampleSheet()));
    QCOMPARE(PdfPages(pdf), QStringLiteral("1"));
    // Two header lines, then one line a font: name, type, encoding, emb, sub, uni.
    const QStringList lines =
        Poppler(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 2, "the page's texts are text, in fonts of their own");
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Columns are counted from the end because a font's name or type may contain blanks. The
        // last five are emb, sub, uni and the two numbers of the object: in "F CID TrueType
        // Identity-H yes yes yes 12 0" there are 9 columns, and number 9 - 5 = 4 is the first
        // "yes".
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QStringLiteral("yes"),
                 qPrintable(QStringLiteral("not embedded: ") + line));
    }
    QVERIFY2(QFileInfo(pdf).size() < 100 * 1024, "under 100 KB, the logo included");
}

// The vector page against the picture that was printed before, both at 150 dpi:
// the same frames, texts and logo in the same places. Text and rules are
// antialiased differently by Qt's raster engine and by poppler, so their edges
// differ by a part of a pixel: allowed a mean of 3 of 255 per channel (1.5 measured) (a
// missing field text costs more than that over its field) and a correlation of
// the ink above 0.95 (0.99 measured).
void TestPrintSheet::vectorPdf_looksLikeTheBitmapPage() {
    constexpr int Dpi = 150;
    PrintSheet form(nullptr, SampleSheet());
    // The form counts as shown, so its children are laid out and visible for rendering, but no
    // window appears and there is nothing to wait for.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    const QImage bitmap = BitmapPage(form, Dpi);
    const QString pdf = dir.filePath(QStringLiteral("look.pdf"));
    QVERIFY(WriteQuotePdf(pdf, SampleSheet()));
    const QImage vector = SheetOnPage(pdf, Dpi, bitmap.size());
    QVERIFY(!vector.isNull());
    const double difference = Difference(vector, bitmap);
    const double likeness = Likeness(vector, bitmap);
    qInfo("page against the bitmap page: difference %.2f, likeness %.3f", difference, likeness);
    QVERIFY(difference < 3);
    QVERIFY(likeness > 0.95);
    const QRect customer = ToPixels(FieldRect(Customer, 0));
    // Multiplies before dividing, and Qt rounds the quotient: the customer's corner at (156, 8)
    // becomes (244, 13) at 150 dpi. The customer is compared on its own as well, since one wrong
    // text hardly moves the mean over the whole page.
    const QRect onPage(customer.topLeft() * Dpi / 96, customer.size() * Dpi / 96);
    QVERIFY2(Likeness(vector.copy(onPage), bitmap.copy(onPage)) > 0.8, "the customer as shown");
}

void TestPrintSheet::vectorPdf_staysLightUnderADarkTheme() {
    constexpr int Dpi = 100;
    const QString light = dir.filePath(QStringLiteral("light.pdf"));
    QVERIFY(WriteQuotePdf(light, SampleSheet()));
    const QPalette kept = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    const QString dark = dir.filePath(QStringLiteral("dark.pdf"));
    const FileResult written = WriteQuotePdf(dark, SampleSheet());
    // The palette belongs to the application, so it is put back before anything is checked: a
    // failing QVERIFY leaves the test at once, and the tests after it would run in dark colours.
    QApplication::setPalette(kept);
    QVERIFY(written);
    const QSize size = ToPixels(SheetWidth, SheetHeight) * Dpi / 96;
    const QImage onDark = SheetOnPage(dark, Dpi, size);
    // Two separate checks: a dark ground would raise the share of ink far above what texts and
    // frames need, while light letters on a white ground keep it low and show up only against the
    // light page.
    QVERIFY2(InkShare(onDark) < 0.3, "the page's ground stays white");
    QVERIFY2(Difference(onDark, SheetOnPage(light, Dpi, size)) < 0.5,
             "the texts and frames stay dark, as under a light theme");
}

// Writes the logo into the shared directory and returns details that refer to it by path, so the
// file has to stay there until the page is drawn. If it cannot be saved, the details come back
// empty, and callers check the logo's path before they go on.
ShopDetails TestPrintSheet::shopWithRedLogo() {
    QImage red(120, 80, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    const QString logo = dir.filePath(QStringLiteral("shop.png"));
    if (!red.save(logo))
        return {};
    return {QStringLiteral("Компьютерный салон «Тулпар»"),
            QStringLiteral("Алматы, пр. Абая, 10"),
            QStringLiteral("+7 727 250 00 00"),
            QStringLiteral("971240001315"),
            QStringLiteral("Гарантия 12 месяцев"),
            logo};
}

// The shop's details below the sheet and its red logo in the built-in one's place.
void CheckShopOnPage(const QString& pdf, const ShopDetails& shop) {
    // A failed check leaves this function but not the test that called it, so the tests call it as
    // their last step.
    const QString found = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& detail : {shop.name, shop.address, shop.phone, shop.bin, shop.note})
        QVERIFY2(found.contains(detail), qPrintable(detail + QStringLiteral(" not in:\n") + found));
    // The sheet's own text is looked for too, so details that replaced the sheet instead of
    // joining it would not pass.
    QVERIFY(found.contains(SampleSheet().header.customer));

    constexpr int Dpi = 100;
    const QImage page = SheetOnPage(pdf, Dpi, ToPixels(SheetWidth, SheetHeight) * 2 * Dpi / 96);
    const QRect place = ToPixels(LogoRect);
    const QImage logoOnPage = page.copy(QRect(place.topLeft() * Dpi / 96, place.size() * Dpi / 96));
    QImage redOnly(logoOnPage.size(), QImage::Format_RGB32);
    redOnly.fill(QColor(220, 0, 0));
    QVERIFY2(InkShare(logoOnPage) > 0.3, "the shop's logo fills its place");
    // A relative test and not a fixed limit: the picture is 120 by 80 and its place 200 by 172, so
    // white may remain beside it. It has to be nearer to plain red than to the built-in logo.
    QVERIFY2(Difference(logoOnPage, redOnly) <
                 Difference(logoOnPage, QImage(QStringLiteral(":/logo/velaro.png"))),
             "the shop's logo in place of the built-in one");
    const int sheetBottom = ToPixels(SheetWidth, SheetHeight).height() * Dpi / 96;
    const QImage below = page.copy(0, sheetBottom + 2, page.width(), page.height() / 2 - 2);
    QVERIFY2(InkShare(below) > 0.002, "the details stand below the sheet");
}

void TestPrintSheet::vectorPdf_showsTheShopsDetailsAndLogo() {
    const ShopDetails shop = shopWithRedLogo();
    QVERIFY(!shop.logo.isEmpty());
    const QString pdf = dir.filePath(QStringLiteral("shop.pdf"));
    QVERIFY(WriteQuotePdf(pdf, SampleSheet(), shop));
    CheckShopOnPage(pdf, shop);
}

// The print sheet's own print, here offered as a PDF for want of a printer,
// at the zoom of the window too.
void TestPrintSheet::shopDetails_areOnTheSheetsOwnPrint_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("normal zoom") << NormalZoom;
    QTest::newRow("150 %") << 150;
}

void TestPrintSheet::shopDetails_areOnTheSheetsOwnPrint() {
    QFETCH(int, zoom);
    const ShopDetails shop = shopWithRedLogo();
    QVERIFY(!shop.logo.isEmpty());
    PrintSheet form(nullptr, SampleSheet(), zoom, shop);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString pdf = dir.filePath(QStringLiteral("own-print-%1.pdf").arg(zoom));
    const ModalAnswers operatorAnswers(QStringLiteral("Сохранить"), pdf);
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    // One message is the offer of a PDF; a second would report that the page could not be written.
    QCOMPARE(operatorAnswers.messages().size(), 1);
    QVERIFY(!form.isVisible());
    CheckShopOnPage(pdf, shop);
}

// A logo gone since it was chosen: told, the sheet stays open, no PDF offered.
void TestPrintSheet::shopLogoGone_isToldAndNothingPrints() {
    ShopDetails shop;
    shop.name = QStringLiteral("Тулпар");
    shop.logo = dir.filePath(QStringLiteral("gone.png"));
    PrintSheet form(nullptr, SampleSheet(), NormalZoom, shop);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const ModalAnswers operatorAnswers(QStringLiteral("OK"));
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    // One message in all means that the lost logo is noticed before a PDF is offered. The text has
    // to contain the path, so the operator knows which file to bring back or choose anew.
    QCOMPARE(operatorAnswers.messages().size(), 1);
    const QString told = operatorAnswers.messages().constFirst();
    QVERIFY2(told.startsWith(QStringLiteral("Лист не напечатан: ")) && told.contains(shop.logo),
             qPrintable(told));
    QVERIFY(form.isVisible());
    QVERIFY(form.printButton()->isVisible());
}

void TestPrintSheet::vectorPdf_refusesALogoThatIsGone() {
    ShopDetails shop;
    shop.name = QStringLiteral("Тулпар");
    shop.logo = dir.filePath(QStringLiteral("gone.png"));
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    const FileResult result = PaintQuotePdf(SampleSheet(), shop, device);
    QVERIFY(!result);
    QVERIFY2(result.reason.contains(QStringLiteral("gone.png")), qPrintable(result.reason));
    // An empty buffer shows that the logo is tested before the PDF is begun; otherwise a refused
    // page could leave the start of a file behind.
    QVERIFY2(device.data().isEmpty(), "nothing drawn");
}

// Qt renders a widget onto a printer as one picture unless the page sees to it.
void TestPrintSheet::printerPage_isTheVectorPageToo() {
    constexpr int Dpi = 150;
    PrintSheet form(nullptr, SampleSheet());
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    const QImage bitmap = BitmapPage(form, Dpi);
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Resolution and page layout are settled before painting starts. The layout is the one
    // SheetOnPage uses to find the sheet, so another one here would shift the picture in the
    // comparison below.
    printer.setResolution(300);
    printer.setPageLayout(DefaultPageLayout());
    QCOMPARE(PrintPage(form.page(), printer), PrintResult::Printed);
    const QString found = Poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(found.contains(SampleSheet().header.customer), qPrintable(found));
    const QString images = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // The list has two header lines and one line an image, so 3 line ends mean a single image. A
    // page drawn as one big picture would have a single image as well; it is the customer found as
    // text above that rules this out.
    QVERIFY2(images.count(QLatin1Char('\n')) == 3,
             qPrintable(QStringLiteral("the logo alone: ") + images));
    const QImage vector = SheetOnPage(pdf, Dpi, bitmap.size());
    QVERIFY(Difference(vector, bitmap) < 3);
    QVERIFY(Likeness(vector, bitmap) > 0.95);
}

// Renamed over, a FIFO another program reads from would become a plain file.
void TestPrintSheet::savedPdf_neverReplacesAFifo() {
    const QString fifo = dir.filePath(QStringLiteral("reader.pdf"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PrintSheet form(nullptr, SampleSheet());
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    // Nothing reads from the FIFO, and an ordinary open for writing waits for a reader, so the
    // save has to turn the path down without such an open, or the test would hang here.
    QCOMPARE(SavePagePdf(form.page(), fifo, DefaultPageLayout()), PrintResult::PrinterFailed);
    QT_STATBUF info;
    QCOMPARE(QT_STAT(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY2(S_ISFIFO(info.st_mode), "the FIFO is still there");
}

// Creates the QApplication that widgets need before the test object is made. The include after it
// brings in the code moc generates, which a Q_OBJECT class defined in a source file needs in order
// to link.
QTEST_MAIN(TestPrintSheet)
#include "test_print_sheet.moc"
