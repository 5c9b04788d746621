/*
 * Runs price-list imports end to end: a test writes a CSV or XLSX file into a temporary folder,
 * passes its path to RunPriceImport, then checks the exit code, the text written to the two
 * streams and what the database holds. The database is read back through a separate PriceStore on
 * the same path. It is deleted before each test function and each data row, so these don't depend
 * on one another. Inside one test the order of imports matters, because an earlier import leaves a
 * currency, sheet and columns that a later one for the same supplier can fall back on.
 */
#include "price_fixtures.h"
#include "price_import_command.h"
#include "price_search.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What one import leaves for the caller: its exit code and the text from each stream, kept apart
// so a test can require one of them to be empty.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// One row with a numeric price and one with words in the price column, so importing it stores one
// item and skips one row.
const QByteArray AlphaCsv = "Наименование;Цена\nМышь Logitech M90;5\nКлавиатура;по запросу\n";

// A list whose header no detection reads, below a title and a blank line.
const QByteArray GammaCsv = "Прайс ТОО «Гамма»\n\n"
                            "Что продаём;Почём;Шифр;Раздел\n"
                            "Мышь Logitech M90;5;M90;Мыши\n";

PriceImportCommand Command(const QString& file, const QString& supplier,
                           std::optional<Currency> currency, const QString& sheet = {},
                           const ColumnOptions& columns = {}) {
    // The braces fill PriceImportCommand by position, so this order must match the order of its
    // members.
    return {file, supplier, currency, sheet, columns};
}

// Decodes the literal as UTF-8, since header texts here are Cyrillic. The optional result fits
// straight into a ColumnOptions member, where {} means the column was not given.
std::optional<ColumnChoice> Column(const char* value) {
    return ColumnChoiceOf(QString::fromUtf8(value));
}

} // namespace

// These types are columns of the data-driven tests, where QTest stores and fetches values by their
// meta-type.
Q_DECLARE_METATYPE(ColumnOptions)
Q_DECLARE_METATYPE(ColumnChoice)
Q_DECLARE_METATYPE(PriceItem)

class TestPriceImportCommand : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Set again by init() to the same path each time; run() and the stored...() helpers must all
    // use it to see the same data.
    QString databasePath_;

    // Returns the full path, or an empty string when the write fails.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = folder_.filePath(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    Run run(const PriceImportCommand& command,
            MessageLanguage language = MessageLanguage::Russian) const {
        Run result;
        // The streams write into the strings of result, so result is declared first and outlives
        // them.
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.exitCode = RunPriceImport(command, out, err, databasePath_, language);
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
        // The third sheet lists the same monitor at 90 instead of 95, so the stored price alone
        // tells which sheet an import read.
        book.addSheet(QStringLiteral("Опт"));
        book.row(0, {QStringLiteral("Товар"), QStringLiteral("Цена")});
        book.text(1, 0, QStringLiteral("Монитор LG 24MK430H"));
        book.number(1, 1, 90);
        return book.close() ? path : QString();
    }

    // Gives the first match for the typed text. A search that returns something other than a list
    // of items ends as nullopt, just like a search with no match, so tests search for text that
    // only one stored item fits.
    std::optional<PriceItem> storedItem(const QString& typed) const {
        PriceStore store(databasePath_);
        const auto found = SearchPrices(store, typed, std::nullopt);
        const auto* items = std::get_if<QList<FoundItem>>(&found);
        if (!items || items->isEmpty())
            return std::nullopt;
        return items->front().item;
    }

    double storedPrice(const QString& typed) const {
        const std::optional<PriceItem> item = storedItem(typed);
        // No test stores a negative price, so -1 makes a comparison fail with a readable value
        // when the item is missing.
        return item ? item->price : -1;
    }

private slots:
    // QTest calls this before each test function and again before each data row. The folder itself
    // lasts as long as the test object, so only the database has to be removed for a fresh start.
    void init() {
        QVERIFY(folder_.isValid());
        databasePath_ = folder_.filePath(QStringLiteral("prices.sqlite"));
        QFile::remove(databasePath_);
    }

    void importsAndTellsTheCounts() {
        const Run result = run(Command(alphaFile(), u"Альфа"_s, Currency::Tenge));
        QCOMPARE(result.exitCode, ImportSucceeded);
        // Rows are counted from the top of the file with the header as row 1, so the second item
        // row is reported as row 3.
        QCOMPARE(result.out, QStringLiteral("Импортировано позиций: 1, пропущено строк: 1.\n"
                                            "  строка 3: цена «по запросу»\n"));
        QCOMPARE(result.err, QString());
        PriceStore store(databasePath_);
        const auto lists = store.lists();
        QCOMPARE(std::get<QList<PriceListInfo>>(lists).front().currency, Currency::Tenge);
    }

    // Without --currency: what the file names, else the supplier's last list.
    void currencyGivenElseNamedElseTheSuppliersLast_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<std::optional<Currency>>("earlier"); // the supplier's last list
        QTest::addColumn<std::optional<Currency>>("given");
        QTest::addColumn<std::optional<Currency>>("stored"); // none: refused
        // Names tenge both in the title line and in the price header; the silent list below names
        // no currency anywhere.
        const QByteArray tenge = "Цены в тенге\nНаименование;Цена (тг)\nМышь Logitech M90;2525\n";
        const QByteArray silent = "Наименование;Цена\nМышь Logitech M90;5\n";
        const auto ue = std::optional(Currency::Ue);
        const auto tg = std::optional(Currency::Tenge);
        const std::optional<Currency> none;
        // The supplier's earlier list is in the other currency, so a stored tenge can only come
        // from the file.
        QTest::newRow("the file's tenge") << tenge << ue << none << tg;
        QTest::newRow("the file's USD")
            << QByteArray("Наименование;Цена, USD\nМышь;5\n") << tg << none << ue;
        // The file says tenge and the command says Ue: the command wins.
        QTest::newRow("--currency over the file") << tenge << none << ue << ue;
        QTest::newRow("a silent file: the supplier's last") << silent << tg << none << tg;
        QTest::newRow("a silent file of a new supplier: refused") << silent << none << none << none;
    }

    void currencyGivenElseNamedElseTheSuppliersLast() {
        QFETCH(QByteArray, list);
        QFETCH(std::optional<Currency>, earlier);
        QFETCH(std::optional<Currency>, given);
        QFETCH(std::optional<Currency>, stored);
        // Importing another file for the same supplier is what gives it a last currency; rows
        // without an earlier currency leave the supplier unknown.
        if (earlier)
            QCOMPARE(run(Command(alphaFile(), u"Альфа"_s, earlier)).exitCode, ImportSucceeded);
        const Run result = run(Command(writeFile(u"list.csv"_s, list), u"Альфа"_s, given));
        PriceStore store(databasePath_);
        const auto lists = std::get<QList<PriceListInfo>>(store.lists());
        if (!stored) {
            QCOMPARE(result.exitCode, ImportRefused);
            // The refusal has to name the option that would resolve it.
            QVERIFY2(result.err.contains(u"--currency"_s), qPrintable(result.err));
            // Holds because the refused row has no earlier import, so nothing at all may have been
            // stored.
            QVERIFY(lists.isEmpty());
            return;
        }
        QCOMPARE(result.exitCode, ImportSucceeded);
        // Still one list after two imports for one supplier: the new list replaces the old one
        // instead of standing beside it.
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.front().currency, *stored);
    }

    void refusesAFileAndLeavesTheStore() {
        QCOMPARE(run(Command(alphaFile(), u"Альфа"_s, Currency::Ue)).exitCode, ImportSucceeded);
        // Taken after the good import and before the refused one, so the later comparison covers a
        // store that has something to lose.
        const QStringList before = StoreContents(databasePath_);
        // The quote opened in row 2 never closes. The supplier is the same as before, so a partly
        // applied import would show as a changed list.
        const QString broken =
            writeFile(QStringLiteral("broken.csv"), "Наименование;Цена\n\"Мышь;5\n");
        const Run result = run(Command(broken, u"Альфа"_s, Currency::Ue));
        QCOMPARE(result.exitCode, ImportRefused);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, QStringLiteral("Прайс-лист не импортирован: строка 2: кавычка не "
                                            "закрыта до конца файла\n"));
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void takesTheFirstSheetWithAHeaderOrTheOneNamed() {
        const QString book = bookFile(QStringLiteral("beta.xlsx"), QStringLiteral("Розница"));
        // With no sheet named, the cover is passed over because it has no header, and the second
        // sheet gives 95.
        QCOMPARE(run(Command(book, u"Бета"_s, Currency::Ue)).exitCode, ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 95);
        QCOMPARE(run(Command(book, u"Бета"_s, Currency::Ue, u"Опт"_s)).exitCode, ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);

        // A sheet that was asked for but does not exist is refused, with no fallback to another
        // sheet; the price below therefore stays at 90.
        const Run missing = run(Command(book, u"Бета"_s, Currency::Ue, u"Склад"_s));
        QCOMPARE(missing.exitCode, ImportRefused);
        QCOMPARE(missing.err,
                 QStringLiteral("Прайс-лист не импортирован: в книге нет листа «Склад»\n"));
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);
    }

    void usesTheRememberedSheetWhileTheBookHasIt() {
        const QString first = bookFile(QStringLiteral("first.xlsx"), QStringLiteral("Розница"));
        QCOMPARE(run(Command(first, u"Бета"_s, Currency::Ue, u"Опт"_s)).exitCode, ImportSucceeded);
        // Next week: the same book without --sheet takes the remembered sheet.
        QCOMPARE(run(Command(first, u"Бета"_s, Currency::Ue)).exitCode, ImportSucceeded);
        // Detection from scratch would stop at the second sheet and give 95, so 90 proves that the
        // remembered name was used.
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 90);
        // A book without that sheet is read from its first sheet with a header.
        const QString bookWithoutOpt = folder_.filePath(QStringLiteral("without.xlsx"));
        {
            XlsxFixture book(bookWithoutOpt);
            book.addSheet(QStringLiteral("Прайс"));
            book.row(0, {QStringLiteral("Товар"), QStringLiteral("Цена")});
            book.text(1, 0, QStringLiteral("Монитор LG 24MK430H"));
            // A price used by neither sheet of the first book, so a leftover from the earlier
            // imports can't pass for this one.
            book.number(1, 1, 99);
            QVERIFY(book.close());
        }
        QCOMPARE(run(Command(bookWithoutOpt, u"Бета"_s, Currency::Ue)).exitCode, ImportSucceeded);
        QCOMPARE(storedPrice(QStringLiteral("монитор")), 99);
    }

    void tellsWhenTheRememberedHeaderNoLongerFits() {
        QCOMPARE(run(Command(alphaFile(), u"Альфа"_s, Currency::Ue)).exitCode, ImportSucceeded);
        // The new first column moves name and price one place to the right of where the first
        // import found them. The import must notice this, say so ahead of the counts and still
        // succeed.
        const QString changed = writeFile(QStringLiteral("changed.csv"),
                                          "Код;Наименование;Цена\nM90;Мышь Logitech M90;6\n");
        const Run result = run(Command(changed, u"Альфа"_s, Currency::Ue));
        QCOMPARE(result.exitCode, ImportSucceeded);
        QCOMPARE(result.out,
                 QStringLiteral("Заголовок файла изменился: колонки определены заново.\n"
                                "Импортировано позиций: 1, пропущено строк: 0.\n"));
        QCOMPARE(storedPrice(QStringLiteral("m90")), 6);
    }

    // What the detection misses, found by the columns a script names.
    void importsByTheColumnsGiven_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ColumnOptions>("columns");
        QTest::addColumn<PriceItem>("stored");

        // Article and category stay empty unless a column for them is given or detected.
        const PriceItem mouse{QString(), u"Мышь Logitech M90"_s, 5, Currency::Ue, QString()};
        // "Раздел" names the category: the detection finds it in the row given.
        PriceItem categorized = mouse;
        categorized.category = u"Мыши"_s;
        PriceItem fullMouse = categorized;
        fullMouse.article = u"M90"_s;
        // The options are header row, model, price, category and article. Row 3 counts the title
        // and the blank line. The category is detected although not given, but the article header
        // is not recognised, so the article stays empty here and is filled only in the next case,
        // which names it.
        QTest::newRow("letters below the header row")
            << u"gamma.csv"_s << GammaCsv << ColumnOptions{3, Column("A"), Column("b"), {}, {}}
            << categorized;
        // Spaces around a given header text are ignored as well as its case.
        QTest::newRow("header texts, case ignored")
            << u"gamma.csv"_s << GammaCsv
            << ColumnOptions{3, Column("что ПРОДАЁМ"), Column(" Почём "), Column("раздел"),
                             Column("ШИФР")}
            << fullMouse;
        // Header row 0 means there is none, so the first line is already an item. The price stands
        // before the name here, which only the given letters can tell.
        QTest::newRow("letters without a header row: every row an item")
            << u"bare.csv"_s << QByteArray("5;Мышь Logitech M90\n")
            << ColumnOptions{0, Column("B"), Column("A"), {}, {}} << mouse;
        // 24 filler lines put the header on row 25.
        QTest::newRow("a header row below the rows searched, its columns detected")
            << u"late.csv"_s
            << QByteArray("Условия поставки\n").repeated(24) +
                   "Наименование;Цена\nМышь Logitech M90;5\n"
            << ColumnOptions{25, {}, {}, {}, {}} << mouse;
        QTest::newRow("a price named where the model is detected")
            << u"half.csv"_s << QByteArray("Наименование;Почём\nМышь Logitech M90;5\n")
            << ColumnOptions{1, {}, Column("почём"), {}, {}} << mouse;
        // Two columns share the header text and differ only in the currency row beneath it.
        // Importing in tenge must pick the second, storing 2525 and not 5.
        QTest::newRow("a currency row below the header row, the import's currency taken")
            << u"rates.csv"_s
            << QByteArray("Прочее\nНаименование;Цена;Цена\n;у.е.;тенге\nМышь Logitech M90;5;2525\n")
            << ColumnOptions{2, {}, {}, {}, {}}
            << PriceItem{QString(), u"Мышь Logitech M90"_s, 2525, Currency::Tenge, QString()};
    }

    void importsByTheColumnsGiven() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(ColumnOptions, columns);
        QFETCH(PriceItem, stored);

        const QString file = writeFile(fileName, bytes);
        // The currency comes from the expected item, so each case states it once.
        const Run result = run(Command(file, u"Гамма"_s, stored.currency, {}, columns));
        // Compared first because QCOMPARE leaves the test at the first mismatch, and the error
        // text explains a failure better than the exit code.
        QCOMPARE(result.err, QString());
        // Zero skipped rows also means that titles, blank lines and the currency row are not
        // counted as skipped.
        QCOMPARE(result.out, u"Импортировано позиций: 1, пропущено строк: 0.\n"_s);
        QCOMPARE(result.exitCode, ImportSucceeded);
        // Compares the whole item, so a wrong article or category fails too; a missing item fails
        // as an empty optional.
        QCOMPARE(storedItem(u"мышь"_s), std::optional<PriceItem>(stored));
    }

    // A file no detection reads names its currency in the price column given.
    void theColumnsGivenNameTheCurrency() {
        const QString file =
            writeFile(u"tenge.csv"_s, "Что продаём;Почём, тг\nМышь Logitech M90;2525\n");
        // No currency is given and the supplier has no earlier list, so the import can succeed
        // only by reading it from the header of column B.
        const Run result =
            run(Command(file, u"Гамма"_s, std::nullopt, {}, {1, Column("A"), Column("B"), {}, {}}));
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, ImportSucceeded);
        QCOMPARE(storedItem(u"мышь"_s)->currency, Currency::Tenge);
    }

    // Letters past Z, in a book whose rows are numbered as the spreadsheet
    // shows them; the columns are remembered for the next import.
    void readsColumnsPastZAndRemembersThem() {
        const QString path = folder_.filePath(u"wide.xlsx"_s);
        {
            XlsxFixture book(path);
            book.addSheet(u"Прайс"_s);
            book.text(0, 0, u"ТОО «Дельта»"_s);
            // The fixture counts from 0: row 2 is the spreadsheet's row 3, and columns 26 and 27
            // are AA and AB. The row between title and header is left empty and must still be
            // counted.
            book.text(2, 26, u"Изделие"_s);
            book.text(2, 27, u"Сумма"_s);
            book.text(3, 26, u"Монитор LG 24MK430H"_s);
            book.number(3, 27, 95);
            QVERIFY(book.close());
        }
        const ColumnOptions columns{3, Column("AA"), Column("ab"), {}, {}};
        QCOMPARE(run(Command(path, u"Дельта"_s, Currency::Ue, {}, columns)).exitCode,
                 ImportSucceeded);
        QCOMPARE(storedPrice(u"монитор"_s), 95);
        PriceStore store(databasePath_);
        const std::optional<SupplierProfile> profile = store.profile(u"Дельта"_s);
        QVERIFY(profile);
        const std::optional<ImportSettings> remembered = profile->settings;
        QVERIFY(remembered && remembered->columns);
        // The header row is remembered counting from 1, as typed, while the columns are remembered
        // as indexes from 0.
        QCOMPARE(remembered->columns->headerLine, 3);
        QCOMPARE(remembered->columns->model, 26);
        QCOMPARE(remembered->columns->price, 27);
        // Without the options the remembered columns read the same file.
        const Run again = run(Command(path, u"Дельта"_s, Currency::Ue));
        QCOMPARE(again.err, QString());
        QCOMPARE(again.exitCode, ImportSucceeded);
    }

    void refusesColumnsTheFileDoesNotHave_data() {
        QTest::addColumn<ColumnOptions>("columns");
        QTest::addColumn<MessageLanguage>("language");
        QTest::addColumn<QString>("told");

        const auto russian = MessageLanguage::Russian;
        QTest::newRow("a header text not in the header row")
            << ColumnOptions{3, Column("Что продаём"), Column("Цена"), {}, {}} << russian
            << u"Прайс-лист не импортирован: в строке 3 нет колонки «Цена»\n"_s;
        QTest::newRow("a header text not in the header row, in English")
            << ColumnOptions{3, Column("Что продаём"), Column("Цена"), {}, {}}
            << MessageLanguage::English
            << u"Price list not imported: row 3 has no column 'Цена'\n"_s;
        QTest::newRow("a header row beyond the file")
            << ColumnOptions{40, Column("A"), Column("B"), {}, {}} << russian
            << u"Прайс-лист не импортирован: строки 40 в файле нет: последняя строка с текстом "
               u"— 4\n"_s;
        // A blank row gets the same answer as a row past the end, since neither can hold a header.
        QTest::newRow("a blank header row")
            << ColumnOptions{2, Column("A"), Column("B"), {}, {}} << russian
            << u"Прайс-лист не импортирован: строки 2 в файле нет: последняя строка с текстом "
               u"— 4\n"_s;
        // The supplier already has a remembered price column from the import that the test runs
        // first. It must not fill the gap: once columns are given, the missing one is detected or
        // the import is refused.
        QTest::newRow("no price column named or found")
            << ColumnOptions{3, Column("A"), {}, {}, {}} << russian
            << u"Прайс-лист не импортирован: не найдена колонка цены: укажите её в "
               u"--price-column\n"_s;
        // The column is given as a letter, but the message names it by its header text.
        QTest::newRow("columns that hold no prices")
            << ColumnOptions{3, Column("A"), Column("D"), {}, {}} << russian
            << u"Прайс-лист не импортирован: в колонке «Раздел» нет ни одного числа\n"_s;
    }

    void refusesColumnsTheFileDoesNotHave() {
        QFETCH(ColumnOptions, columns);
        QFETCH(MessageLanguage, language);
        QFETCH(QString, told);

        const QString file = writeFile(u"gamma.csv"_s, GammaCsv);
        // A good import comes first, so the store holds a list and remembered columns that the
        // refused import must leave untouched.
        QCOMPARE(
            run(Command(file, u"Гамма"_s, Currency::Ue, {}, {3, Column("A"), Column("B"), {}, {}}))
                .exitCode,
            ImportSucceeded);
        const QStringList before = StoreContents(databasePath_);
        const Run result = run(Command(file, u"Гамма"_s, Currency::Ue, {}, columns), language);
        QCOMPARE(result.err, told);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.exitCode, ImportRefused);
        QCOMPARE(StoreContents(databasePath_), before);
    }

    void tellsTheCountsInEnglish() {
        const Run result =
            run(Command(alphaFile(), u"Альфа"_s, Currency::Ue), MessageLanguage::English);
        // Only the counts follow the language; the line about the skipped row stays in Russian.
        QCOMPARE(result.out, u"Items imported: 1, rows skipped: 1.\n"
                             u"  строка 3: цена «по запросу»\n"_s);
    }

    void letterColumns_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<ColumnChoice>("choice");
        // A choice holds either a column index from 0 with an empty text, or -1 with the header
        // text as typed.
        QTest::newRow("A") << u"A"_s << ColumnChoice{0, {}};
        QTest::newRow("z in small letters") << u"z"_s << ColumnChoice{25, {}};
        QTest::newRow("AA") << u"AA"_s << ColumnChoice{26, {}};
        QTest::newRow("AZ") << u"AZ"_s << ColumnChoice{51, {}};
        QTest::newRow("BA") << u"BA"_s << ColumnChoice{52, {}};
        // Letters count as digits from 1 to 26, less one at the end: 1*676 + 2*26 + 3 - 1 = 730.
        // By the same rule AZ is 26 + 26 - 1 = 51.
        QTest::newRow("three letters") << u"ABC"_s << ColumnChoice{730, {}};
        // Three letters are the longest value read as a column; anything longer is looked up as a
        // header.
        QTest::newRow("four letters are a header text") << u"ABCD"_s << ColumnChoice{-1, u"ABCD"_s};
        // This letter looks like the Latin A but is a different character, so it must not become
        // column 0.
        QTest::newRow("Cyrillic letters are a header text") << u"А"_s << ColumnChoice{-1, u"А"_s};
        QTest::newRow("a digit is a header text") << u"A1"_s << ColumnChoice{-1, u"A1"_s};
    }

    void letterColumns() {
        QFETCH(QString, value);
        QFETCH(ColumnChoice, choice);
        QCOMPARE(ColumnChoiceOf(value), choice);
    }
};

QTEST_GUILESS_MAIN(TestPriceImportCommand)
#include "test_price_import_command.moc"
