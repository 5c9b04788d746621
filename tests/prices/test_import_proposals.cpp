/*
 * Checks the guesses made before an import: the currency of the prices, the supplier named in the
 * title rows or in the file's name, and the supplier proposed from these together with the known
 * ones. The tabled checks come in pairs, a _data slot that fills the rows and a slot of the same
 * name that Qt Test runs once per row. The helpers in the unnamed namespace build the lists in
 * memory, so no file or store is opened. Rows and mapping travel together, and the mapping's
 * header line must match the line the helper gave the header.
 */
#include "import_proposals.h"

#include <QTest>

// Test columns hold their values by meta-type, so the types passed to addColumn and QFETCH below
// are declared to it here.
Q_DECLARE_METATYPE(std::optional<Currency>)
Q_DECLARE_METATYPE(SourceRows)
Q_DECLARE_METATYPE(ColumnMapping)
Q_DECLARE_METATYPE(QList<KnownSupplier>)

using namespace Qt::StringLiterals;

namespace {

// The line is the number in the source file, counted from 1, and not the index in the list, so
// rows may leave gaps.
SourceRow Row(int line, const QStringList& cells) {
    return {line, cells};
}

// The header on the line, the model in column 0 and the price in the given
// one, the items from the line below.
ColumnMapping HeaderAt(int line, int price = 1) {
    ColumnMapping mapping;
    mapping.headerLine = line;
    mapping.firstDataLine = line + 1;
    mapping.model = 0;
    mapping.price = price;
    return mapping;
}

// A list under the title rows, its header on the line after them.
SourceRows ListUnder(const QStringList& title,
                     const QStringList& header = {"Наименование", "Цена"}) {
    SourceRows rows;
    for (const QString& line : title)
        rows += Row(static_cast<int>(rows.size()) + 1, {line});
    rows += Row(static_cast<int>(rows.size()) + 1, header);
    rows += Row(static_cast<int>(rows.size()) + 1, {"Мышь Logitech M90", "5"});
    return rows;
}

// Without a header the supplier is known by name only: its settings hold no columns, so there is
// no layout to match.
KnownSupplier Known(const QString& name, const QStringList& header = {}, int headerLine = 1) {
    KnownSupplier supplier{name, {}};
    if (!header.isEmpty()) {
        ColumnMapping columns = HeaderAt(headerLine);
        // The header's texts and its line together make up the layout that a new file is compared
        // with.
        columns.header = header;
        supplier.settings.columns = columns;
    }
    return supplier;
}

} // namespace

// The class keeps no state between slots: each builds its own rows, so they can run alone or in
// any order.
class TestImportProposals : public QObject {
    Q_OBJECT

private slots:
    // The chosen price column is asked first and the title rows after it. A text that names both
    // currencies counts as naming neither, and an empty optional is expected when nothing decides.
    void proposesTheCurrencyTheFileNames_data() {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<ColumnMapping>("mapping");
        QTest::addColumn<std::optional<Currency>>("currency");

        // The values are wrapped because the type streamed into a row has to be exactly the
        // column's type; a bare Currency would not match std::optional<Currency>.
        const auto ue = std::optional(Currency::Ue);
        const auto tenge = std::optional(Currency::Tenge);
        const auto none = std::optional<Currency>();
        const ColumnMapping belowOneTitleRow = HeaderAt(2);
        QTest::newRow("a title in тенге over a price in тг")
            << ListUnder({"Цены в тенге"}, {"Наименование", "Цена (тг)"}) << belowOneTitleRow
            << tenge;
        QTest::newRow("a price column in тг under a title that says nothing")
            << ListUnder({"Прайс-лист"}, {"Наименование", "Цена, тг"}) << belowOneTitleRow << tenge;
        QTest::newRow("a price column with the tenge sign")
            << ListUnder({}, {"Наименование", "Цена, ₸"}) << HeaderAt(1) << tenge;
        QTest::newRow("a price column in KZT")
            << ListUnder({}, {"Наименование", "Price KZT"}) << HeaderAt(1) << tenge;
        QTest::newRow("a price column in USD")
            << ListUnder({}, {"Наименование", "Цена USD"}) << HeaderAt(1) << ue;
        QTest::newRow("a price column in у.е.")
            << ListUnder({}, {"Наименование", "Цена, у.е."}) << HeaderAt(1) << ue;
        QTest::newRow("a price column in dollars")
            << ListUnder({}, {"Наименование", "Цена, $"}) << HeaderAt(1) << ue;
        QTest::newRow("a title in USD over a price that says nothing")
            << ListUnder({"Прайс-лист, цены в USD"}) << belowOneTitleRow << ue;
        QTest::newRow("a title in тенге over a price that says nothing")
            << ListUnder({"ТОО «Альфа»", "Все цены указаны в тенге с НДС"}) << HeaderAt(3) << tenge;
        // The two disagree here: the title alone would give тенге, the column's own header gives
        // у.е.
        QTest::newRow("the price column wins over the title")
            << ListUnder({"Цены в тенге"}, {"Наименование", "Цена, у.е."}) << belowOneTitleRow
            << ue;
        // The mapping chooses column 2, so the у.е. in column 1 must not count, though it comes
        // first.
        QTest::newRow("the chosen of two price columns")
            << ListUnder({}, {"Наименование", "Цена, у.е.", "Цена, тг"}) << HeaderAt(1, 2) << tenge;
        QTest::newRow("the currency below a merged price header")
            << SourceRows{Row(1, {"Наименование", "Цена", "Цена"}), Row(2, {"", "у.е.", "тенге"}),
                          Row(3, {"Мышь", "5", "2 525"})}
            <<
            [] {
                ColumnMapping mapping = HeaderAt(1, 2);
                mapping.firstDataLine = 3;
                return mapping;
            }()
            << tenge;
        QTest::newRow("a file that says nothing")
            << ListUnder({"Прайс-лист ТОО «Гамма»"}) << belowOneTitleRow << none;
        QTest::newRow("a title that names both")
            << ListUnder({"Курс: 1 USD = 505 тг"}) << belowOneTitleRow << none;
        // The ambiguous column does not end the search: the title is still asked, and it names one
        // currency.
        QTest::newRow("a price column that names both, under a title in тенге")
            << ListUnder({"Цены в тенге"}, {"Наименование", "Цена у.е./тг"}) << belowOneTitleRow
            << tenge;
        QTest::newRow("an item's text below the header is no title")
            << ListUnder({}, {"Наименование", "Цена"}) + SourceRows{Row(4, {"Адаптер USD", "7"})}
            << HeaderAt(1) << none;
        QTest::newRow("no price column chosen, a title in тенге") << ListUnder({"Цены в тенге"}) <<
            [] {
                // A price of -1 means that no column is chosen. It must not be used as an index,
                // and the title can still answer.
                ColumnMapping mapping = HeaderAt(2);
                mapping.price = -1;
                return mapping;
            }() << tenge;
    }

    void proposesTheCurrencyTheFileNames() {
        QFETCH(SourceRows, rows);
        QFETCH(ColumnMapping, mapping);
        QFETCH(std::optional<Currency>, currency);

        QCOMPARE(ProposedCurrency(rows, mapping), currency);
    }

    // The name is expected bare, without the legal form, quotes, label, town or date around it. An
    // empty string means that no name was found.
    void findsTheSupplierInTheTitleBlock_data() {
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<QString>("supplier");

        QTest::newRow("quoted after a legal form in a list's name")
            << QStringList{"Прайс-лист ТОО \"Альфа-Компьютерс\""} << u"Альфа-Компьютерс"_s;
        QTest::newRow("in angle quotes, with a date after it")
            << QStringList{"Прайс-лист ТОО «Альфа» на 21.12.2026"} << u"Альфа"_s;
        QTest::newRow("quoted after the list's name alone")
            << QStringList{"Прайс-лист «Дельта»"} << u"Дельта"_s;
        QTest::newRow("labelled") << QStringList{"Поставщик: Гамма"} << u"Гамма"_s;
        QTest::newRow("labelled with a legal form and quotes")
            << QStringList{"Поставщик: ТОО «Гамма»"} << u"Гамма"_s;
        QTest::newRow("after a legal form, up to the town")
            << QStringList{"ТОО Бета Дистрибуция, г. Алматы"} << u"Бета Дистрибуция"_s;
        // A point cannot end the name: cutting at the first one would leave "Иванов А".
        QTest::newRow("an entrepreneur's initials keep their points")
            << QStringList{"ИП Иванов А.А. прайс на 01.01.2027"} << u"Иванов А.А."_s;
        QTest::newRow("on a later title row")
            << QStringList{"Прайс-лист", "на 02.01.2027", "Поставщик: Омега"} << u"Омега"_s;
        // Latin T and O look like the Cyrillic letters but are other characters, so a comparison
        // with the Cyrillic form alone would miss this title.
        QTest::newRow("a legal form in Latin letters")
            << QStringList{"TOO \"Sigma Group\""} << u"Sigma Group"_s;
        QTest::newRow("no name: a plain list's title")
            << QStringList{"Прайс-лист на 02.01.2027", "Цены в тенге"} << QString();
        // Quotes are not enough by themselves. They count after a legal form, a label or the
        // list's own name, as in the rows above.
        QTest::newRow("no name: a quoted text without a legal form")
            << QStringList{"Скидки на «Чёрную пятницу»"} << QString();
        QTest::newRow("no name: a label with nothing after it")
            << QStringList{"Поставщик:"} << QString();
        QTest::newRow("no title block") << QStringList{} << QString();
    }

    void findsTheSupplierInTheTitleBlock() {
        QFETCH(QStringList, title);
        QFETCH(QString, supplier);

        const int headerLine = static_cast<int>(title.size()) + 1;
        QCOMPARE(SupplierInTitle(ListUnder(title), HeaderAt(headerLine)), supplier);
    }

    // One shared string of megabytes in every title cell: read whole in each,
    // the proposals took minutes (the test's timeout).
    void readsLongTitleCellsOnlyInPart() {
        // 32 Mi characters take 64 MB in UTF-16. QString shares its data between copies, so the
        // cells of all 19 rows point to one buffer and the test's memory stays near that size.
        const QString shared(32 * 1024 * 1024, u'Ж');
        SourceRows rows;
        for (int line = 1; line < 20; ++line)
            rows += Row(line, QList<QString>(MaxColumns, shared));
        rows += Row(20, {"Поставщик: Гамма", "Цена, тг"});
        rows += Row(21, {"Наименование", "Цена"});
        QCOMPARE(SupplierInTitle(rows, HeaderAt(21)), u"Гамма"_s);
        QCOMPARE(ProposedCurrency(rows, HeaderAt(21)), std::optional(Currency::Tenge));
    }

    void theTitleBlockEndsAtTheHeader() {
        const SourceRows rows = ListUnder({}) + SourceRows{Row(4, {"Поставщик: Омега"})};
        QCOMPARE(SupplierInTitle(rows, HeaderAt(1)), QString());
    }

    // The folder and the extension are dropped, then the words for a price list, the dates, legal
    // forms and copy numbers. What remains keeps its case, and an empty result means that nothing
    // remained.
    void findsTheSupplierInTheFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("supplier");

        QTest::newRow("a word and a dotted date")
            << u"/home/shop/Прайс_Гамма_02.01.2027.xlsx"_s << u"Гамма"_s;
        // Hyphens part the words here, while in the next row one belongs to the name. Splitting at
        // each hyphen and keeping one piece would break that row.
        QTest::newRow("an English word and an ISO date")
            << u"price-gamma-2027-01-02.csv"_s << u"gamma"_s;
        QTest::newRow("a hyphenated name kept whole")
            << u"Альфа-Компьютерс прайс-лист 21.12.2026.xlsx"_s << u"Альфа-Компьютерс"_s;
        QTest::newRow("a legal form and a copy's number") << u"ТОО Бета (1).xlsx"_s << u"Бета"_s;
        QTest::newRow("two words") << u"Omega Trade pricelist 20270102.csv"_s << u"Omega Trade"_s;
        QTest::newRow("a bare name") << u"gamma.csv"_s << u"gamma"_s;
        QTest::newRow("nothing but words of a list and a date")
            << u"price_list_02.01.2027.xlsx"_s << QString();
        QTest::newRow("only numbers") << u"20270102.csv"_s << QString();
    }

    void findsTheSupplierInTheFileName() {
        QFETCH(QString, path);
        QFETCH(QString, supplier);

        QCOMPARE(SupplierInFileName(path), supplier);
    }

    // The rows fix the order of the sources: a known name from the title or the file's name, then
    // a known layout, then a new name from the title, and last a new name from the file. A known
    // supplier is returned in its stored spelling.
    void proposesTheSupplier_data() {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<int>("headerLine");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<KnownSupplier>>("known");
        QTest::addColumn<QString>("supplier");

        const QStringList gammaHeader{"Артикул", "Наименование товара", "Розница"};
        const QList<KnownSupplier> known{Known(u"Альфа"_s, {"Наименование", "Цена"}),
                                         Known(u"Гамма"_s, gammaHeader, 2)};
        const SourceRows gammaList = ListUnder({"Прайс-лист на 02.01.2027"}, gammaHeader);
        QTest::newRow("the title's name, known, in the known spelling")
            << ListUnder({"Поставщик: АЛЬФА"}) << 2 << u"list.csv"_s << known << u"Альфа"_s;
        // The layout would give Гамма, but the name in the path is known and comes first.
        QTest::newRow("the file's name, known, before a header match")
            << gammaList << 2 << u"/tmp/альфа_02.01.2027.xlsx"_s << known << u"Альфа"_s;
        QTest::newRow("the known supplier whose header the rows have")
            << gammaList << 2 << u"/tmp/price_02.01.2027.xlsx"_s << known << u"Гамма"_s;
        QTest::newRow("a header on another line is another layout")
            << ListUnder({}, gammaHeader) << 1 << u"/tmp/omega.xlsx"_s << known << u"omega"_s;
        // Альфа and Дельта have the same header on the same line. Taking the first match would be
        // a guess, so the file's name decides.
        QTest::newRow("a header several suppliers share tells none")
            << ListUnder({}) << 1 << u"/tmp/omega.csv"_s
            << known + QList<KnownSupplier>{Known(u"Дельта"_s, {"Наименование", "Цена"})}
            << u"omega"_s;
        QTest::newRow("a new supplier's title before the file's name")
            << ListUnder({"Прайс-лист ТОО «Сигма»"}) << 2 << u"/tmp/omega.csv"_s
            << QList<KnownSupplier>{} << u"Сигма"_s;
        // Сигма is not among the known suppliers, so its title does not outrank the layout that
        // points to Гамма.
        QTest::newRow("the header matches, the title names a new one")
            << ListUnder({"ТОО «Сигма»"}, gammaHeader) << 2 << u"/tmp/s.csv"_s << known
            << u"Гамма"_s;
        QTest::newRow("nothing to go by")
            << ListUnder({}) << 1 << u"/tmp/price.csv"_s << QList<KnownSupplier>{} << QString();
    }

    void proposesTheSupplier() {
        QFETCH(SourceRows, rows);
        QFETCH(int, headerLine);
        QFETCH(QString, path);
        QFETCH(QList<KnownSupplier>, known);
        QFETCH(QString, supplier);

        QCOMPARE(ProposedSupplier(rows, HeaderAt(headerLine), path, known), supplier);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc include
// after it is required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestImportProposals)
#include "test_import_proposals.moc"
