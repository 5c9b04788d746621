/*
 * Runs the command-line export in-process and checks its exit code, both output streams and the
 * files on disk. The helper run() builds the environment from one temporary folder, so settings,
 * preferences and date come from the test and not from the user's machine. The fixture saves one
 * configuration and the shop's details once, and rewrites the settings and an older output file
 * before each test. Success must replace that older file; failure must leave it as it was.
 */
#include "configuration_file.h"
#include "file_fixtures.h"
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

namespace {

struct Outcome {
    // Overwritten by the result of RunExport; -1 matches none of the codes expected here.
    int exitCode = -1;
    QString out;
    QString err;
};

// Every section of the report: what the settings file of these tests chooses.
PriceSheet Reported(PriceSheet sheet) {
    sheet.reportOptions = {CheckValue::Checked, CheckValue::Checked, CheckValue::Checked};
    return sheet;
}

// A page painter as the window gives one: it writes its page, or fails
// half-way.
PdfPainter FakePdf(bool fails = false) {
    // The flag is captured by value, since the painter is called after FakePdf has returned.
    return [fails](const PriceSheet& sheet, const ShopDetails& shop, QIODevice& device) {
        // Written even when the painter is about to fail, so a failing export has partial output
        // to throw away. Customer and shop in the bytes show that both reached the painter.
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
    QString output() const { return path(u"out/расчёт"_s); }
    // Finds hidden names with a second dot, such as ".расчёт.abc", the shape a temporary file
    // beside the output would have. Without QDir::Hidden the listing would leave them out.
    QStringList leftOvers() const {
        return QDir(path(u"out"_s)).entryList({u".*.*"_s}, QDir::Files | QDir::Hidden);
    }

    // With no painter given, the empty default stands for a program that cannot draw PDF.
    Outcome run(const QStringList& arguments, const PdfPainter& pdf = {}) const {
        Outcome outcome;
        QTextStream out(&outcome.out);
        QTextStream err(&outcome.err);
        // The date is fixed, so no result depends on the day the tests run.
        const ExportEnvironment environment = {programFolder(), path(u"preferences.conf"_s),
                                               QDate(2027, 3, 1), pdf};
        // The program's name goes first, as in a real command line, since RunExport expects the
        // full list.
        outcome.exitCode = RunExport(QStringList{u"zelvan"_s} + arguments, out, err, environment);
        // The outcome is returned before the streams are destroyed, so whatever they still hold
        // must be pushed into its strings here.
        out.flush();
        err.flush();
        return outcome;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir().mkpath(programFolder()));
        QVERIFY(QDir().mkpath(path(u"out"_s)));
        // Saved without Reported(), so the report sections expected later can only come from the
        // settings file.
        QVERIFY(SaveConfiguration(configuration(), FilledSheet()));
        // The same path that run() puts into the environment, which is how the shop's name gets
        // into the exports.
        Preferences preferences(path(u"preferences.conf"_s));
        QVERIFY(preferences.setShopDetails({u"Веларо"_s, {}, {}, {}, {}, {}}));
    }

    // QTest calls this before each test and each data row, so a test may delete the settings or
    // replace the output without harming the next.
    void init() {
        QVERIFY(SaveSettings(SettingsFilePath(programFolder()), Reported(StartSheet())));
        QVERIFY(WriteFileBytes(output(), "an older export, longer than nothing\r\n"));
    }

    // Written anew over an older file, never appended to it.
    void writesEachFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        // The expected bytes come from the composing functions themselves: what is tested here is
        // that the export passes on the right sheet, not the formats.
        QTest::newRow("csv: the quote") << u"csv"_s << QuoteCsv(FilledSheet());
        QTest::newRow("txt: the report with the settings' sections")
            << u"txt"_s << ComposeReport(Reported(FilledSheet()));
        QTest::newRow("pdf: the page the window's painter draws, with the shop")
            << u"pdf"_s << u"%PDF-1.4 ТОО «Алтын» Веларо"_s.toUtf8();
    }

    void writesEachFormat() {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        const Outcome outcome =
            run({u"--export"_s, format, u"--output"_s, output(), configuration()}, FakePdf());
        // Checked before the exit code, so that a failure shows the message the export gave.
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.out, QString());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(FileBytes(output()), bytes);
        QCOMPARE(leftOvers(), QStringList());
    }

    void writesTheBookWithTheShop() {
        // Uses the other spelling of the options, with "=", and a "--" before the configuration.
        const Outcome outcome =
            run({u"--export=xlsx"_s, u"--output="_s + output(), u"--"_s, configuration()});
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        // The book is read back and two cells are checked, the shop's name in A1 and the customer
        // in B3, rather than its bytes.
        const XlsxContents book = ReadXlsx(output());
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QCOMPARE(book.cells.value(u"A1"_s).text, u"Веларо"_s);
        QCOMPARE(book.cells.value(u"B3"_s).text, u"ТОО «Алтын»"_s);
    }

    // The start-up's reading would create a missing settings file; the export
    // only reads, with the sections of a first start.
    void aMissingSettingsFileStaysMissing() {
        const QString settings = SettingsFilePath(programFolder());
        QVERIFY(QFile::remove(settings));
        const Outcome outcome =
            run({u"--export"_s, u"txt"_s, u"--output"_s, output(), configuration()});
        QCOMPARE(outcome.exitCode, 0);
        // Without Reported(): the sections are those a fresh sheet starts with.
        QCOMPARE(FileBytes(output()), ComposeReport(FilledSheet()));
        QVERIFY(!QFile::exists(settings));
    }

    void errorsAreToldInOneLine_data() {
        // Exit code 2 stands for a wrong command line, 1 for a command that was understood but
        // could not be carried out.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("painter");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("told");

        const QString out = output();
        const QString in = configuration();
        QTest::newRow("no format")
            << QStringList{u"--output"_s, out, in} << true << 2 << u"не указан формат"_s;
        QTest::newRow("a format there is not")
            << QStringList{u"--export"_s, u"doc"_s, u"--output"_s, out, in} << true << 2
            << u"«doc»"_s;
        QTest::newRow("no output file")
            << QStringList{u"--export"_s, u"csv"_s, in} << true << 2 << u"--output"_s;
        QTest::newRow("no configuration")
            << QStringList{u"--export"_s, u"csv"_s, u"--output"_s, out} << true << 2
            << u"не указан расчёт"_s;
        QTest::newRow("two configurations")
            << QStringList{u"--export"_s, u"csv"_s, u"--output"_s, out, in, u"b.zelvan"_s} << true
            << 2 << u"лишние аргументы: «b.zelvan»"_s;
        QTest::newRow("an option there is not")
            << QStringList{u"--export"_s, u"csv"_s, u"--force"_s, u"--output"_s, out, in} << true
            << 2 << u"«--force»"_s;
        // --output comes last here, so there is nothing after it to take as its value.
        QTest::newRow("an option without its value")
            << QStringList{in, u"--export"_s, u"csv"_s, u"--output"_s} << true << 2
            << u"после --output"_s;
        // The two spellings of the option must count as the same one.
        QTest::newRow("an option given twice")
            << QStringList{u"--export"_s, u"csv"_s, u"--export=txt"_s, u"--output"_s, out, in}
            << true << 2 << u"дважды"_s;
        QTest::newRow("a configuration that is gone")
            << QStringList{u"--export"_s, u"csv"_s, u"--output"_s, out, path(u"нет.zelvan"_s)}
            << true << 1 << u"не найден"_s;
        // Writing here would destroy the quote that is being exported, so the test below also
        // compares the configuration's bytes.
        QTest::newRow("the output is the configuration itself")
            << QStringList{u"--export"_s, u"csv"_s, u"--output"_s, in, in} << true << 1
            << u"это сам расчёт"_s;
        QTest::newRow("an output in a missing folder")
            << QStringList{u"--export"_s, u"xlsx"_s, u"--output"_s, path(u"нет/расчёт.xlsx"_s), in}
            << true << 1 << u"нет такой папки"_s;
        QTest::newRow("an output that is a folder")
            << QStringList{u"--export"_s, u"csv"_s, u"--output"_s, path(u"out"_s), in} << true << 1
            << u"папка"_s;
        // The only row without a painter; the command line itself is valid, hence code 1.
        QTest::newRow("pdf with no page painter")
            << QStringList{u"--export"_s, u"pdf"_s, u"--output"_s, out, in} << false << 1
            << u"формат pdf пока недоступен"_s;
        QTest::newRow("a page painter that fails half-way")
            << QStringList{u"--export"_s, u"pdf"_s, u"--output"_s, out, in} << true << 1
            << u"страница не нарисована"_s;
    }

    // One line on standard error, nothing on standard output, and the file
    // that was there as it was.
    void errorsAreToldInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, painter);
        QFETCH(int, exitCode);
        QFETCH(QString, told);
        // The expected message doubles as the switch: only the row that waits for the painter's
        // own reason gets a painter that fails.
        const bool painterFails = told == u"страница не нарисована"_s;
        // Both files are read before the run, since an error must change neither.
        const QByteArray before = FileBytes(output());
        const QByteArray quote = FileBytes(configuration());

        const Outcome outcome = run(arguments, painter ? FakePdf(painterFails) : PdfPainter());
        QCOMPARE(outcome.exitCode, exitCode);
        QCOMPARE(outcome.out, QString());
        // A break inside the message would make the count more than one, even with the right start
        // and end.
        QVERIFY2(outcome.err.startsWith(u"zelvan: "_s) && outcome.err.endsWith(u'\n') &&
                     outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
        // Three Cyrillic letters in a row show that the message is in Russian and not just an
        // echoed option or path.
        QVERIFY2(outcome.err.contains(QRegularExpression(u"[а-я]{3}"_s)), qPrintable(outcome.err));
        QCOMPARE(FileBytes(output()), before);
        QCOMPARE(FileBytes(configuration()), quote);
        QCOMPARE(leftOvers(), QStringList());
    }

    void aDamagedConfigurationIsTold() {
        // JSON that ends in the middle of a value, so the file exists but cannot be parsed.
        QVERIFY(WriteFileBytes(path(u"damaged.zelvan"_s), "{\"format\": "));
        const Outcome outcome =
            run({u"--export"_s, u"csv"_s, u"--output"_s, output(), path(u"damaged.zelvan"_s)});
        QCOMPARE(outcome.exitCode, 1);
        // The message has to name the quote as the culprit, still in a single line.
        QVERIFY2(outcome.err.startsWith(u"zelvan: расчёт «"_s) && outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QCOMPARE(FileBytes(output()), QByteArray("an older export, longer than nothing\r\n"));
    }

    void knowsAnExportCommand_data() {
        // Each list starts with the program's name, as the real arguments do.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isExport");
        QTest::newRow("--export and its format")
            << QStringList{u"zelvan"_s, u"--export"_s, u"csv"_s} << true;
        QTest::newRow("--export=format") << QStringList{u"zelvan"_s, u"--export=pdf"_s} << true;
        QTest::newRow("a configuration to open")
            << QStringList{u"zelvan"_s, u"a.zelvan"_s} << false;
        // After "--" everything is a file name, so this opens a quote and exports nothing.
        QTest::newRow("a file named --export after --")
            << QStringList{u"zelvan"_s, u"--"_s, u"--export"_s} << false;
        // The first entry is the program itself and must not be taken for an option.
        QTest::newRow("a program named --export") << QStringList{u"--export"_s} << false;
    }

    void knowsAnExportCommand() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, isExport);
        QCOMPARE(IsExportCommand(arguments), isExport);
    }
};

QTEST_MAIN(TestQuoteExport)
#include "test_quote_export.moc"
