/*
 * Writes quotes as xlsx books and reads them back to check cells, number formats, column widths,
 * pictures and what a failed write leaves behind. Most tests go through the written helper, which
 * exports a sheet and returns the contents as ReadXlsx sees them; the point test reads the raw XML
 * instead, because there the very characters matter. The failure test sets up one obstacle per
 * row, then asks for a reason in Russian, the old bytes and no stray file. All tests share one
 * temporary folder, so they keep to different file names.
 */
#include "comma_locale.h"
#include "file_fixtures.h"
#include "logo_files.h"
#include "quote_sheets.h"
#include "quote_xlsx.h"
#include "xlsx_contents.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(XlsxCell)

namespace {

// The expected cell of a text: not a number, and in the format General, which a text keeps even
// where prices have formats of their own.
XlsxCell Text(const QString& text, bool bold = false) {
    return {text, false, u"General"_s, bold};
}

// The value is given as it is stored, without grouping: 18075 with the format #,##0, which a
// spreadsheet shows grouped.
XlsxCell Number(const QString& value, const QString& format, bool bold = false) {
    return {value, true, format, bold};
}

// Asks for hidden files too, so that a leftover whose name starts with a dot is found.
QStringList LeftOvers(const QString& folder) {
    return QDir(folder).entryList({u"*.new"_s}, QDir::Files | QDir::Hidden);
}

// Every detail is filled in, and the last text before the logo has two lines, which must come out
// as two rows. The logo may be empty.
ShopDetails Shop(const QString& logo) {
    return {u"Компьютерный центр «Веларо»"_s,
            u"Алматы, пр. Абая, 10"_s,
            u"+7 727 250 00 00"_s,
            u"971240001315"_s,
            u"Гарантия 12 месяцев.\nЦены действуют 3 дня."_s,
            logo};
}

} // namespace

class TestQuoteXlsx : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path(const QString& name) const { return folder_.filePath(name); }

    // Writes to the same path each time, over the book of the call before. A failed write comes
    // back as the book's error, so a caller that checks the error sees the writer's reason as
    // well.
    XlsxContents written(const PriceSheet& sheet, const ShopDetails& shop = {}) {
        const QString file = path(u"расчёт.xlsx"_s);
        const FileResult result = WriteQuoteXlsx(file, sheet, shop);
        if (!result)
            return {u"not written: "_s + result.reason, {}, {}, {}, {}, {}};
        return ReadXlsx(file);
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void runsUnderTheExpectedLocale() { VerifyExpectedDecimal(); }

    // A spreadsheet reads "52,17" as 52: the numbers and the column widths are
    // written with a point under any locale, which stays as it was.
    void numbersAreWrittenWithAPoint() {
        // 52.17 times the rate of 505 is 26345.85, so both prices have a fraction and would show a
        // comma if the locale reached them.
        PriceSheet sheet = StartSheet();
        sheet.header.rate = u"505"_s;
        sheet = Typed(sheet, 1, u"ASUS PRIME B660M-A"_s, Currency::Ue, u"52.17"_s);
        // Taken before the write and again after it: an export that switched the locale and did
        // not put it back would change it.
        const QByteArray printedHalf = PrintedHalf();
        const QString file = path(u"точки.xlsx"_s);
        const FileResult result = WriteQuoteXlsx(file, sheet);
        QVERIFY2(result, qPrintable(result.reason));
        QCOMPARE(PrintedHalf(), printedHalf);

        const QString cells = QString::fromUtf8(ReadXlsxPart(file, u"xl/worksheets/sheet1.xml"_s));
        QVERIFY2(cells.contains(u"<v>52.17</v>"_s), qPrintable(cells));
        QVERIFY2(cells.contains(u"<v>26345.85</v>"_s), qPrintable(cells));
        QVERIFY2(!cells.contains(QRegularExpression(u"<v>[^<]*,"_s)), qPrintable(cells));
        // Every column has its width, each a number with a point.
        const QRegularExpression width(u"width=\"([^\"]*)\""_s);
        QStringList widths;
        for (const QRegularExpressionMatch& match : width.globalMatch(cells))
            widths.append(match.captured(1));
        // Without this count the loop below would pass on a sheet with no widths at all.
        QCOMPARE(widths.size(), 4);
        for (const QString& shown : std::as_const(widths))
            QVERIFY2(QRegularExpression(u"^\\d+\\.\\d+$"_s).match(shown).hasMatch(),
                     qPrintable(shown));
    }

    // The rows follow from the layout: customer, date and rate in 1 to 3, the captions in 5, the
    // filled rows from 6. FilledSheet has three of those, so its grand total is in row 9 and the
    // number of computers in 11. OddSheet has four, so its row 9 is the video card.
    void cellsAreTextsAndNumbers_data() {
        QTest::addColumn<bool>("odd");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<XlsxCell>("cell");

        QTest::newRow("the customer is a text") << false << u"B1"_s << Text(u"ТОО «Алтын»"_s);
        QTest::newRow("the date is a text, as the sheet shows it")
            << false << u"B2"_s << Text(u"22.12.2026"_s);
        QTest::newRow("the rate is a number") << false << u"B3"_s << Number(u"150"_s, u"General"_s);
        QTest::newRow("the column captions are bold") << false << u"D5"_s << Text(u"тенге"_s, true);
        QTest::newRow("a row's model is a text") << false << u"B6"_s << Text(u"ASUS P5Q"_s);
        QTest::newRow("a price in у.е. is a number to the cent")
            << false << u"C6"_s << Number(u"120.5"_s, u"0.00"_s);
        QTest::newRow("a price in тенге is a number in whole, grouped tenge")
            << false << u"D6"_s << Number(u"18075"_s, u"#,##0"_s);
        QTest::newRow("the grand total is bold") << false << u"A9"_s << Text(u"ИТОГО"_s, true);
        QTest::newRow("the grand total in у.е. is a bold number")
            << false << u"C9"_s << Number(u"450.5"_s, u"0.00"_s, true);
        QTest::newRow("the number of computers is a number")
            << false << u"B11"_s << Number(u"3"_s, u"General"_s, true);
        // Three computers at 67575 тенге each.
        QTest::newRow("their total in тенге too")
            << false << u"D11"_s << Number(u"202725"_s, u"#,##0"_s, true);
        QTest::newRow("a customer with quotes and a separator stays one text")
            << true << u"B1"_s << Text(u"ИП \"Рога; копыта\""_s);
        QTest::newRow("a fractional rate is a number")
            << true << u"B3"_s << Number(u"512.5"_s, u"General"_s);
        QTest::newRow("markup is a text") << true << u"B6"_s << Text(u"<b>Gigabyte</b> & \"Ко\""_s);
        QTest::newRow("a price without its zero is a number")
            << true << u"C6"_s << Number(u"0.5"_s, u"0.00"_s);
        // 1234.5 gets a format with one decimal; in #,##0 it would be shown as a whole number.
        QTest::newRow("tenge with a fraction keep it")
            << true << u"D6"_s << Number(u"1234.5"_s, u"#,##0.0"_s);
        QTest::newRow("a line break stays in the text")
            << true << u"B7"_s << Text(u"Zalman\nCNPS\t9700"_s);
        QTest::newRow("a formula's text is a text, never a formula")
            << true << u"B8"_s << Text(u"=СУММ(A1:A9)"_s);
        // The cell keeps the text with its leading space, although the totals count this figure as
        // 1.
        QTest::newRow("infinity stays a text as shown") << true << u"C9"_s << Text(u" 1.#INF"_s);
        // 1.2E+07 is stored written out as 12000000 and, having no fraction, takes the
        // whole-number format.
        QTest::newRow("the exponent form is a number")
            << true << u"D9"_s << Number(u"12000000"_s, u"#,##0"_s);
    }

    void cellsAreTextsAndNumbers() {
        QFETCH(bool, odd);
        QFETCH(QString, reference);
        QFETCH(XlsxCell, cell);
        const XlsxContents book = written(odd ? OddSheet() : FilledSheet());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // Looked up first, because value() gives a default cell for a missing reference, and the
        // comparisons below would then not say that the cell is absent.
        QVERIFY2(book.cells.contains(reference), qPrintable(book.cells.keys().join(u' ')));
        const XlsxCell found = book.cells.value(reference);
        QCOMPARE(found.text, cell.text);
        QCOMPARE(found.isNumber, cell.isNumber);
        QCOMPARE(found.numberFormat, cell.numberFormat);
        QCOMPARE(found.bold, cell.bold);
    }

    void theSheetIsNamedAndItsColumnsFit() {
        PriceSheet sheet = FilledSheet();
        // A hundred letters, well past the cap of about 60 that the second column is held to.
        sheet.row(SheetRow::Memory).model = QString(100, u'Ж');
        const XlsxContents book = written(sheet);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.sheetNames, QStringList{u"Расчёт"_s});
        QVERIFY(book.widths.value(0) > QStringLiteral("Количество компьютеров").size());
        QVERIFY(book.widths.value(1) >= 60 && book.widths.value(1) < 61); // a long model: capped
        // The widest figure is the total for three computers, and it is measured as shown: 202 725
        // with its separator takes seven characters, not six.
        QVERIFY(book.widths.value(3) > QStringLiteral("202 725").size());
        QVERIFY(book.widths.value(2) < book.widths.value(0));
    }

    // The kind is also the suffix of the logo's file; an empty one means a shop without a logo.
    void shopDetailsStandAroundTheQuote_data() {
        QTest::addColumn<QString>("logoKind");
        QTest::newRow("without a logo") << QString();
        QTest::newRow("with a PNG logo, as it is") << u"png"_s;
        QTest::newRow("with a JPEG logo, as it is") << u"jpg"_s;
        QTest::newRow("with an SVG logo, drawn into a PNG") << u"svg"_s;
    }

    void shopDetailsStandAroundTheQuote() {
        QFETCH(QString, logoKind);
        // Without a logo the SVG bytes are picked too, but they are neither written nor compared.
        const QByteArray image = logoKind == u"png"_s   ? PngBytes()
                                 : logoKind == u"jpg"_s ? JpegBytes()
                                                        : SvgBytes();
        const QString logo = logoKind.isEmpty() ? QString() : path(u"logo."_s + logoKind);
        if (!logo.isEmpty())
            QVERIFY(WriteFileBytes(logo, image));

        // Four lines of shop details push the quote down by five rows: the customer goes from B1
        // to B6 and the number of computers from A11 to A16. The shop's closing text follows from
        // row 18, one row to a line.
        const XlsxContents book = written(FilledSheet(), Shop(logo));
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.cells.value(u"A1"_s).text, u"Компьютерный центр «Веларо»"_s);
        QVERIFY(book.cells.value(u"A1"_s).bold);
        QCOMPARE(book.cells.value(u"A2"_s).text, u"Алматы, пр. Абая, 10"_s);
        QCOMPARE(book.cells.value(u"A3"_s).text, u"Тел.: +7 727 250 00 00"_s);
        QCOMPARE(book.cells.value(u"A4"_s).text, u"БИН: 971240001315"_s);
        QCOMPARE(book.cells.value(u"B6"_s).text, u"ТОО «Алтын»"_s);
        QCOMPARE(book.cells.value(u"A16"_s).text, u"Количество компьютеров"_s);
        QCOMPARE(book.cells.value(u"A18"_s).text, u"Гарантия 12 месяцев."_s);
        QCOMPARE(book.cells.value(u"A19"_s).text, u"Цены действуют 3 дня."_s);
        // The shop's lines run on over the table, which keeps its own widths.
        QVERIFY(book.widths.value(0) < QStringLiteral("Компьютерный центр «Веларо»").size());

        // One picture at most, in the book's own media. A PNG or a JPEG must be the logo file's
        // bytes unchanged; an SVG must have become a PNG, known by its signature.
        const QList<QByteArray> pictures = book.media.values();
        QCOMPARE(pictures.size(), logo.isEmpty() ? 0 : 1);
        if (logoKind == u"svg"_s)
            QVERIFY(pictures.front().startsWith("\x89PNG\r\n\x1a\n"));
        else if (!logo.isEmpty())
            QCOMPARE(pictures.front(), image);
    }

    // What stands at the path stays byte for byte, and nothing is left beside it.
    void failuresLeaveTheFileAsItWas_data() {
        // The kind picks the obstacle and also names the file, so the rows do not meet in the
        // shared folder.
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder in the way") << u"folder"_s;
        QTest::newRow("a missing folder") << u"missing"_s;
        QTest::newRow("a file nobody may change") << u"immutable"_s;
        QTest::newRow("a logo that is gone") << u"logo"_s;
        QTest::newRow("a disk that fills up half-way") << u"full"_s;
    }

    void failuresLeaveTheFileAsItWas() {
        QFETCH(QString, kind);
        const QByteArray old = "old bytes";
        QString file = path(kind + u".xlsx"_s);
        ShopDetails shop;
        // Held by a pointer because only one row needs it, and it has to outlive the if that
        // creates it, through the write and the checks.
        std::unique_ptr<ImmutableFile> immutable;
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == u"missing") {
            file = path(u"нет/расчёт.xlsx"_s);
        } else {
            QVERIFY(WriteFileBytes(file, old));
        }
        if (kind == u"immutable") {
            immutable = std::make_unique<ImmutableFile>(file);
            // Where the attribute cannot be set the obstacle does not exist, so the row is
            // skipped, not failed.
            if (!immutable->ok())
                QSKIP("the file system takes no immutable attribute");
        }
        if (kind == u"logo")
            shop = Shop(path(u"gone.png"_s));
        std::unique_ptr<FileSizeLimit> limit;
        // Set last, after the old file is written, so that it meets only the export; reset() ends
        // it before the checks.
        if (kind == u"full")
            limit = std::make_unique<FileSizeLimit>(2000);

        const FileResult result = WriteQuoteXlsx(file, FilledSheet(), shop);
        limit.reset();
        QVERIFY(!result);
        // Three small Cyrillic letters in a row stand for a reason told in Russian.
        QVERIFY2(result.reason.contains(QRegularExpression(u"[а-я]{3}"_s)),
                 qPrintable(result.reason));
        // These two kinds have no old file: one has a folder at the path, the other no folder to
        // hold it.
        if (kind != u"folder" && kind != u"missing")
            QCOMPARE(FileBytes(file), old);
        QCOMPARE(LeftOvers(folder_.path()), QStringList());
    }

    void replacesAFileKeepingItsPermissions() {
        const QString file = path(u"старый.xlsx"_s);
        QVERIFY(WriteFileBytes(file, QByteArray(100000, 'x')));
        // In Qt's bits this is 0x6040, the mode 640. A file made anew under the common umask 022
        // would be 644, so a replacement that forgot the old permissions would be seen.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(file, permissions));
        const FileResult result = WriteQuoteXlsx(file, FilledSheet());
        QVERIFY2(result, qPrintable(result.reason));
        const XlsxContents book = ReadXlsx(file);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.cells.value(u"B6"_s).text, u"ASUS P5Q"_s);
        // The owner's, the group's and the others' bits; Qt's "user" bits are root's here.
        const QFile::Permissions bits(0x7077);
        QCOMPARE(QFile::permissions(file) & bits, permissions & bits);
        QCOMPARE(LeftOvers(folder_.path()), QStringList());
    }
};

// An SVG logo is drawn in these tests, and Qt needs a GUI application for the fonts of an SVG's
// texts.
QTEST_MAIN(TestQuoteXlsx)
#include "test_quote_xlsx.moc"
