/*
 * Builds small lists of rows in memory and follows them through the steps of an import: a column
 * name gives a role or a currency, DetectMapping picks the header line and the columns from the
 * rows, and MapItems uses that mapping to turn the rows below the header into price items. Rows it
 * can't use come back with a line and a reason, while a list with nothing usable is refused as a
 * whole with a QString. Columns count from 0 but lines from 1, and lines are those of the source,
 * so they may have gaps. Most mappings start from ModelAndPrice and are then adjusted.
 */
#include "import_mapping.h"

#include <QTest>

// The optionals need their own declarations: "no role" and "no currency" are expected values in
// the tables below, not absent ones.
Q_DECLARE_METATYPE(std::optional<ColumnRole>)
Q_DECLARE_METATYPE(std::optional<Currency>)
Q_DECLARE_METATYPE(SourceRows)
Q_DECLARE_METATYPE(SourceRow)
Q_DECLARE_METATYPE(ColumnMapping)
Q_DECLARE_METATYPE(Currency)

namespace {

// The line is given by hand and is not the index in the list; a jump in the numbers stands for a
// line that gave no row.
SourceRow Row(int line, const QStringList& cells) {
    return {line, cells};
}

// Takes the model first, whereas PriceItem begins with the category. The currency is fixed to Ue,
// so items imported in tenge can't be compared with it.
PriceItem Item(const QString& model, double price, const QString& category = {},
               const QString& article = {}) {
    return {category, model, price, Currency::Ue, article};
}

// Model in column 0, price in 1, header on line 1.
ColumnMapping ModelAndPrice() {
    // The category, the article and the header texts keep their defaults. Tests that need them
    // fill them in, and MapItems names a column by its letter when the header is empty.
    ColumnMapping mapping;
    mapping.headerLine = 1;
    mapping.firstDataLine = 2;
    mapping.model = 0;
    mapping.price = 1;
    return mapping;
}

} // namespace

class TestImportMapping : public QObject {
    Q_OBJECT

private slots:
    // A name may be in Russian or English, in either case, shortened or with words around it. The
    // names are UTF-8 literals, used both in the row's title and, converted, as the input.
    void roleOfColumnName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<ColumnRole>>("role");

        const auto model = std::optional(ColumnRole::Model);
        const auto price = std::optional(ColumnRole::Price);
        const auto category = std::optional(ColumnRole::Category);
        const auto article = std::optional(ColumnRole::Article);
        for (const char* name :
             {"Наименование", "НАИМЕНОВАНИЕ ТОВАРА", "Наименование товара", "Наим. товара",
              "Модель", "Название", "Товар", "Номенклатура", "Продукт", "Продукция", "Описание",
              "Name", "Model", "Product name", "Description"})
            QTest::addRow("%s names the model", name) << QString::fromUtf8(name) << model;
        // A currency after the word does not hide the role, and "Розница" or "Retail" is enough
        // without a word for price.
        for (const char* name : {"Цена", "Цена, у.е.", "Цена (тг)", "Цена, тг", "Розничная цена",
                                 "Розница", "Цена розн.", "Розн. цена", "Оптовая цена", "РРЦ",
                                 "Стоимость", "Стоим., тг", "Price", "PRICE USD", "Retail", "Cost"})
            QTest::addRow("%s names the price", name) << QString::fromUtf8(name) << price;
        // "Группа товаров" contains the word that names a model when it stands alone; the word for
        // the group has to win.
        for (const char* name : {"Категория", "Группа товаров", "Раздел", "Category", "Group"})
            QTest::addRow("%s names the category", name) << QString::fromUtf8(name) << category;
        // "Код товара" is the same kind of clash: "Товар" alone is the model, but here the code
        // decides.
        for (const char* name :
             {"Артикул", "Арт.", "Код", "Код товара", "SKU", "Part number", "Партномер", "Article"})
            QTest::addRow("%s names the article", name) << QString::fromUtf8(name) << article;
        // These columns are common in price lists and must stay without a role, as must an empty
        // name.
        for (const char* name : {"№", "Кол-во", "Наличие", "Гарантия", ""})
            QTest::addRow("'%s' names nothing", name)
                << QString::fromUtf8(name) << std::optional<ColumnRole>();
    }

    void roleOfColumnName() {
        QFETCH(QString, name);
        QFETCH(std::optional<ColumnRole>, role);

        QCOMPARE(RoleOfColumnName(name), role);
    }

    void currencyOfColumnName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<Currency>>("currency");

        // Ue stands for the dollar spellings as well: USD, the sign and the inflected word all
        // give it.
        const auto ue = std::optional(Currency::Ue);
        const auto tenge = std::optional(Currency::Tenge);
        QTest::newRow("у.е. with points") << QStringLiteral("Цена, у.е.") << ue;
        QTest::newRow("уе without points") << QStringLiteral("Цена уе") << ue;
        QTest::newRow("USD") << QStringLiteral("Price USD") << ue;
        QTest::newRow("dollar sign") << QStringLiteral("Цена, $") << ue;
        QTest::newRow("доллары") << QStringLiteral("Цена в долларах") << ue;
        QTest::newRow("тенге") << QStringLiteral("Цена, тенге") << tenge;
        QTest::newRow("тг in brackets") << QStringLiteral("Цена (тг)") << tenge;
        // The currency is found without any word for price. The second row of a two-row header
        // relies on this, as its cells may hold nothing else.
        QTest::newRow("KZT") << QStringLiteral("KZT") << tenge;
        QTest::newRow("tenge sign") << QStringLiteral("Цена ₸") << tenge;
        QTest::newRow("no currency") << QStringLiteral("Цена") << std::optional<Currency>();
        // "у" is also an ordinary preposition, so the first letter of "у.е." must not be enough.
        QTest::newRow("у alone is no currency")
            << QStringLiteral("Цена у поставщика") << std::optional<Currency>();
    }

    void currencyOfColumnName() {
        QFETCH(QString, name);
        QFETCH(std::optional<Currency>, currency);

        QCOMPARE(CurrencyOfColumnName(name), currency);
    }

    // Each row gives the source rows, the currency of the import and the mapping expected. Roles
    // left unset in the mapping are checked too: they must stay undetected.
    void detectsHeaderAndColumns_data() {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<ColumnMapping>("mapping");

        ColumnMapping plain = ModelAndPrice();
        plain.header = {QStringLiteral("Наименование"), QStringLiteral("Цена")};
        QTest::newRow("a header on the first line")
            << SourceRows{Row(1, plain.header), Row(2, {"Мышь", "5"})} << Currency::Ue << plain;

        ColumnMapping belowTitle;
        belowTitle.headerLine = 4;
        belowTitle.firstDataLine = 5;
        belowTitle.article = 0;
        belowTitle.model = 1;
        belowTitle.category = 2;
        belowTitle.price = 3;
        belowTitle.header = {QStringLiteral("Код"), QStringLiteral("Товар"),
                             QStringLiteral("Группа"), QStringLiteral("Цена")};
        // The title speaks of both goods and prices, but in one cell. A header needs the model and
        // the price in columns of their own.
        QTest::newRow("a header below a title and a date, all four roles")
            << SourceRows{Row(1, {"Прайс-лист ТОО «Альфа»: цены на товары"}),
                          Row(2, {"на 12.05.2026"}), Row(4, belowTitle.header),
                          Row(5, {"A1", "Мышь", "Мыши", "5"})}
            << Currency::Ue << belowTitle;

        ColumnMapping title = ModelAndPrice();
        title.headerLine = 2;
        title.firstDataLine = 3;
        title.header = {QStringLiteral("Наименование"), QStringLiteral("Цена")};
        // A merged cell arrives as the same text in every column it covers. Both cells could then
        // name a model or a price, and only the repetition tells them from a header.
        QTest::newRow("a title merged over the columns is no header")
            << SourceRows{Row(1, {"Товары и цены", "Товары и цены"}), Row(2, title.header),
                          Row(3, {"Мышь", "5"})}
            << Currency::Ue << title;

        ColumnMapping fuller = ModelAndPrice();
        fuller.headerLine = 2;
        fuller.firstDataLine = 3;
        fuller.article = 2;
        fuller.header = {QStringLiteral("Наименование"), QStringLiteral("Цена"),
                         QStringLiteral("Артикул")};
        QTest::newRow("of two header rows the one with more roles")
            << SourceRows{Row(1, {"Товар", "Цена"}), Row(2, fuller.header),
                          Row(3, {"Мышь", "5", "M-1"})}
            << Currency::Ue << fuller;

        // The article stays unset: "Модель", passed over for the model, is not given another role.
        ColumnMapping preferred;
        preferred.headerLine = 1;
        preferred.firstDataLine = 2;
        preferred.model = 1;
        preferred.price = 2;
        preferred.header = {QStringLiteral("Модель"), QStringLiteral("Наименование"),
                            QStringLiteral("Цена"), QStringLiteral("Цена опт")};
        // Column 1 wins over column 0 by its name, not its place. For the price, column 2 is taken
        // before "Цена опт" in column 3.
        QTest::newRow("Наименование before Модель, the first of two plain prices")
            << SourceRows{Row(1, preferred.header), Row(2, {"M90", "Мышь M90", "5", "4"})}
            << Currency::Ue << preferred;

        ColumnMapping tenge = ModelAndPrice();
        tenge.price = 2;
        tenge.header = {QStringLiteral("Наименование"), QStringLiteral("Цена, у.е."),
                        QStringLiteral("Цена, тг")};
        // Columns 1 and 2 both name a price. The import is in tenge, so column 2 is taken though
        // column 1 comes first.
        QTest::newRow("the price column in the import's currency")
            << SourceRows{Row(1, tenge.header), Row(2, {"Мышь", "5", "2400"})} << Currency::Tenge
            << tenge;

        ColumnMapping twoRows;
        twoRows.headerLine = 3;
        twoRows.firstDataLine = 5;
        twoRows.model = 0;
        twoRows.price = 2;
        twoRows.header = {QStringLiteral("Наименование"), QStringLiteral("Цена"),
                          QStringLiteral("Цена")};
        QTest::newRow("a merged price header over the currencies in a second row")
            << SourceRows{Row(1, {"Прайс", "Прайс", "Прайс"}), Row(3, twoRows.header),
                          Row(4, {"Наименование", "у.е.", "тенге"}), Row(5, {"Мышь", "5", "2400"})}
            << Currency::Tenge << twoRows;
    }

    void detectsHeaderAndColumns() {
        QFETCH(SourceRows, rows);
        QFETCH(Currency, currency);
        QFETCH(ColumnMapping, mapping);

        const std::optional<ColumnMapping> detected = DetectMapping(rows, currency);
        // Checked before the optional is dereferenced below; QVERIFY leaves the test when it is
        // empty.
        QVERIFY(detected);
        // The fields are compared one by one so that a failure names the one that differs.
        QCOMPARE(detected->headerLine, mapping.headerLine);
        QCOMPARE(detected->firstDataLine, mapping.firstDataLine);
        QCOMPARE(detected->model, mapping.model);
        QCOMPARE(detected->price, mapping.price);
        QCOMPARE(detected->category, mapping.category);
        QCOMPARE(detected->article, mapping.article);
        QCOMPARE(detected->header, mapping.header);
    }

    void findsNoHeader_data() {
        QTest::addColumn<SourceRows>("rows");

        // The header needs both a model and a price; a quantity does not count as one, even with
        // numbers below it.
        QTest::newRow("a model column without a price column")
            << SourceRows{Row(1, {"Наименование", "Количество"}), Row(2, {"Мышь", "5"})};
        // The header stands one row past the limit, behind HeaderSearchRows rows of data. The
        // lambda is called on the spot because the number of rows depends on that constant.
        QTest::newRow("a header below the rows looked at") << [] {
            SourceRows rows;
            for (int line = 1; line <= HeaderSearchRows; ++line)
                rows.append(Row(line, {"Мышь", "5"}));
            rows.append(Row(HeaderSearchRows + 1, {"Наименование", "Цена"}));
            return rows;
        }();
        QTest::newRow("no rows") << SourceRows{};
    }

    void findsNoHeader() {
        QFETCH(SourceRows, rows);

        QVERIFY(!DetectMapping(rows, Currency::Ue));
    }

    // Gives one row to each rule for reading a cell. Rows 2 and 8 become items, and the other six
    // are skipped, each for its own text or reason.
    void mapsRowsToItems() {
        ColumnMapping mapping = ModelAndPrice();
        mapping.category = 2;
        mapping.article = 3;
        const SourceRows rows = {
            Row(1, {"Наименование", "Цена", "Группа", "Код"}),
            Row(2, {"  Мышь\tLogitech\nM90 ", "1 234,50", "Мыши", " 910-001793 "}),
            Row(3, {"Клавиатура", "по запросу", "Клавиатуры"}),
            Row(5, {"", "12", "Кабели"}),
            Row(6, {"Монитор", "-5", "Мониторы"}),
            Row(7, {"Сканер", "", "Сканеры"}),
            Row(8, {"Коврик", "$3", "Коврики"}),
            Row(9, {"Кабель", "12 34 5", "Кабели"}),
            Row(10, {"Вентилятор", QString::fromUtf16(u"1\0 234", 6), "Вентиляторы"}),
        };
        const auto mapped = MapItems(rows, mapping, Currency::Ue);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        QCOMPARE(items.items,
                 QList<PriceItem>({Item("Мышь Logitech M90", 1234.5, "Мыши", "910-001793"),
                                   Item("Коврик", 3, "Коврики")}));
        // Eight rows lie below the header and two were imported. The header itself is not counted,
        // since it comes before firstDataLine.
        QCOMPARE(items.skipped, 6);
        QStringList texts;
        // SkippedRowText puts "строка N: " before the reason; the reason in the row itself does
        // not contain the line.
        for (const SkippedRow& row : items.skippedRows)
            texts += SkippedRowText(row);
        QCOMPARE(texts, QStringList({"строка 3: цена «по запросу»", "строка 5: нет наименования",
                                     "строка 6: отрицательная цена «-5»", "строка 7: нет цены",
                                     "строка 9: цена «12 34 5»", "строка 10: цена «1 234»"}));
    }

    void listsEverySkippedRowUpToTheBound_data() {
        QTest::addColumn<qsizetype>("unreadable");
        // The cast gives the value exactly the type of the column, which Qt Test checks as the
        // data is streamed in.
        QTest::newRow("more than a short report names") << qsizetype(NamedProblems + 3);
        QTest::newRow("as many as are listed") << ListedSkippedRows;
        QTest::newRow("more than are listed") << ListedSkippedRows + 2;
    }

    void listsEverySkippedRowUpToTheBound() {
        QFETCH(qsizetype, unreadable);

        SourceRows rows = {Row(1, {"Наименование", "Цена"}), Row(2, {"Мышь", "5"})};
        for (int line = 3; line < 3 + unreadable; ++line)
            rows.append(Row(line, {"Товар", "звоните"}));
        const auto mapped = MapItems(rows, ModelAndPrice(), Currency::Ue);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        // The count covers the rows past the bound too; just the list of reasons is cut off.
        QCOMPARE(items.skipped, unreadable);
        const qsizetype listed = std::min(unreadable, ListedSkippedRows);
        QCOMPARE(items.skippedRows.size(), listed);
        QCOMPARE(items.skippedRows.front(), (SkippedRow{3, QStringLiteral("цена «звоните»")}));
        QCOMPARE(items.skippedRows.back().line, 3 + listed - 1);
    }

    // The bound is MaxModelLength for the model, the category, the article and the price alike.
    // The messages spell it out as 500, so these texts must change along with the constant.
    void boundsTheTextOfEachCell_data() {
        QTest::addColumn<SourceRow>("row");
        QTest::addColumn<QString>("reason"); // empty: imported

        const QString longest(MaxModelLength, u'Ж');
        const QString tooLong = longest + u'Ж';
        QTest::newRow("a model of the longest")
            << Row(3, {longest, "5", longest, longest}) << QString();
        // Blanks at the ends don't count towards the bound: the cell is five characters over it
        // and is still imported.
        QTest::newRow("a model of the longest between blanks")
            << Row(3, {"  " + longest + "\n\t ", "5"}) << QString();
        QTest::newRow("a model one character too long")
            << Row(3, {tooLong, "5"}) << QStringLiteral("наименование длиннее 500 знаков");
        QTest::newRow("a model of megabytes") << Row(3, {QString(8 * 1024 * 1024, u'Ж'), "5"})
                                              << QStringLiteral("наименование длиннее 500 знаков");
        // Cleaned, this would be just "Мышь", yet it is refused as too long. A cell far over the
        // bound is turned away for its raw length, however much of it is blank.
        QTest::newRow("a model of megabytes of blanks")
            << Row(3, {QString(8 * 1024 * 1024, u' ') + "Мышь", "5"})
            << QStringLiteral("наименование длиннее 500 знаков");
        QTest::newRow("a category too long")
            << Row(3, {"Мышь", "5", tooLong}) << QStringLiteral("категория длиннее 500 знаков");
        QTest::newRow("an article too long") << Row(3, {"Мышь", "5", "Мыши", tooLong})
                                             << QStringLiteral("артикул длиннее 500 знаков");
        // "5" and 500 zeros make 501 characters. The reason given is the length, not an unreadable
        // number.
        QTest::newRow("a price too long") << Row(3, {"Мышь", "5" + QString(MaxModelLength, u'0')})
                                          << QStringLiteral("цена длиннее 500 знаков");
    }

    void boundsTheTextOfEachCell() {
        QFETCH(SourceRow, row);
        QFETCH(QString, reason);

        ColumnMapping mapping = ModelAndPrice();
        mapping.category = 2;
        mapping.article = 3;
        const auto mapped =
            MapItems({Row(1, {"Наименование", "Цена"}), Row(2, {"Коврик", "3"}), row}, mapping,
                     Currency::Ue);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        if (reason.isEmpty()) {
            QCOMPARE(items.items.size(), 2);
            // Both accepted models are exactly as long as the bound once their outer blanks are
            // gone.
            QCOMPARE(items.items.back().model.size(), MaxModelLength);
        } else {
            QCOMPARE(items.items.size(), 1);
            QCOMPARE(items.skippedRows, QList<SkippedRow>({{3, reason}}));
        }
    }

    // One shared string in every cell: cleaned again in each, it took minutes
    // (the test's timeout) and filled the store.
    void skipsALongTextSharedByManyCells() {
        // QString shares its data between copies, so the 2000 rows cost little memory. Copied or
        // cleaned one by one, they would come to over 8 billion characters.
        const QString shared(4 * 1024 * 1024, u'Ж');
        SourceRows rows = {Row(1, {"Наименование", "Цена"}), Row(2, {"Коврик", "3"})};
        for (int line = 3; line < 2003; ++line)
            rows.append(Row(line, {shared, "5"}));
        const auto mapped = MapItems(rows, ModelAndPrice(), Currency::Ue);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        QCOMPARE(items.items, QList<PriceItem>({Item("Коврик", 3)}));
        QCOMPARE(items.skipped, 2000);
        // Expects the last skipped row to be listed, which holds as long as ListedSkippedRows is
        // at least 2000.
        QCOMPARE(items.skippedRows.back(),
                 (SkippedRow{2002, QStringLiteral("наименование длиннее 500 знаков")}));
    }

    void boundsTheTextOfTheWholeList() {
        const QString model(MaxModelLength, u'Ж');
        const QString category(MaxModelLength, u'К');
        // The model and the category are both at their longest, so a row takes 2 * MaxModelLength
        // characters of the list's total; the price is not counted. With MaxModelLength at 500
        // that is 1000 characters a row.
        const qsizetype fitting = MaxListTextLength / (2 * MaxModelLength);
        ColumnMapping mapping = ModelAndPrice();
        mapping.category = 2;
        SourceRows rows = {Row(1, {"Наименование", "Цена", "Группа"})};
        for (int line = 2; line < 2 + fitting + 2; ++line)
            rows.append(Row(line, {model, "5", category}));
        const auto mapped = MapItems(rows, mapping, Currency::Ue);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        QCOMPARE(items.items.size(), fitting);
        // %L1 groups the digits by the default locale. Building the expected text in the same way
        // keeps the test independent of that locale.
        const QString reason =
            QStringLiteral("список длиннее %L1 знаков текста").arg(MaxListTextLength);
        // Rows past the total are skipped one by one and the items before them are kept. The casts
        // are needed because braces do not allow a qsizetype to narrow to int.
        QCOMPARE(items.skippedRows,
                 QList<SkippedRow>({{int(2 + fitting), reason}, {int(3 + fitting), reason}}));
    }

    // With no category column mapped, a row that has a model but no price is taken as a title, and
    // its text becomes the category of the rows below it until the next title. With such a column
    // mapped, the same kind of row is skipped for want of a price, as "Сканер" is above.
    void titleRowsNameTheCategoryWhereNoColumnDoes() {
        const SourceRows rows = {
            Row(1, {"Наименование", "Цена"}),
            Row(2, {"Процессоры", "", "Процессоры"}), // merged across the row
            Row(3, {"Intel Core i5-12400F", "150"}),
            Row(4, {"Мыши"}),
            Row(5, {"Logitech M90", "5"}),
        };
        const auto mapped = MapItems(rows, ModelAndPrice(), Currency::Tenge);
        QVERIFY(std::holds_alternative<MappedItems>(mapped));
        const MappedItems& items = std::get<MappedItems>(mapped);
        // Title rows are neither items nor skipped rows.
        QCOMPARE(items.skipped, 0);
        QCOMPARE(items.items.size(), 2);
        QCOMPARE(items.items[0].category, QStringLiteral("Процессоры"));
        QCOMPARE(items.items[1].category, QStringLiteral("Мыши"));
        // The currency comes from the argument to MapItems, not from the rows.
        QCOMPARE(items.items[1].currency, Currency::Tenge);
    }

    // MapItems refuses a list as a whole when no item would come out of it, and the reason depends
    // on how far the list got.
    void refusesTheList_data() {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<QString>("reason");

        // The column is named by its header text, which refusesTheList puts into the mapping.
        QTest::newRow("a price column without a single number")
            << SourceRows{Row(1, {"Наименование", "Цена"}), Row(2, {"Мышь", "по запросу"}),
                          Row(3, {"Клавиатура", "звоните"})}
            << QStringLiteral("в колонке «Цена» нет ни одного числа");
        // "-1" is a number, so the column passes that check; it is the row that fails, and the
        // message is about rows instead.
        QTest::newRow("only negative prices")
            << SourceRows{Row(1, {"Наименование", "Цена"}), Row(2, {"Мышь", "-1"})}
            << QStringLiteral("в списке нет ни одной строки с наименованием и ценой");
        QTest::newRow("nothing below the header")
            << SourceRows{Row(1, {"Наименование", "Цена"})}
            << QStringLiteral("под строкой заголовка нет ни одной строки");
    }

    void namesAColumnWithoutHeaderByItsLetter() {
        const auto mapped = MapItems({Row(2, {"Мышь", "звоните"})}, ModelAndPrice(), Currency::Ue);
        QVERIFY(std::holds_alternative<QString>(mapped));
        QCOMPARE(std::get<QString>(mapped), QStringLiteral("в колонке «B» нет ни одного числа"));
    }

    void refusesTheList() {
        QFETCH(SourceRows, rows);
        QFETCH(QString, reason);

        ColumnMapping mapping = ModelAndPrice();
        mapping.header = {QStringLiteral("Наименование"), QStringLiteral("Цена")};
        const auto mapped = MapItems(rows, mapping, Currency::Ue);
        QVERIFY(std::holds_alternative<QString>(mapped));
        QCOMPARE(std::get<QString>(mapped), reason);
    }

    // A mapping holds bare column numbers and lines, so it may be used again only where the header
    // stands on the same line with the same texts.
    void aRememberedMappingFitsOnlyTheSameHeader_data() {
        QTest::addColumn<SourceRows>("rows");
        QTest::addColumn<bool>("fits");

        // The blanks around "Цена" are ignored in the comparison.
        QTest::newRow("the same header") << SourceRows{Row(1, {"Наименование", " Цена "})} << true;
        // The new column moves the others to the right: column 0, remembered as the model, would
        // now hold the codes.
        QTest::newRow("a column added")
            << SourceRows{Row(1, {"Код", "Наименование", "Цена"})} << false;
        QTest::newRow("the header on another line")
            << SourceRows{Row(2, {"Наименование", "Цена"})} << false;
    }

    void aRememberedMappingFitsOnlyTheSameHeader() {
        QFETCH(SourceRows, rows);
        QFETCH(bool, fits);

        ColumnMapping mapping = ModelAndPrice();
        mapping.header = {QStringLiteral("Наименование"), QStringLiteral("Цена")};
        QCOMPARE(MappingFits(rows, mapping), fits);
    }

    void columnLetters_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("letters");

        QTest::newRow("first") << 0 << QStringLiteral("A");
        QTest::newRow("last single letter") << 25 << QStringLiteral("Z");
        QTest::newRow("first of two letters") << 26 << QStringLiteral("AA");
        QTest::newRow("AZ") << 51 << QStringLiteral("AZ");
        QTest::newRow("the 256th") << 255 << QStringLiteral("IV");
    }

    void columnLetters() {
        QFETCH(int, column);
        QFETCH(QString, letters);

        QCOMPARE(ColumnLetters(column), letters);
    }
};

// Needs no display, as the tests work on rows built in memory and open no files.
QTEST_GUILESS_MAIN(TestImportMapping)
#include "test_import_mapping.moc"
