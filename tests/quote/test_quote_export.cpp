/*
 * Runs whole exports through RunExport, from a saved configuration to a file, and checks the exit
 * code, the text told on the error stream and the bytes left on disk. All tests share one
 * temporary folder: initTestCase puts the configuration and the shop's preferences there once, and
 * init lays down the settings and an older output again before each test. The run helper gathers
 * the exit code and the error text into an Outcome. The page painter is passed in, so the pdf
 * cases use a fake one and need no real page.
 */
#include "configuration_file.h"
#include "file_fixtures.h"
#include "preferences.h"
#include "quote_csv.h"
#include "quote_export.h"
#include "quote_sheets.h"
#include "report_text.h"
#include "settings_file.h"
#include "xlsx_contents.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ExportRequest)

namespace {

struct Outcome {
    // Neither of the codes the tests expect, 0 and 1, so an outcome that was not filled in fails.
    int exitCode = -1;
    QString err;
};

// Every section of the report: what the settings file of these tests chooses.
PriceSheet Reported(PriceSheet sheet) {
    // Takes a copy, so the caller's sheet keeps its own options. init saves these options as the
    // settings, and the txt case lays them over FilledSheet to get the expected report.
    sheet.reportOptions = {CheckValue::Checked, CheckValue::Checked, CheckValue::Checked};
    return sheet;
}

// A page painter as the window gives one: it writes its page, or fails
// half-way.
PdfPainter FakePdf(bool fails = false) {
    // Captures the flag by value, as the painter outlives this call. The bytes go out before the
    // failure is reported, so the failing case proves that a half-written page does not reach the
    // output.
    return [fails](const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device) {
        device.write("%PDF-1.4 " + sheet.header.customer.toUtf8() + ' ' + shop.name.toUtf8());
        return fails ? FileResult::failure(u"страница не нарисована"_s) : FileResult::success();
    };
}

} // namespace

class TestQuoteExport : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString programFolder() const { return path(u"program"_s); }
    QString configuration() const { return path(u"Иванов.zelvan"_s); }
    // Without a suffix: one path serves every format, and the request alone says which is meant.
    QString output() const { return path(u"out/расчёт"_s); }
    // Hidden files whose names start with a dot and hold another one. An export, failed or not,
    // must leave none of them beside the output.
    QStringList leftOvers() const {
        return QDir(path(u"out"_s)).entryList({u".*.*"_s}, QDir::Files | QDir::Hidden);
    }

    Outcome run(const ExportRequest& request, const PdfPainter& pdf = {},
                MessageLanguage language = MessageLanguage::Russian) const {
        Outcome outcome;
        QTextStream err(&outcome.err);
        // The date is fixed, so that a run does not depend on the day. An empty painter stands for
        // a program that cannot draw the page.
        const ExportEnvironment environment = {programFolder(), path(u"preferences.conf"_s),
                                               QDate(2027, 3, 1), pdf};
        outcome.exitCode = RunExport(request, err, environment, language);
        err.flush();
        return outcome;
    }

private slots:
    // If a check fails here, QtTest runs none of the tests, which would otherwise fail for want of
    // these files.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QDir().mkpath(path(u"out"_s)));
        QVERIFY(SaveConfiguration(configuration(), FilledSheet()));
        Preferences preferences(path(u"preferences.conf"_s));
        QVERIFY(preferences.setShopDetails({u"Веларо"_s, {}, {}, {}, {}, {}}));
    }

    // QtTest calls this before every test and every row of its data. That restores the settings
    // file one test removes, and gives each run an older output to replace or to leave alone.
    void init() {
        QVERIFY(SaveSettings(SettingsFilePath(programFolder()), Reported(StartSheet())));
        QVERIFY(WriteFileBytes(output(), "an older export, longer than nothing\r\n"));
    }

    // Written anew over an older file, never appended to it.
    void writesEachFormat_data() {
        // The csv and txt bytes come from the functions that compose them, so these rows check the
        // way to the file, not the wording. The pdf row expects what FakePdf writes: the customer
        // from the configuration, then the shop's name from the preferences.
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("csv: the quote") << ExportFormat::Csv << QuoteCsv(FilledSheet());
        QTest::newRow("txt: the report with the settings' sections")
            << ExportFormat::Txt << ComposeReport(Reported(FilledSheet()));
        QTest::newRow("pdf: the page the window's painter draws, with the shop")
            << ExportFormat::Pdf << u"%PDF-1.4 ТОО «Алтын» Веларо"_s.toUtf8();
    }

    void writesEachFormat() {
        QFETCH(ExportFormat, format);
        QFETCH(QByteArray, bytes);
        const Outcome outcome = run({format, output(), configuration()}, FakePdf());
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(FileBytes(output()), bytes);
        QCOMPARE(leftOvers(), QStringList());
    }

    void writesTheBookWithTheShop() {
        const Outcome outcome = run({ExportFormat::Xlsx, output(), configuration()});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        const XlsxContents book = ReadXlsx(output());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // With only the shop's name filled in, the customer stands in B3, two rows below its place
        // in a quote without a shop.
        QCOMPARE(book.cells.value(u"A1"_s).text, u"Веларо"_s);
        QCOMPARE(book.cells.value(u"B3"_s).text, u"ТОО «Алтын»"_s);
    }

    // The start-up's reading would create a missing settings file; the export
    // only reads, with the sections of a first start.
    void aMissingSettingsFileStaysMissing() {
        const QString settings = SettingsFilePath(programFolder());
        QVERIFY(QFile::remove(settings));
        const Outcome outcome = run({ExportFormat::Txt, output(), configuration()});
        QCOMPARE(outcome.exitCode, 0);
        // Here the expected report has the options FilledSheet got from StartSheet, not those
        // Reported sets.
        QCOMPARE(FileBytes(output()), ComposeReport(FilledSheet()));
        QVERIFY(!QFile::exists(settings));
    }

    void errorsAreToldInOneLine_data() {
        QTest::addColumn<ExportRequest>("request");
        QTest::addColumn<bool>("painter");
        QTest::addColumn<MessageLanguage>("language");
        QTest::addColumn<QString>("told");

        // The first column of each row is a request in the order format, output, configuration.
        // The painter's flag matters only to the pdf rows, as the others fail without drawing.
        const QString out = output();
        const QString in = configuration();
        const auto russian = MessageLanguage::Russian;
        const auto english = MessageLanguage::English;
        QTest::newRow("a configuration that is gone")
            << ExportRequest{ExportFormat::Csv, out, path(u"нет.zelvan"_s)} << true << russian
            << u"не найден"_s;
        QTest::newRow("the output is the configuration itself")
            << ExportRequest{ExportFormat::Csv, in, in} << true << russian << u"это сам расчёт"_s;
        QTest::newRow("the output is the configuration itself, in English")
            << ExportRequest{ExportFormat::Csv, in, in} << true << english
            << u"is the configuration itself"_s;
        QTest::newRow("an output in a missing folder")
            << ExportRequest{ExportFormat::Xlsx, path(u"нет/расчёт.xlsx"_s), in} << true << russian
            << u"нет такой папки"_s;
        QTest::newRow("an output that is a folder")
            << ExportRequest{ExportFormat::Csv, path(u"out"_s), in} << true << russian
            << u"папка"_s;
        QTest::newRow("an output that is a folder, in English")
            << ExportRequest{ExportFormat::Csv, path(u"out"_s), in} << true << english
            << u"not written: "_s;
        QTest::newRow("pdf with no page painter")
            << ExportRequest{ExportFormat::Pdf, out, in} << false << russian
            << u"формат pdf пока недоступен"_s;
        QTest::newRow("pdf with no page painter, in English")
            << ExportRequest{ExportFormat::Pdf, out, in} << false << english
            << u"the pdf format is not available yet"_s;
        QTest::newRow("a page painter that fails half-way")
            << ExportRequest{ExportFormat::Pdf, out, in} << true << russian
            << u"страница не нарисована"_s;
    }

    // One line on standard error, and the file that was there as it was.
    void errorsAreToldInOneLine() {
        QFETCH(ExportRequest, request);
        QFETCH(bool, painter);
        QFETCH(MessageLanguage, language);
        QFETCH(QString, told);
        // The expected text also picks the painter: only the row that waits for this reason gets
        // one that fails.
        const bool painterFails = told == u"страница не нарисована"_s;
        // Both files are compared whatever the request names. In the rows where the output is the
        // configuration itself, it is the second comparison that shows the quote was not
        // overwritten.
        const QByteArray before = FileBytes(output());
        const QByteArray quote = FileBytes(configuration());

        const Outcome outcome =
            run(request, painter ? FakePdf(painterFails) : PdfPainter(), language);
        QCOMPARE(outcome.exitCode, 1);
        // The three conditions together mean exactly one line: a line break at the end and no
        // other before it.
        QVERIFY2(outcome.err.startsWith(u"zelvan: "_s) && outcome.err.endsWith(u'\n') &&
                     outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
        if (language == MessageLanguage::Russian)
            QVERIFY2(outcome.err.contains(QRegularExpression(u"[а-я]{3}"_s)),
                     qPrintable(outcome.err));
        QCOMPARE(FileBytes(output()), before);
        QCOMPARE(FileBytes(configuration()), quote);
        QCOMPARE(leftOvers(), QStringList());
    }

    void aDamagedConfigurationIsTold() {
        // The JSON breaks off after its first key, so the file is found but cannot be parsed.
        QVERIFY(WriteFileBytes(path(u"damaged.zelvan"_s), "{\"format\": "));
        const Outcome outcome = run({ExportFormat::Csv, output(), path(u"damaged.zelvan"_s)});
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.startsWith(u"zelvan: расчёт «"_s) && outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QCOMPARE(FileBytes(output()), QByteArray("an older export, longer than nothing\r\n"));
    }
};

QTEST_MAIN(TestQuoteExport)
#include "test_quote_export.moc"
