/*
 * Checks the command-line form of the price import: its exit codes, the exact text on both outputs
 * and what is left in the store. Tests write a file, pass arguments to RunPriceImport through
 * run(), and then read the price back through a store of their own. Successive runs in one test
 * share the database file, which is how settings remembered for a supplier reach the next run;
 * several tests depend on that order. The last test checks how an argument list is recognised as
 * an import, without running one.
 */
#include "price_fixtures.h"
#include "price_import_command.h"
#include "price_search.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// What one command leaves behind; exitCode keeps -1 until RunPriceImport has returned.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

const QByteArray AlphaCsv = "Наименование;Цена\nМышь Logitech M90;5\nКлавиатура;по запросу\n";

} // namespace

// The folder lives as long as the test object, while the database is removed before each test, so
// files may be left over but stored lists are not.
class TestPriceImportCommand : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString databasePath_;

    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = folder_.filePath(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    // Puts a program name in front, as in a real argument list, and collects both outputs as
    // strings. The command gets the path of the database and not an open store, so nothing but
    // that file carries over from one run to the next.
    Run run(const QStringList& arguments) const {
        Run result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.exitCode = RunPriceImport(QStringList{QStringLiteral("zelvan")} + arguments, out,
                                         err, databasePath_);
        return result;
    }

    QString alphaFile() const { return writeFile(QStringLiteral("alpha.csv"), AlphaCsv); }

    // A book whose first sheet is a cover and whose second holds the list.
    QString bookFile(const QString& name, const QString& listSheet) const {
        const QString path = folder_.filePath(name);
        XlsxFixture book(path);
        book.addSheet(QStringLiteral("Обложка"));
        book.text(0, 0, QStringLiteral("ТОО «Бета»"));
        book.addSheet(listSheet);
        book.row(0, {QStringLiteral("Товар"), QStringLiteral("Цена")});
        book.text(1, 0, QStringLiteral("Монитор LG 24MK430H"));
        book.number(1, 1, 95);
        // The same item costs 95 on the second sheet and 90 on this one, so the stored price tells
        // which sheet was read.
        book.addSheet(QStringLiteral("Опт"));
        book.row(0, {QStringLiteral("Товар"), QStringLiteral("Цена")});
        book.text(1, 0, QStringLiteral("Монитор LG 24MK430H"));
        book.number(1, 1, 90);
        return book.close() ? path : QString();
    }

    // Opens its own store on the file the command has written and takes the first match. -1 means
    // that the search failed or found nothing; no price in these tests is negative, so it can't be
    // mistaken for one.
    double storedPrice(const QString& typed) const {
        PriceStore store(databasePath_);
        const auto found = SearchPrices(store, typed, std::nullopt);
        const auto* items = std::get_if<QList<FoundItem>>(&found);
        return items && !items->isEmpty() ? items->front().item.price : -1;
    }

private slots:
    // Deleting the database also drops the settings remembered for each supplier. Without this, a
    // sheet or header from one test would steer the import in another.
    void init() {
        QVERIFY(folder_.isValid());
        databasePath_ = folder_.filePath(QStringLiteral("prices.sqlite"));
        QFile::remove(databasePath_);
    }

    void importsAndTellsTheCounts() {
        const Run result =
            run({"--import-prices", alphaFile(), "--supplier", "Альфа", "--currency", "tenge"});
        QCOMPARE(result.exitCode, ImportSucceeded);
        // The counts come first, then an indented line for the skipped row with its line number in
        // the file.
        QCOMPARE(result.out, QStringLiteral("Импортировано позиций: 1, пропущено строк: 1.\n"
                                            "  строка 3: цена «по запросу»\n"));
        QCOMPARE(result.err, QString());
        PriceStore store(databasePath_);
        const auto lists = store.lists();
        QCOMPARE(std::get<QList<PriceListInfo>>(lists).front().currency, Currency::Tenge);
    }

    void refusesAFileAndLeavesTheStore() {
        QCOMPARE(run({"--import-prices", alphaFile(), "--supplier", "Альфа", "--currency", "ue"})
                     .exitCode,
                 ImportSucceeded);
        // Taken after a successful import for the same supplier, so a list that was lost or partly
        // replaced would show.
        const QStringList before = StoreContents(databasePath_);
        const QString broken =
            writeFile(QStringLiteral("broken.csv"), "Наименование;Цена\n\"Мышь;5\n");
        const Run result =
            run({"--import-prices", broken, "--supplier", "Альфа", "--currency", "ue"});
        // The arguments were right and the file was not, which has an exit code of its own, apart
        // from ImportUsageError. The reason goes to err, and out stays empty.
        QCOMPARE(result.exitCode, ImportRefused);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("Прайс-лист не импортирован: строка 2: кавычка не "
                                            "закрыта до конца файла\n"));
        QCOMPARE(StoreContents(databasePath_), before);
    }

    // These tests never create a.csv or b.csv. The expected reasons concern the arguments alone,
    // so the arguments have to be checked before a file is looked for.
    void refusesWrongArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");

        // The reasons in English are QCommandLineParser's own wording, so they hold as long as no
        // Qt translation is loaded; the Russian ones belong to the command.
        QTest::newRow("no file") << QStringList{"--import-prices"}
                                 << QStringLiteral("Missing value after '--import-prices'.");
        QTest::newRow("no supplier") << QStringList{"--import-prices", "a.csv", "--currency", "ue"}
                                     << QStringLiteral("не указан поставщик");
        QTest::newRow("a blank supplier")
            << QStringList{"--import-prices", "a.csv", "--supplier", " ", "--currency", "ue"}
            << QStringLiteral("не указан поставщик");
        // There is no default currency: leaving it out gives the same reason as an unknown one.
        QTest::newRow("no currency") << QStringList{"--import-prices", "a.csv", "--supplier", "A"}
                                     << QStringLiteral("валюта должна быть ue или tenge");
        QTest::newRow("an unknown currency")
            << QStringList{"--import-prices", "a.csv", "--supplier", "A", "--currency", "usd"}
            << QStringLiteral("валюта должна быть ue или tenge");
        QTest::newRow("an unknown option")
            << QStringList{"--import-prices", "a.csv", "--supplier", "A",
                           "--currency",      "ue",    "--force"}
            << QStringLiteral("Unknown option 'force'.");
        QTest::newRow("a second file")
            << QStringList{"--import-prices", "a.csv", "b.csv", "--supplier", "A",
                           "--currency",      "ue"}
            << QStringLiteral("лишние аргументы: b.csv");
    }

    void refusesWrongArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);

        const Run result = run(arguments);
        QCOMPARE(result.exitCode, ImportUsageError);
        QCOMPARE(result.out, QString());
        // The usage text follows whatever the reason is, so a new option in it has to be added
        // here as well.
        QCOMPARE(result.err, reason + QStringLiteral("\nИспользование: zelvan --import-prices ФАЙЛ "
                                                     "--supplier ПОСТАВЩИК --currency ue|tenge "
                                                     "[--sheet ЛИСТ]\n"));
        // init() removed the database, so its absence shows that the command stopped before
        // creating one.
        QVERIFY(!QFile::exists(databasePath_));
    }

    // The run without --sheet has to come first. Once «Опт» has been named it is remembered for
    // the supplier, and a plain run would then take it instead of the first sheet with a header.
    void takesTheFirstSheetWithAHeaderOrTheOneNamed() {
        const QString book = bookFile(QStringLiteral("beta.xlsx"), QStringLiteral("Розница"));
        const QStringList common = {"--import-prices", book, "--supplier", "Бета",
                                    "--currency",      "ue"};
        QCOMPARE(run(common).exitCode, ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 95);
        QCOMPARE(run(common + QStringList{"--sheet", "Опт"}).exitCode, ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);

        // A sheet named on the command line has to exist. The command doesn't fall back to another
        // one, and the 90 from the run before stays.
        const Run missing = run(common + QStringList{"--sheet", "Склад"});
        QCOMPARE(missing.exitCode, ImportRefused);
        QCOMPARE(missing.err,
                 QStringLiteral("Прайс-лист не импортирован: в книге нет листа «Склад»\n"));
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);
    }

    void usesTheRememberedSheetWhileTheBookHasIt() {
        const QStringList common = {"--supplier", "Бета", "--currency", "ue"};
        const QString first = bookFile(QStringLiteral("first.xlsx"), QStringLiteral("Розница"));
        QCOMPARE(run(QStringList{"--import-prices", first, "--sheet", "Опт"} + common).exitCode,
                 ImportSucceeded);
        // Next week: the same book without --sheet takes the remembered sheet.
        QCOMPARE(run(QStringList{"--import-prices", first} + common).exitCode, ImportSucceeded);
        // 95 would mean that the remembered sheet was ignored and the first one with a header
        // taken.
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);
        // A book without that sheet is read from its first sheet with a header.
        const QString bookWithoutOpt = folder_.filePath(QStringLiteral("without.xlsx"));
        {
            XlsxFixture book(bookWithoutOpt);
            book.addSheet(QStringLiteral("Прайс"));
            book.row(0, {QStringLiteral("Товар"), QStringLiteral("Цена")});
            book.text(1, 0, QStringLiteral("Монитор LG 24MK430H"));
            book.number(1, 1, 99);
            QVERIFY(book.close());
        }
        // A remembered sheet that is missing is no reason to refuse, unlike a missing one given
        // with --sheet. The price 99 occurs in no other book here, so it shows that this file was
        // read.
        QCOMPARE(run(QStringList{"--import-prices", bookWithoutOpt} + common).exitCode,
                 ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 99);
    }

    void tellsWhenTheRememberedHeaderNoLongerFits() {
        const QStringList common = {"--supplier", "Альфа", "--currency", "ue"};
        QCOMPARE(run(QStringList{"--import-prices", alphaFile()} + common).exitCode,
                 ImportSucceeded);
        // The new first column moves the name from index 0 to 1 and the price from 1 to 2. With
        // the remembered indexes, the name would be read as the price.
        const QString changed = writeFile(QStringLiteral("changed.csv"),
                                          "Код;Наименование;Цена\nM90;Мышь Logitech M90;6\n");
        const Run result = run(QStringList{"--import-prices", changed} + common);
        QCOMPARE(result.exitCode, ImportSucceeded);
        // The changed header is told on out ahead of the counts, and the run still succeeds: it is
        // a notice and not a refusal.
        QCOMPARE(result.out,
                 QStringLiteral("Заголовок файла изменился: колонки определены заново.\n"
                                "Импортировано позиций: 1, пропущено строк: 0.\n"));
        QCOMPARE(storedPrice(QStringLiteral("m90")), 6);
    }

    void knowsItsOwnArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isImport");

        QTest::newRow("the option") << QStringList{"zelvan", "--import-prices", "a.csv"} << true;
        QTest::newRow("the option with its value")
            << QStringList{"zelvan", "--import-prices=a.csv"} << true;
        QTest::newRow("the window") << QStringList{"zelvan"} << false;
        // This name merely begins like the option. A plain prefix comparison, which would accept
        // the form with «=», would wrongly accept this one too.
        QTest::newRow("another option") << QStringList{"zelvan", "--import-pricesx"} << false;
    }

    void knowsItsOwnArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, isImport);

        QCOMPARE(IsPriceImportCommand(arguments), isImport);
    }
};

// No window is involved, so a QCoreApplication is enough. The .moc include stays below the class
// it was generated from.
QTEST_GUILESS_MAIN(TestPriceImportCommand)
#include "test_price_import_command.moc"
