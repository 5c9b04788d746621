// The program's exports under a locale whose decimal separator is a comma:
// the built program's --export, and the PDF page drawn in the process.
#include "comma_locale.h"
#include "configuration_file.h"
#include "key_entry.h"
#include "print_sheet.h"
#include "xlsx_contents.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

using namespace Qt::StringLiterals;

namespace {

const QString Program = QStringLiteral(ZELVAN_PROGRAM);

// 52.17 у.е. at 505 is 26345.85 тенге: a spreadsheet reading "52,17" sees 52.
PriceSheet PricedSheet() {
    PriceSheet sheet = StartSheet();
    sheet.header.customer = u"ТОО «Алтын»"_s;
    sheet.header.date = u"02.01.2027"_s;
    sheet.header.rate = u"505"_s;
    sheet.rows[1].model = u"ASUS PRIME B660M-A"_s;
    EnterPrice(sheet, 1, Currency::Ue, u"52.17");
    return sheet;
}

// The page as PDF bytes, without what differs from one writing to the next.
QByteArray PdfPage(const PriceSheet& sheet) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!PaintQuotePdf(sheet, {}, buffer))
        return {};
    QByteArray bytes = buffer.data();
    static const QRegularExpression varying(u"\\(D:[0-9+\\-Z']*\\)|<[0-9a-fA-F]{32}>"_s);
    return QString::fromLatin1(bytes).replace(varying, u"()"_s).toLatin1();
}

} // namespace

class TestExports : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path(const QString& name) const { return folder_.filePath(name); }

    // The program as a script starts it, under this test's locale.
    int exportAs(const QString& format, const QString& output) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, folder_.path());
        process.setProcessEnvironment(environment);
        process.start(Program,
                      {u"--export"_s, format, u"--output"_s, output, path(u"расчёт.zelvan"_s)});
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        const QByteArray told = process.readAllStandardError();
        if (!told.isEmpty())
            qWarning("%s", told.constData());
        return process.exitCode();
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(SaveConfiguration(path(u"расчёт.zelvan"_s), PricedSheet()));
    }

    void runsUnderTheExpectedLocale() {
        QVERIFY2(!qgetenv("ZELVAN_EXPECT_DECIMAL").isEmpty(), "a test of the comma-locale run");
        VerifyExpectedDecimal();
    }

    void theCommandLineWritesTheBookWithPoints() {
        const QString book = path(u"расчёт.xlsx"_s);
        QCOMPARE(exportAs(u"xlsx"_s, book), 0);
        const QString cells = QString::fromUtf8(ReadXlsxPart(book, u"xl/worksheets/sheet1.xml"_s));
        QVERIFY2(cells.contains(u"<v>52.17</v>"_s), qPrintable(cells));
        QVERIFY2(cells.contains(u"<v>26345.85</v>"_s), qPrintable(cells));
        QVERIFY2(cells.contains(QRegularExpression(u"width=\"\\d+\\.\\d+\""_s)), qPrintable(cells));
        QVERIFY2(!cells.contains(QRegularExpression(u"<v>[^<]*,|width=\"[^\"]*,"_s)),
                 qPrintable(cells));
        // The texts stay as the sheet holds them.
        QCOMPARE(ReadXlsx(book).cells.value(u"B2"_s).text, u"02.01.2027"_s);
    }

    // The table's figures are the sheet's texts with the decimal comma it
    // always has, whatever the C library's numbers.
    void theCommandLineWritesTheTableAsTheSheetShowsIt() {
        const QString table = path(u"расчёт.csv"_s);
        QCOMPARE(exportAs(u"csv"_s, table), 0);
        QFile file(table);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(u"\r\nМатеринская плата;ASUS PRIME B660M-A;52,17;26345,85\r\n"_s),
                 qPrintable(text));
        QVERIFY2(text.contains(u"Дата;02.01.2027;Курс;505"_s), qPrintable(text));
    }

    // The page is drawn by Qt, which writes its numbers itself: the same bytes
    // whatever the C library's numbers.
    void thePdfDoesNotFollowTheNumericLocale() {
        const QByteArray underComma = PdfPage(PricedSheet());
        QVERIFY(underComma.startsWith("%PDF-"));
        const QByteArray numbers = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
        const QByteArray underC = PdfPage(PricedSheet());
        std::setlocale(LC_NUMERIC, numbers.constData());
        QCOMPARE(underComma, underC);
    }

    void theCommandLineWritesThePdfWithTheSheetsTexts() {
        const QString pdf = path(u"расчёт.pdf"_s);
        QCOMPARE(exportAs(u"pdf"_s, pdf), 0);
        QProcess text;
        text.start(u"pdftotext"_s, {pdf, u"-"_s});
        QVERIFY(text.waitForFinished());
        const QString found = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& shown : {u"52.17"_s, u"26345.85"_s, u"02.01.2027"_s})
            QVERIFY2(found.contains(shown), qPrintable(shown + u" not in:\n"_s + found));
    }
};

QTEST_MAIN(TestExports)
#include "test_exports.moc"
