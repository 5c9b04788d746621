/*
 * Checks the word search over stored price lists: the query built from typed text, which items it
 * finds, and in what order they are offered. Two stores are filled once in a temporary folder, one
 * for finding and ranking by row kind, the other for ordering offers by price across suppliers.
 * Typed text passes through WordsQuery, and SearchPrices returns either the items found or an
 * error text, which the helpers flatten into strings for comparison. The order test also shuffles
 * the result and puts it through RankFound, because the store and the ranking must agree on one
 * order.
 */
#include "price_search.h"
#include "price_store.h"
#include "search_order.h"

#include <QTemporaryDir>
#include <QTest>

// Lets the optional row travel through QTest's table; an empty one means that no row is given.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The row filled, as the window gives it.
std::optional<int> Filled(SheetRow row) {
    return RowIndex(row);
}

// Everything made here costs 10 у.е., so price cannot influence the order in the first store: only
// words, kind, length and text can.
PriceItem Item(const QString& category, const QString& model, const QString& article = {}) {
    return {category, model, 10, Currency::Ue, article};
}

// Two suppliers' lists, one with categories and one without.
const QList<PriceItem> Alpha = {
    Item("Процессоры", "Процессор Intel Core i5-12400F BOX", "BX8071512400F"),
    Item("Процессоры", "Процессор Intel Core i3-12100", "BX8071512100"),
    Item("Видеокарты", "Видеокарта Intel Arc A750 8GB"),
    Item("Видеокарты", "Видеокарта MSI GeForce RTX 4060 VENTUS 2X 8G"),
    Item("Видеокарты", "Видеокарта Palit GeForce RTX 4070"),
    Item("Жёсткие диски", "Жёсткий диск WD Blue 1 ТБ", "WD10EZEX"),
    Item("Накопители SSD", "SSD Kingston A400 480GB"),
    Item("Сетевые карты", "Сетевая карта Intel Gigabit CT"),
    Item("Мыши", "Мышь Logitech M90 USB", "910-001793"),
};
// Without categories the kind can come only from the model. The disk is spelled with a plain е
// here and with ё in Alpha, so that one search has to find both.
const QList<PriceItem> Beta = {
    Item("", "Жесткий диск Seagate Barracuda 2 ТБ"),
    Item("", "Мышь A4Tech OP-620D"),
    Item("", "Клавиатура A4Tech KR-85"),
};

// The arguments follow the field order of PriceItem, with price and currency left to the caller
// because the order tests turn on them.
PriceItem Priced(const QString& category, const QString& model, double price, Currency currency,
                 const QString& article = {}) {
    return {category, model, price, currency, article};
}

// Three suppliers' lists for the order: у.е., тенге, у.е.; one article sold by
// all three under three models.
const QList<PriceItem> OrderAlpha = {
    Priced("Кабели", "Кабель USB 2.0 AM-BM длинный", 3, Currency::Ue),
    Priced("", "Хаб USBC", 8, Currency::Ue),
    Priced("Мониторы", "Монитор LG 24MK600M", 150, Currency::Ue),
    Priced("Ноутбуки", "Ноутбук LG Gram", 900, Currency::Ue),
    Priced("Кулеры", "Кулер LGA1700", 12, Currency::Ue),
    Priced("Мониторы", "Монитор LGE 27UL550", 250, Currency::Ue),
    Priced("Накопители SSD", "SSD Kingston A400 480GB", 30, Currency::Ue),
    Priced("Накопители SSD", "SSD WD Green 1TB", 100, Currency::Ue),
    Priced("Процессоры", "Процессор AMD Ryzen 5 5600 BOX", 120, Currency::Ue, "100-100000927BOX"),
    Priced("Процессоры", "Процессор AMD Ryzen 5 7600", 200, Currency::Ue),
};
// The prices are chosen to change places with the rate. 14000 тенге are 27.72 у.е. at 505 and
// 31.11 at 450, on either side of Alpha's 30; 57000 are 112.87 and 126.67, against 115 and 120.
// The article differs from Alpha's in letter case.
const QList<PriceItem> OrderBeta = {
    Priced("", "SSD Kingston A400 480GB", 14000, Currency::Tenge),
    Priced("", "AMD Ryzen 5 5600 Box", 57000, Currency::Tenge, "100-100000927box"),
};
// The blanks around the first article are intended: it still has to count as the same article as
// Alpha's and Beta's.
const QList<PriceItem> OrderGamma = {
    Priced("", "Мониторы б/у", 50, Currency::Ue),
    Priced("Процессоры", "Процессор AMD Ryzen 5 5600 BOX, 3.5 ГГц", 115, Currency::Ue,
           " 100-100000927BOX "),
    Priced("Процессоры", "Процессор AMD Ryzen 7 5700X", 180, Currency::Ue, "100-100000926WOF"),
};

// "Бета: SSD Kingston A400 480GB" for each item.
QStringList Offers(const QList<FoundItem>& found) {
    QStringList offers;
    for (const FoundItem& each : found)
        offers += each.supplier + QStringLiteral(": ") + each.item.model;
    return offers;
}

// An error becomes one line beginning with "error: ", so a failed search shows its reason in the
// comparison and cannot pass for a search that found nothing.
QStringList Models(const std::variant<QList<FoundItem>, QString>& found) {
    QStringList models;
    if (const auto* items = std::get_if<QList<FoundItem>>(&found)) {
        for (const FoundItem& item : *items)
            models += item.item.model;
    } else {
        models += QStringLiteral("error: ") + std::get<QString>(found);
    }
    return models;
}

} // namespace

// The tests only read the two stores, so these are filled once and the slots do not depend on each
// other's order.
class TestPriceSearch : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Declared after folder_, the stores are destroyed before it, so the databases are closed when
    // the folder is deleted.
    std::unique_ptr<PriceStore> store_;
    std::unique_ptr<PriceStore> orderStore_;

private slots:
    // QTest runs this once before the other slots, and a failure here keeps them from running
    // against half-filled stores.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        store_ = std::make_unique<PriceStore>(folder_.filePath(QStringLiteral("prices.sqlite")));
        // A fixed moment keeps the lists independent of the clock.
        const QDateTime now(QDate(2026, 12, 22), QTime(9, 0));
        QVERIFY(store_->replaceList({QStringLiteral("Альфа"), Currency::Ue, now, {}, Alpha}));
        QVERIFY(store_->replaceList({QStringLiteral("Бета"), Currency::Ue, now, {}, Beta}));
        orderStore_ =
            std::make_unique<PriceStore>(folder_.filePath(QStringLiteral("order.sqlite")));
        QVERIFY(
            orderStore_->replaceList({QStringLiteral("Альфа"), Currency::Ue, now, {}, OrderAlpha}));
        QVERIFY(orderStore_->replaceList(
            {QStringLiteral("Бета"), Currency::Tenge, now, {}, OrderBeta}));
        QVERIFY(
            orderStore_->replaceList({QStringLiteral("Гамма"), Currency::Ue, now, {}, OrderGamma}));
    }

    // Closes the databases while their folder still exists; some systems refuse to delete an open
    // file.
    void cleanupTestCase() {
        store_.reset();
        orderStore_.reset();
    }

    void quotesEveryTypedWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");

        // This is SQLite FTS5 syntax: the braces limit the search to two columns, the quotes make
        // the word plain text, and the star after the quotes lets it match as the beginning of a
        // word.
        QTest::newRow("one word") << QStringLiteral("rtx")
                                  << QStringLiteral("{model article} : (\"rtx\"*)");
        QTest::newRow("words in lower case, ё as е")
            << QStringLiteral("  Жёсткий   WD ")
            << QStringLiteral("{model article} : (\"жесткий\"* AND \"wd\"*)");
        // The hyphen separates here, so the parts are looked for as two words, and both must be
        // present.
        QTest::newRow("signs between words cut them")
            << QStringLiteral("i5-12400F")
            << QStringLiteral("{model article} : (\"i5\"* AND \"12400f\"*)");
        // The lone star holds no letter or digit and yields no word. OR survives, but only as a
        // quoted word that an item must contain.
        QTest::newRow("quotes and stars are no syntax")
            << QStringLiteral("\"rtx\" OR *")
            << QStringLiteral("{model article} : (\"rtx\"* AND \"or\"*)");
        QTest::newRow("query words are words")
            << QStringLiteral("NOT NEAR AND")
            << QStringLiteral("{model article} : (\"not\"* AND \"near\"* AND \"and\"*)");
        QTest::newRow("a column filter is no syntax")
            << QStringLiteral("kind:row2 {model}")
            << QStringLiteral("{model article} : (\"kind\"* AND \"row2\"* AND \"model\"*)");
        // An empty query stands for "nothing to look for"; empty parentheses would be a syntax
        // error to FTS5.
        QTest::newRow("only signs: nothing to look for")
            << QStringLiteral("\" ^ - * ( )") << QString();
        // The words i and j are dropped silently, so they do not narrow what is found.
        QTest::newRow("words past the eighth are not looked for")
            << QStringLiteral("a b c d e f g h i j")
            << QStringLiteral("{model article} : (\"a\"* AND \"b\"* AND \"c\"* AND \"d\"* AND "
                              "\"e\"* AND \"f\"* AND \"g\"* AND \"h\"*)");
    }

    void quotesEveryTypedWord() {
        QFETCH(QString, typed);
        QFETCH(QString, query);

        QCOMPARE(WordsQuery(typed), query);
    }

    void findsAndRanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("row");
        QTest::addColumn<QStringList>("models");

        const std::optional<int> anyRow;
        // 40 begins both 4070 and 4060, and the Palit comes first because its model is shorter.
        QTest::newRow("every word begins a word anywhere in the model")
            << QStringLiteral("rtx 40") << anyRow
            << QStringList{"Видеокарта Palit GeForce RTX 4070",
                           "Видеокарта MSI GeForce RTX 4060 VENTUS 2X 8G"};
        QTest::newRow("a word inside a word is not found")
            << QStringLiteral("tx") << anyRow << QStringList{};
        QTest::newRow("Cyrillic in capitals")
            << QStringLiteral("МЫШЬ") << anyRow
            << QStringList{"Мышь A4Tech OP-620D", "Мышь Logitech M90 USB"};
        QTest::newRow("е finds ё and ё finds е, shortest first")
            << QStringLiteral("жёстк") << anyRow
            << QStringList{"Жёсткий диск WD Blue 1 ТБ", "Жесткий диск Seagate Barracuda 2 ТБ"};
        // The typed text is cut into 910 and 0017, and 0017 begins the second part of the article,
        // 001793.
        QTest::newRow("the article is searched too")
            << QStringLiteral("910-0017") << anyRow << QStringList{"Мышь Logitech M90 USB"};
        QTest::newRow("every word must match")
            << QStringLiteral("intel rtx") << anyRow << QStringList{};
        // Of equal length the model's text decides.
        QTest::newRow("processors first in the processor row")
            << QStringLiteral("intel") << Filled(SheetRow::Processor)
            << QStringList{"Процессор Intel Core i3-12100", "Процессор Intel Core i5-12400F BOX",
                           "Видеокарта Intel Arc A750 8GB", "Сетевая карта Intel Gigabit CT"};
        // Only one item is a video card. The others follow by length: 29, 30 and 34 characters.
        QTest::newRow("video cards first in the video row")
            << QStringLiteral("intel") << Filled(SheetRow::VideoCard)
            << QStringList{"Видеокарта Intel Arc A750 8GB", "Процессор Intel Core i3-12100",
                           "Сетевая карта Intel Gigabit CT", "Процессор Intel Core i5-12400F BOX"};
        QTest::newRow("network cards first in the network card row")
            << QStringLiteral("intel") << Filled(SheetRow::NetworkCard)
            << QStringList{"Сетевая карта Intel Gigabit CT", "Видеокарта Intel Arc A750 8GB",
                           "Процессор Intel Core i3-12100", "Процессор Intel Core i5-12400F BOX"};
        // The video card and the i3 are both 29 characters long, so the text decides and В sorts
        // before П. The card of 30 and the i5 of 34 follow.
        QTest::newRow("a free row puts no kind first")
            << QStringLiteral("intel") << Filled(SheetRow::FirstFree)
            << QStringList{"Видеокарта Intel Arc A750 8GB", "Процессор Intel Core i3-12100",
                           "Сетевая карта Intel Gigabit CT", "Процессор Intel Core i5-12400F BOX"};
        QTest::newRow("an SSD fits the disk row")
            << QStringLiteral("a") << Filled(SheetRow::HardDisk)
            << QStringList{"SSD Kingston A400 480GB", "Мышь A4Tech OP-620D",
                           "Клавиатура A4Tech KR-85", "Видеокарта Intel Arc A750 8GB"};
        // Kind outweighs length: the keyboard's 23 characters come before the mouse's 19.
        QTest::newRow("a list without categories fits by the model")
            << QStringLiteral("a4tech") << Filled(SheetRow::Keyboard)
            << QStringList{"Клавиатура A4Tech KR-85", "Мышь A4Tech OP-620D"};
        // The words left are intel, or and near. No model has them all, so the result is an empty
        // list, not an error.
        QTest::newRow("syntax typed finds nothing and breaks nothing")
            << QStringLiteral("\"intel\" OR NEAR(") << anyRow << QStringList{};
        QTest::newRow("nothing typed finds nothing")
            << QStringLiteral("  ") << Filled(SheetRow::Processor) << QStringList{};
    }

    void findsAndRanks() {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, row);
        QFETCH(QStringList, models);

        QCOMPARE(Models(SearchPrices(*store_, typed, row)), models);
    }

    void offersInTheOrderOfTheRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("row");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("offers");

        const std::optional<int> freeRow = Filled(SheetRow::FirstFree);
        // Хаб USBC has 8 characters against the cable's 28, yet usb is a whole word only in the
        // cable.
        QTest::newRow("whole words first, then word beginnings, though shorter")
            << QStringLiteral("usb") << freeRow << 150.0 << CompletionLimit
            << QStringList{"Альфа: Кабель USB 2.0 AM-BM длинный", "Альфа: Хаб USBC"};
        // Both rules show here. The LG monitor precedes the shorter LG laptop because of its kind,
        // and the laptop precedes the LGE monitor because a whole word outweighs the kind.
        QTest::newRow("whole words of the row's kind, other whole words, beginnings of the "
                      "kind, other beginnings")
            << QStringLiteral("lg") << Filled(SheetRow::Monitor) << 150.0 << CompletionLimit
            << QStringList{"Альфа: Монитор LG 24MK600M", "Альфа: Ноутбук LG Gram",
                           "Альфа: Монитор LGE 27UL550", "Альфа: Кулер LGA1700"};
        QTest::newRow("a free row puts no kind first: the shorter model")
            << QStringLiteral("lg") << freeRow << 150.0 << CompletionLimit
            << QStringList{"Альфа: Ноутбук LG Gram", "Альфа: Монитор LG 24MK600M",
                           "Альфа: Кулер LGA1700", "Альфа: Монитор LGE 27UL550"};
        // Both monitors are 19 characters long, so 150 goes before 250. Мониторы б/у is shorter
        // and cheaper but only begins with the typed word.
        QTest::newRow("Cyrillic capitals are whole words too; of one length the cheaper")
            << QStringLiteral("МОНИТОР") << freeRow << 150.0 << CompletionLimit
            << QStringList{"Альфа: Монитор LG 24MK600M", "Альфа: Монитор LGE 27UL550",
                           "Гамма: Мониторы б/у"};
        // The WD has 16 characters against 23 and leads at 100 у.е. The two Kingstons have the
        // same model, so 14000 / 505 = 27.72 goes before 30.
        QTest::newRow("the shorter model though dearer; then тенге cheaper at 505")
            << QStringLiteral("ssd") << Filled(SheetRow::HardDisk) << 505.0 << CompletionLimit
            << QStringList{"Альфа: SSD WD Green 1TB", "Бета: SSD Kingston A400 480GB",
                           "Альфа: SSD Kingston A400 480GB"};
        QTest::newRow("тенге dearer at 450")
            << QStringLiteral("ssd") << Filled(SheetRow::HardDisk) << 450.0 << CompletionLimit
            << QStringList{"Альфа: SSD WD Green 1TB", "Альфа: SSD Kingston A400 480GB",
                           "Бета: SSD Kingston A400 480GB"};
        // Without a usable rate there is no у.е. figure to compare, so the тенге offer goes last
        // whatever it costs.
        QTest::newRow("тенге a rate of 0 converts nothing of come after у.е.")
            << QStringLiteral("ssd") << Filled(SheetRow::HardDisk) << 0.0 << CompletionLimit
            << QStringList{"Альфа: SSD WD Green 1TB", "Альфа: SSD Kingston A400 480GB",
                           "Бета: SSD Kingston A400 480GB"};
        // The models of 26 and 27 characters come first, then the shared article at the place of
        // Alpha's 30. Beta's model has just 20, but without a category or the word Процессор it
        // does not rank with the processors and cannot pull the group up. Inside the group price
        // alone decides: 112.87, 115, 120.
        QTest::newRow("one article from three suppliers stands where its first stands, the "
                      "cheapest first")
            << QStringLiteral("ryzen") << Filled(SheetRow::Processor) << 505.0 << CompletionLimit
            << QStringList{"Альфа: Процессор AMD Ryzen 5 7600",
                           "Гамма: Процессор AMD Ryzen 7 5700X", "Бета: AMD Ryzen 5 5600 Box",
                           "Гамма: Процессор AMD Ryzen 5 5600 BOX, 3.5 ГГц",
                           "Альфа: Процессор AMD Ryzen 5 5600 BOX"};
        QTest::newRow("the тенге offer of the article last at 450")
            << QStringLiteral("ryzen") << Filled(SheetRow::Processor) << 450.0 << CompletionLimit
            << QStringList{"Альфа: Процессор AMD Ryzen 5 7600",
                           "Гамма: Процессор AMD Ryzen 7 5700X",
                           "Гамма: Процессор AMD Ryzen 5 5600 BOX, 3.5 ГГц",
                           "Альфа: Процессор AMD Ryzen 5 5600 BOX", "Бета: AMD Ryzen 5 5600 Box"};
        // Ranked alone, Beta's offer would fall behind the third place. It still takes it as the
        // cheapest of its article, so the article's offers have to be gathered before the list is
        // cut to 3.
        QTest::newRow("the article's other offers are found past the limit")
            << QStringLiteral("ryzen") << Filled(SheetRow::Processor) << 505.0 << 3
            << QStringList{"Альфа: Процессор AMD Ryzen 5 7600",
                           "Гамма: Процессор AMD Ryzen 7 5700X", "Бета: AMD Ryzen 5 5600 Box"};
    }

    // The store's order is the ranking's, whatever order the items come in.
    void offersInTheOrderOfTheRules() {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, row);
        QFETCH(double, rate);
        QFETCH(int, limit);
        QFETCH(QStringList, offers);

        const auto found = SearchPrices(*orderStore_, typed, row, limit, rate);
        // Checked first, because std::get throws when the search returned an error text.
        QVERIFY(std::holds_alternative<QList<FoundItem>>(found));
        QList<FoundItem> items = std::get<QList<FoundItem>>(found);
        QCOMPARE(Offers(items), offers);
        // Turning the items round shows that RankFound does not lean on the order it is given.
        std::reverse(items.begin(), items.end());
        RankFound(items, typed, row, rate);
        QCOMPARE(Offers(items), offers);
    }

    // Compares the whole item, so a price, currency or category lost on the way through the store
    // shows up here.
    void givesTheItemWithItsSupplierAndPrice() {
        const auto found = SearchPrices(*store_, QStringLiteral("seagate"), std::nullopt);
        QVERIFY(std::holds_alternative<QList<FoundItem>>(found));
        QCOMPARE(std::get<QList<FoundItem>>(found),
                 QList<FoundItem>({{QStringLiteral("Бета"), Beta[0]}}));
    }

    void stopsAtTheLimit_data() {
        QTest::addColumn<std::optional<int>>("row");

        // The search is limited both with and without a kind to put first, since the kind must not
        // add items beyond the limit.
        QTest::newRow("without a kind") << std::optional<int>();
        QTest::newRow("with a kind") << Filled(SheetRow::Processor);
    }

    void stopsAtTheLimit() {
        QFETCH(std::optional<int>, row);

        // Four models in the store contain intel, so the limit really cuts. An error would count
        // as one line and fail as well.
        QCOMPARE(Models(SearchPrices(*store_, QStringLiteral("intel"), row, 3)).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestPriceSearch)
#include "test_price_search.moc"
