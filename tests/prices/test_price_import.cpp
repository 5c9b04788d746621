/*
 * Checks the import of price lists as a whole: a CSV or XLSX file is written to a temporary
 * folder, imported into a store and looked up again by search. A result is either a report, with
 * the counts, the skipped rows and the settings used, or a failure with a reason. The refusal
 * tests also compare the store's full contents before and after, since an import must replace a
 * supplier's list completely or leave everything as it was. The last tests feed the settings
 * remembered from one import into the next.
 */
#include "price_fixtures.h"
#include "price_import.h"
#include "price_search.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

Q_DECLARE_METATYPE(Currency)

namespace {

// Given as the time of each import here, and expected back unchanged in the store's lists.
const QDateTime Monday(QDate(2026, 12, 21), QTime(9, 30));
const QDateTime Tuesday(QDate(2026, 12, 22), QTime(10, 0));

const QString AlphaCsv = QStringLiteral("Прайс-лист ТОО «Альфа» на 21.12.2026\n"
                                        "\n"
                                        "Код;Наименование;Группа;Цена, у.е.;Цена, тг\n"
                                        "910-001793;Мышь Logitech M90;Мыши;5;2 400\n"
                                        "KR-85;Клавиатура A4Tech KR-85;Клавиатуры;7,50;3 600\n"
                                        "X1;Монитор 27\";Мониторы;по запросу;по запросу\n");

// Empty for a successful import, so comparing it with an expected reason also fails when a file is
// wrongly accepted.
QString ReasonOf(const std::variant<ImportReport, ImportFailure>& imported) {
    return std::holds_alternative<ImportFailure>(imported)
               ? std::get<ImportFailure>(imported).reason
               : QString();
}

// A header, a mouse, and rows 3 to 2002 whose model is one shared string of a
// megabyte: a 7 KB file that once put two gigabytes into the store.
QByteArray BookOfOneLongModelInManyRows() {
    // A cell of type s holds no text but an index into the shared strings: 0 and 1 are the
    // headers, 2 is the mouse and 3 the long model.
    QByteArray sheetData = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                           "<c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                           "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c>"
                           "<c r=\"B2\"><v>5</v></c></row>";
    // 2000 rows that repeat index 3, each with a valid price of 7, so the model's length is the
    // only reason to skip them.
    for (int row = 3; row <= 2002; ++row) {
        const QByteArray line = QByteArray::number(row);
        sheetData += "<row r=\"" + line + "\"><c r=\"A" + line + "\" t=\"s\"><v>3</v></c><c r=\"B" +
                     line + "\"><v>7</v></c></row>";
    }
    // The order of the entries gives their indexes, so it has to agree with the numbers in the
    // cells above.
    const QByteArray strings =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Наименование</t></si><si><t>Цена</t></si><si><t>Мышь</t></si><si><t>" +
        QByteArray(1024 * 1024, 'x') + "</t></si></sst>";
    return BookWithSheetXml(SheetXml(sheetData), strings);
}

} // namespace

// There is no shared store: each test opens its own on the path that init has cleared, and it
// closes when the test returns.
class TestPriceImport : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString databasePath_;

    // Builds a path only; the file need not exist, which the test of a missing file uses.
    QString file(const QString& name) const { return folder_.filePath(name); }

    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = file(name);
        return WriteFileBytes(path, bytes) ? path : QString();
    }

    // Fixes the time at Monday and leaves the rest to the caller. Default settings mean that the
    // separator and the columns are detected, and an empty progress means that nobody is told.
    std::variant<ImportReport, ImportFailure> import(PriceStore& store, const QString& path,
                                                     const QString& supplier, Currency currency,
                                                     const ImportSettings& settings = {},
                                                     const SaveProgress& progress = {}) {
        return ImportPriceList(store, {path, supplier, currency, settings, Monday}, progress);
    }

private slots:
    // Runs before each data row too, so a store filled by one row is not found by the next.
    void init() {
        QVERIFY(folder_.isValid());
        databasePath_ = folder_.filePath(QStringLiteral("prices.sqlite"));
        QFile::remove(databasePath_);
    }

    // One list in two encodings and two currencies. The currency decides which price column is
    // read, so the second row has to give 2400 and 3600 and not 5 and 7.5.
    void importsACsvListInEitherCurrency_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<QList<double>>("prices");

        QTest::newRow("UTF-8, in у.е.")
            << AlphaCsv.toUtf8() << Currency::Ue << QList<double>{5, 7.5};
        QTest::newRow("Windows-1251, in тенге")
            << Cp1251(AlphaCsv) << Currency::Tenge << QList<double>{2400, 3600};
    }

    void importsACsvListInEitherCurrency() {
        QFETCH(QByteArray, bytes);
        QFETCH(Currency, currency);
        QFETCH(QList<double>, prices);

        PriceStore store(databasePath_);
        // The spaces around the name must not reach the store, where the list is expected under
        // "Альфа".
        const auto imported = import(store, writeFile(QStringLiteral("alpha.csv"), bytes),
                                     QStringLiteral(" Альфа "), currency);
        QVERIFY2(std::holds_alternative<ImportReport>(imported), qPrintable(ReasonOf(imported)));
        const ImportReport& report = std::get<ImportReport>(imported);
        QCOMPARE(report.imported, 2);
        QCOMPARE(report.skipped, 1);
        // The same skipped row is told in two ways, as a sentence for reading and as a line number
        // with its reason.
        QCOMPARE(report.problems, QStringList({"строка 6: цена «по запросу»"}));
        QCOMPARE(report.skippedRows, QList<SkippedRow>({{6, QStringLiteral("цена «по запросу»")}}));
        // What was found in the file is told apart from what was asked for: readFormat names the
        // semicolon, while the settings keep the default format, so a later import with them is
        // not tied to this separator.
        QCOMPARE(report.readFormat.separator, CsvSeparator::Semicolon);
        QCOMPARE(report.settings.csv, CsvFormat());
        QCOMPARE(report.settings.columns->headerLine, 3);

        // The fields are the group, the model, the price, the currency and the article.
        const QList<PriceItem> expected = {
            {QStringLiteral("Мыши"), QStringLiteral("Мышь Logitech M90"), prices[0], currency,
             QStringLiteral("910-001793")},
            {QStringLiteral("Клавиатуры"), QStringLiteral("Клавиатура A4Tech KR-85"), prices[1],
             currency, QStringLiteral("KR-85")},
        };
        // The monitor would match "м" as well, so a single hit also shows that the skipped row was
        // not stored.
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("м"), std::nullopt)), {expected[0]});
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("kr"), std::nullopt)), {expected[1]});
        const auto lists = store.lists();
        QCOMPARE(std::get<QList<PriceListInfo>>(lists),
                 QList<PriceListInfo>({{QStringLiteral("Альфа"), Monday, currency, 2}}));
    }

    // The sentences stop at NamedProblems, while skippedRows goes on to the end and skipped counts
    // them all.
    void namesTheFirstSkippedRowsAndListsThemAll() {
        QByteArray bytes = "Наименование;Цена\nМышь;5\n";
        for (int i = 0; i < NamedProblems + 2; ++i)
            bytes += "Монитор;по запросу\n";
        PriceStore store(databasePath_);
        const auto imported = import(store, writeFile(QStringLiteral("omega.csv"), bytes),
                                     QStringLiteral("Омега"), Currency::Ue);
        QVERIFY2(std::holds_alternative<ImportReport>(imported), qPrintable(ReasonOf(imported)));
        const ImportReport& report = std::get<ImportReport>(imported);
        QCOMPARE(report.skipped, NamedProblems + 2);
        QCOMPARE(report.problems.size(), NamedProblems);
        QCOMPARE(report.problems.front(), QStringLiteral("строка 3: цена «по запросу»"));
        QCOMPARE(report.skippedRows.size(), NamedProblems + 2);
        QCOMPARE(report.skippedRows.back(),
                 (SkippedRow{NamedProblems + 4, QStringLiteral("цена «по запросу»")}));
    }

    // Rows with too long a model are skipped one by one, and the valid mouse is still imported.
    // The reason gives the limit and not the text, which would otherwise put a megabyte into each
    // message.
    void skipsAndNamesTheRowsOfALongSharedText() {
        PriceStore store(databasePath_);
        const auto imported =
            import(store, writeFile(QStringLiteral("long.xlsx"), BookOfOneLongModelInManyRows()),
                   QStringLiteral("Омега"), Currency::Ue);
        QVERIFY2(std::holds_alternative<ImportReport>(imported), qPrintable(ReasonOf(imported)));
        const ImportReport& report = std::get<ImportReport>(imported);
        QCOMPARE(report.imported, 1);
        QCOMPARE(report.skipped, 2000);
        QCOMPARE(report.problems.front(),
                 QStringLiteral("строка 3: наименование длиннее 500 знаков"));
        // Looks through the store's whole contents and not only its items, so the long text is not
        // found under another heading either.
        const QStringList stored = StoreContents(databasePath_);
        QVERIFY(std::none_of(stored.cbegin(), stored.cend(),
                             [](const QString& line) { return line.contains(u"xxxx"); }));
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("мышь"), 2)).size(), 1);
    }

    void importsAnXlsxListOnTheFirstSheetWithAHeader() {
        const QString path = file(QStringLiteral("beta.xlsx"));
        {
            // The scope ends the fixture's life before the import opens the same file.
            XlsxFixture book(path);
            book.addSheet(QStringLiteral("Обложка"));
            book.text(0, 0, QStringLiteral("ТОО «Бета», прайс на неделю"));
            book.addSheet(QStringLiteral("Прайс"));
            book.merge(0, 0, 0, 3, QStringLiteral("Прайс-лист ТОО «Бета»"));
            // The header spans two rows: the model's cell is merged downwards, and the price's is
            // merged over columns 2 and 3, which only the row below tells apart. Currency::Tenge
            // therefore has to lead to column 3.
            book.merge(2, 0, 3, 0, QStringLiteral("Наименование"));
            book.text(2, 1, QStringLiteral("Артикул"));
            book.merge(2, 2, 2, 3, QStringLiteral("Цена"));
            book.text(3, 2, QStringLiteral("у.е."));
            book.text(3, 3, QStringLiteral("тенге"));
            // A cell merged over the whole width is a group heading. It becomes the group of the
            // item below it and counts neither as imported nor as skipped.
            book.merge(4, 0, 4, 3, QStringLiteral("Процессоры"));
            // The text comes in two pieces of different formatting, which have to be joined into
            // one model.
            book.richText(5, 0,
                          {QStringLiteral("Процессор "), QStringLiteral("Intel Core i5-12400F")});
            // An article stored as a number has to come out as "12400", with no decimals or
            // exponent.
            book.number(5, 1, 12400);
            book.number(5, 2, 150.5);
            // A price kept as text is read by the same rules as in a CSV file, so "72 240,00"
            // gives 72240.
            book.text(5, 3, QStringLiteral("72 240,00"));
            QVERIFY(book.close());
        }
        PriceStore store(databasePath_);
        const auto imported = import(store, path, QStringLiteral("Бета"), Currency::Tenge);
        QVERIFY2(std::holds_alternative<ImportReport>(imported), qPrintable(ReasonOf(imported)));
        const ImportReport& report = std::get<ImportReport>(imported);
        QCOMPARE(report.imported, 1);
        QCOMPARE(report.skipped, 0);
        QCOMPARE(report.settings.sheet, QStringLiteral("Прайс"));
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("i5"), 2)),
                 QList<PriceItem>({{QStringLiteral("Процессоры"),
                                    QStringLiteral("Процессор Intel Core i5-12400F"), 72240,
                                    Currency::Tenge, QStringLiteral("12400")}}));
    }

    // Each row expects the full text of the reason, so a file refused for another cause than the
    // intended one fails the test.
    void refusesAndLeavesTheStoreAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
        // The name promises a book, but the contents decide.
        QTest::newRow("a file named .xlsx that is no zip")
            << QStringLiteral("list.xlsx") << AlphaCsv.toUtf8()
            << QStringLiteral("файл не является книгой XLSX: это не zip-архив");
        QTest::newRow("a zip without sheets")
            << QStringLiteral("list.xlsx")
            << ZipOf({{"xl/workbook.xml", "<workbook><sheets/></workbook>"},
                      {"xl/_rels/workbook.xml.rels", "<Relationships/>"}})
            << QStringLiteral("в книге XLSX нет ни одного листа");
        QTest::newRow("an empty sheet")
            << QStringLiteral("list.xlsx") << BookWithSheetXml(SheetXml(QByteArray()))
            << QStringLiteral("лист «Лист1» пуст");
        QTest::newRow("an unbalanced quote")
            << QStringLiteral("list.csv")
            << QByteArray("Наименование;Цена\n\"Мышь;5\nКлавиатура;7\n")
            << QStringLiteral("строка 2: кавычка не закрыта до конца файла");
        // The header is found, so the column can be named in the reason. Rows without a number are
        // normally skipped one by one; here none would be left.
        QTest::newRow("no number in the price column")
            << QStringLiteral("list.csv")
            << QByteArray("Наименование;Цена\nМышь;по запросу\nКлавиатура;звоните\n")
            << QStringLiteral("в колонке «Цена» нет ни одного числа");
        QTest::newRow("no header")
            << QStringLiteral("list.csv") << QByteArray("Мышь;5\nКлавиатура;7\n")
            << QStringLiteral("не найдена строка заголовка: нужны колонки наименования "
                              "(«Наименование», «Модель», «Товар») и цены («Цена», «Стоимость»)");
        // "<row/>" has 6 bytes, and 20,000,000 of them unpack to 120,000,000, above the limit of
        // 100 MB, while the packed file stays small.
        QTest::newRow("a zip bomb")
            << QStringLiteral("list.xlsx")
            << ZipWithRepeatedEntry(BookPartsWithoutSheet(false),
                                    {sheetPart, "<worksheet><sheetData>", "<row/>", 20'000'000,
                                     "</sheetData></worksheet>"})
            << QStringLiteral("лист «Лист1» не читается: часть «%1» распаковывается больше чем "
                              "в 100 МБ")
                   .arg(sheetPart);
        // Three levels of ten make only 1000 characters from &c;. The size is therefore not what
        // refuses the file, but the declared document type itself.
        QTest::newRow("an entity bomb")
            << QStringLiteral("list.xlsx")
            << BookWithSheetXml("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">"
                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&c;</t>"
                                "</is></c></row></sheetData></worksheet>")
            << QStringLiteral("лист «Лист1» не читается: часть «%1» объявляет тип документа "
                              "(DOCTYPE), которого в книге XLSX не бывает")
                   .arg(sheetPart);
        // 1024 bytes repeated 99 * 1024 times make 99 MB, just under the limit for an unpacked
        // part. This way the other limit has to act, that of 4 MB of text without markup.
        QTest::newRow("a comment of 99 MB")
            << QStringLiteral("list.xlsx")
            << ZipWithRepeatedEntry(BookPartsWithoutSheet(false),
                                    {sheetPart, "<worksheet><sheetData><!--", QByteArray(1024, 'x'),
                                     99 * 1024, "--></sheetData></worksheet>"})
            << QStringLiteral("лист «Лист1» не читается: часть «%1» повреждена: в ней больше 4 "
                              "МБ текста без разметки")
                   .arg(sheetPart);
        // 501 characters are one above the limit of 500. With its only item skipped the list is
        // empty, and that is refused, since storing it would wipe the supplier's earlier list.
        QTest::newRow("only models too long")
            << QStringLiteral("list.xlsx")
            << BookWithSheetXml(SheetXml("<row r=\"1\"><c t=\"inlineStr\"><is><t>Наименование</t>"
                                         "</is></c><c t=\"inlineStr\"><is><t>Цена</t></is></c>"
                                         "</row><row r=\"2\"><c t=\"inlineStr\"><is><t>" +
                                         QByteArray(501, 'x') +
                                         "</t></is></c><c><v>5</v></c></row>"))
            << QStringLiteral("в списке нет ни одной строки с наименованием и ценой");
        QTest::newRow("an old Excel file")
            << QStringLiteral("list.xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)
            << QStringLiteral(
                   "файл в старом формате Excel (.xls): сохраните его как .xlsx или .csv");
        // The bytes are not used: the test takes the name as a sign to pass the temporary folder's
        // own path.
        QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray()
                                  << QStringLiteral("выбрана папка, а не файл");
    }

    void refusesAndLeavesTheStoreAsItWas() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);

        PriceStore store(databasePath_);
        // The store is not empty at the start, so a refused import that had already removed the
        // old list would be noticed.
        QVERIFY(std::holds_alternative<ImportReport>(
            import(store, writeFile(QStringLiteral("alpha.csv"), AlphaCsv.toUtf8()),
                   QStringLiteral("Альфа"), Currency::Ue)));
        const QStringList before = StoreContents(databasePath_);
        const QString path = name == u"folder" ? folder_.path() : writeFile(name, bytes);

        // The same supplier in the other currency, so that even a change of the profile's currency
        // alone would make the contents differ.
        const auto imported = import(store, path, QStringLiteral("Альфа"), Currency::Tenge);
        QCOMPARE(ReasonOf(imported), reason);
        QCOMPARE(StoreContents(databasePath_), before);
    }

    // The reason repeats the full path, so the expected text is built from the same one.
    void refusesAMissingFile() {
        PriceStore store(databasePath_);
        const QString path = file(QStringLiteral("missing.csv"));
        QCOMPARE(ReasonOf(import(store, path, QStringLiteral("Альфа"), Currency::Ue)),
                 QStringLiteral("нет такого файла: %1").arg(path));
    }

    void refusesAFileTooLargeUnread() {
        const QString path = file(QStringLiteral("huge.csv"));
        QFile huge(path);
        // resize sets the length without writing any contents, so the file is made quickly. One
        // byte above the limit is the smallest size to be refused.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(PriceFileMaxBytes + 1));
        huge.close();
        PriceStore store(databasePath_);
        QCOMPARE(ReasonOf(import(store, path, QStringLiteral("Альфа"), Currency::Ue)),
                 QStringLiteral("файл больше 64 МБ: это не прайс-лист"));
    }

    // The cancel comes in the middle of saving, when a part of the new list has already been
    // handled.
    void aCancelledImportStoresNothing() {
        PriceStore store(databasePath_);
        QVERIFY(std::holds_alternative<ImportReport>(
            import(store, writeFile(QStringLiteral("alpha.csv"), AlphaCsv.toUtf8()),
                   QStringLiteral("Альфа"), Currency::Ue)));
        const QStringList before = StoreContents(databasePath_);
        QByteArray large = "Наименование;Цена\n";
        for (int i = 0; i < 5000; ++i)
            large += "Мышь " + QByteArray::number(i) + ";5\n";

        // The callback lets the import go on while fewer than 3000 items are saved and stops it at
        // the first call with 3000 or more, before the 5000 are complete.
        const auto imported =
            import(store, writeFile(QStringLiteral("large.csv"), large), QStringLiteral("Альфа"),
                   Currency::Ue, {}, [](qsizetype saved, qsizetype) { return saved < 3000; });
        QVERIFY(std::holds_alternative<ImportFailure>(imported));
        QVERIFY(std::get<ImportFailure>(imported).cancelled);
        QCOMPARE(std::get<ImportFailure>(imported).reason, QStringLiteral("импорт отменён"));
        // Альфа's old list is back as a whole, and none of the new items has stayed.
        QCOMPARE(StoreContents(databasePath_), before);
    }

    // Альфа's second list has one mouse, so its earlier mouse and keyboard must both be gone.
    // Бета's list, imported between the two, must stay.
    void aNewImportReplacesTheSuppliersListAsAWhole() {
        PriceStore store(databasePath_);
        QVERIFY(std::holds_alternative<ImportReport>(
            import(store, writeFile(QStringLiteral("alpha.csv"), AlphaCsv.toUtf8()),
                   QStringLiteral("Альфа"), Currency::Ue)));
        QVERIFY(std::holds_alternative<ImportReport>(
            import(store, writeFile(QStringLiteral("beta.csv"), "Товар,Цена\nМышь Genius,4\n"),
                   QStringLiteral("Бета"), Currency::Ue)));
        const auto again = import(
            store,
            writeFile(QStringLiteral("alpha2.csv"), "Наименование;Цена\nМышь Logitech G102;9\n"),
            QStringLiteral("Альфа"), Currency::Ue);
        QVERIFY(std::holds_alternative<ImportReport>(again));

        QStringList found;
        for (const PriceItem& item : Items(SearchPrices(store, QStringLiteral("мышь"), 11)))
            found += item.model;
        QCOMPARE(found, QStringList({"Мышь Genius", "Мышь Logitech G102"}));
        QVERIFY(Items(SearchPrices(store, QStringLiteral("клавиатура"), 12)).isEmpty());
    }

    void theRememberedSettingsAreUsedWhileTheLayoutStays() {
        // The operator took the second price column and a forced separator.
        const QByteArray first = "Наименование,Цена,Цена опт\nМышь,5,4\n";
        const QByteArray sameLayout = "Наименование,Цена,Цена опт\nМышь,6,3\n";
        const QByteArray changed = "Наименование,Цена опт,Цена\nМышь,3,6\n";
        ImportSettings chosen;
        chosen.csv.separator = CsvSeparator::Comma;
        ColumnMapping columns;
        columns.headerLine = 1;
        columns.firstDataLine = 2;
        columns.model = 0;
        columns.price = 2;
        chosen.columns = columns;

        PriceStore store(databasePath_);
        const auto imported = import(store, writeFile(QStringLiteral("a.csv"), first),
                                     QStringLiteral("Альфа"), Currency::Ue, chosen);
        QVERIFY(std::holds_alternative<ImportReport>(imported));
        // Columns given by the caller are used as they are and not reported as detected.
        QVERIFY(!std::get<ImportReport>(imported).columnsDetected);
        const std::optional<SupplierProfile> profile = store.profile(QStringLiteral("Альфа"));
        QVERIFY(profile);
        const std::optional<ImportSettings> remembered = profile->settings;
        QVERIFY(remembered);
        QCOMPARE(remembered->csv.separator, CsvSeparator::Comma);
        QCOMPARE(remembered->columns->price, 2);
        // The remembered header has all columns, also the unused "Цена", so a column that moves or
        // is renamed counts as a new layout.
        QCOMPARE(remembered->columns->header, QStringList({"Наименование", "Цена", "Цена опт"}));

        QVERIFY(std::holds_alternative<ImportReport>(
            import(store, writeFile(QStringLiteral("b.csv"), sameLayout), QStringLiteral("Альфа"),
                   Currency::Ue, *remembered)));
        // Column 2 of the second file holds 3; detection would have taken column 1 and stored 6.
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("мышь"), std::nullopt)).front().price, 3);

        // The profile is read again after the second import, as a caller would do before the next
        // file.
        const auto redetected =
            import(store, writeFile(QStringLiteral("c.csv"), changed), QStringLiteral("Альфа"),
                   Currency::Ue, store.profile(QStringLiteral("Альфа"))->settings);
        QVERIFY(std::holds_alternative<ImportReport>(redetected));
        QVERIFY(std::get<ImportReport>(redetected).columnsDetected);
        // The headers have changed places, so the remembered column 2 is given up; it would have
        // stored 6. Detection takes the first price column, which now holds 3.
        QCOMPARE(Items(SearchPrices(store, QStringLiteral("мышь"), std::nullopt)).front().price, 3);
    }

    // A name of spaces is empty once trimmed. The file itself is a valid list, so the missing name
    // is the only cause of the refusal.
    void refusesANamelessSupplier() {
        PriceStore store(databasePath_);
        QCOMPARE(ReasonOf(import(store, writeFile(QStringLiteral("a.csv"), AlphaCsv.toUtf8()),
                                 QStringLiteral("  "), Currency::Ue)),
                 QStringLiteral("не указан поставщик"));
    }
};

QTEST_GUILESS_MAIN(TestPriceImport)
#include "test_price_import.moc"
