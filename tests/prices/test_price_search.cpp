/*
 * Checks the price search in two steps: WordsQuery turns typed text into a full-text query, and
 * SearchPrices runs it on a store and ranks what it finds. One store is filled in initTestCase
 * with two suppliers' lists and is only read afterwards, so the tests do not depend on each
 * other's order. Results are compared as lists of model names in their exact order, because the
 * ranking by the sheet row's kind, then length, then text is part of what is tested.
 */
#include "price_search.h"
#include "price_store.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The price and currency are the same for all items, since these tests are about words, kinds and
// order.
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
// The disk is spelt with е here and with ё in Alpha, so a search for either spelling has to find
// both.
const QList<PriceItem> Beta = {
    Item("", "Жесткий диск Seagate Barracuda 2 ТБ"),
    Item("", "Мышь A4Tech OP-620D"),
    Item("", "Клавиатура A4Tech KR-85"),
};

// Flattens a search result to its model names in ranked order. An error becomes a single "error:
// ..." entry, so a failed search cannot pass for one that found nothing.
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

class TestPriceSearch : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Declared after folder_ and therefore destroyed before it, so the database is closed by the
    // time the folder is deleted. The pointer lets the store be made only after the folder is
    // known to be valid.
    std::unique_ptr<PriceStore> store_;

private slots:
    // Runs once before the tests; if a QVERIFY fails here, Qt Test runs none of them, so they can
    // rely on both lists being present.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        store_ = std::make_unique<PriceStore>(folder_.filePath(QStringLiteral("prices.sqlite")));
        const QDateTime now(QDate(2026, 12, 22), QTime(9, 0));
        QVERIFY(store_->replaceList({QStringLiteral("Альфа"), Currency::Ue, now, {}, Alpha}));
        QVERIFY(store_->replaceList({QStringLiteral("Бета"), Currency::Ue, now, {}, Beta}));
    }

    void cleanupTestCase() { store_.reset(); }

    // The expected texts are FTS5 syntax: the braces limit the search to two columns, the quotes
    // make each word plain text, and the star lets it match the beginning of a longer word.
    void quotesEveryTypedWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");

        QTest::newRow("one word") << QStringLiteral("rtx")
                                  << QStringLiteral("{model article} : (\"rtx\"*)");
        QTest::newRow("words in lower case, ё as е")
            << QStringLiteral("  Жёсткий   WD ")
            << QStringLiteral("{model article} : (\"жесткий\"* AND \"wd\"*)");
        // The hyphen splits the text in two, and AND then requires both parts, so "i5-12400F" does
        // not find every i5.
        QTest::newRow("signs between words cut them")
            << QStringLiteral("i5-12400F")
            << QStringLiteral("{model article} : (\"i5\"* AND \"12400f\"*)");
        QTest::newRow("quotes and stars are no syntax")
            << QStringLiteral("\"rtx\" OR *")
            << QStringLiteral("{model article} : (\"rtx\"* AND \"or\"*)");
        // Unquoted, these capitals would be FTS5 operators; in quotes they are ordinary words to
        // look for.
        QTest::newRow("query words are words")
            << QStringLiteral("NOT NEAR AND")
            << QStringLiteral("{model article} : (\"not\"* AND \"near\"* AND \"and\"*)");
        QTest::newRow("a column filter is no syntax")
            << QStringLiteral("kind:row2 {model}")
            << QStringLiteral("{model article} : (\"kind\"* AND \"row2\"* AND \"model\"*)");
        // An empty query means there is nothing to search for, which spares FTS5 an expression
        // without words.
        QTest::newRow("only signs: nothing to look for")
            << QStringLiteral("\" ^ - * ( )") << QString();
        // Of the ten words typed, "h" is the eighth, so "i" and "j" are dropped.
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

    // The row column is the sheet row being filled, or empty when no row is given. Items of that
    // row's kind come first; within each part shorter models lead.
    void findsAndRanks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("row");
        QTest::addColumn<QStringList>("models");

        const std::optional<int> anyRow;
        // "40" begins both 4060 and 4070. The Palit model has 33 characters and the MSI one 44, so
        // Palit leads although it was saved later.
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
        // The typed text is cut into "910" and "0017", and the second begins the article's
        // "001793".
        QTest::newRow("the article is searched too")
            << QStringLiteral("910-0017") << anyRow << QStringList{"Мышь Logitech M90 USB"};
        QTest::newRow("every word must match")
            << QStringLiteral("intel rtx") << anyRow << QStringList{};
        // Of equal length the model's text decides.
        QTest::newRow("processors first in the processor row")
            << QStringLiteral("intel") << std::optional(2)
            << QStringList{"Процессор Intel Core i3-12100", "Процессор Intel Core i5-12400F BOX",
                           "Видеокарта Intel Arc A750 8GB", "Сетевая карта Intel Gigabit CT"};
        // After the fitting kind the rest go by length alone: 29, 30 and 34 characters.
        QTest::newRow("video cards first in the video row")
            << QStringLiteral("intel") << std::optional(8)
            << QStringList{"Видеокарта Intel Arc A750 8GB", "Процессор Intel Core i3-12100",
                           "Сетевая карта Intel Gigabit CT", "Процессор Intel Core i5-12400F BOX"};
        // The two models behind the network card both have 29 characters, so their text decides
        // and "В" comes before "П".
        QTest::newRow("network cards first in the network card row")
            << QStringLiteral("intel") << std::optional(15)
            << QStringList{"Сетевая карта Intel Gigabit CT", "Видеокарта Intel Arc A750 8GB",
                           "Процессор Intel Core i3-12100", "Процессор Intel Core i5-12400F BOX"};
        // The kinds end at row 21, so row 22 has none and the order is the plain one: 29, 29, 30
        // and 34 characters.
        QTest::newRow("a free row puts no kind first")
            << QStringLiteral("intel") << std::optional(22)
            << QStringList{"Видеокарта Intel Arc A750 8GB", "Процессор Intel Core i3-12100",
                           "Сетевая карта Intel Gigabit CT", "Процессор Intel Core i5-12400F BOX"};
        // By length the A4Tech mouse with 19 characters would lead; the SSD with 23 comes first
        // only through its kind.
        QTest::newRow("an SSD fits the disk row")
            << QStringLiteral("a") << std::optional(5)
            << QStringList{"SSD Kingston A400 480GB", "Мышь A4Tech OP-620D",
                           "Клавиатура A4Tech KR-85", "Видеокарта Intel Arc A750 8GB"};
        // Beta's items have no category, so the kind must come from the model. The keyboard, 23
        // characters long, then passes the mouse with 19.
        QTest::newRow("a list without categories fits by the model")
            << QStringLiteral("a4tech") << std::optional(12)
            << QStringList{"Клавиатура A4Tech KR-85", "Мышь A4Tech OP-620D"};
        // The query becomes the words "intel", "or" and "near", which no model has together. The
        // empty list also shows that no error came back, as Models would have listed it.
        QTest::newRow("syntax typed finds nothing and breaks nothing")
            << QStringLiteral("\"intel\" OR NEAR(") << anyRow << QStringList{};
        QTest::newRow("nothing typed finds nothing")
            << QStringLiteral("  ") << std::optional(2) << QStringList{};
    }

    void findsAndRanks() {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, row);
        QFETCH(QStringList, models);

        QCOMPARE(Models(SearchPrices(*store_, typed, row)), models);
    }

    // Models drops everything but the name, so this test compares the whole found item: supplier,
    // category, price, currency and article.
    void givesTheItemWithItsSupplierAndPrice() {
        const auto found = SearchPrices(*store_, QStringLiteral("seagate"), std::nullopt);
        QVERIFY(std::holds_alternative<QList<FoundItem>>(found));
        QCOMPARE(std::get<QList<FoundItem>>(found),
                 QList<FoundItem>({{QStringLiteral("Бета"), Beta[0]}}));
    }

    // The limit has to hold both for the plain order and when a row's kind is put first.
    void stopsAtTheLimit_data() {
        QTest::addColumn<std::optional<int>>("row");

        QTest::newRow("without a kind") << std::optional<int>();
        QTest::newRow("with a kind") << std::optional(2);
    }

    void stopsAtTheLimit() {
        QFETCH(std::optional<int>, row);

        // Four models match "intel", so a limit of 3 has to cut one off. An error would give just
        // one entry and fail the comparison.
        QCOMPARE(Models(SearchPrices(*store_, QStringLiteral("intel"), row, 3)).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestPriceSearch)
#include "test_price_search.moc"
