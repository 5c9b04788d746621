/*
 * Checks how a supplier's price becomes the digits typed into a sheet cell, and which pair of
 * figures a price in either currency gives at a rate. Each test is a pair of slots: the one ending
 * in _data fills a table, and QTest runs its partner once per row. The currency test takes two
 * roads to one answer: PricesAtRate straight from the item, and a fresh sheet whose cell receives
 * PriceKeys before ConvertPrice fills in the other figure. Both have to match the table, so the
 * two ways of converting cannot drift apart unnoticed.
 */
#include "price_keys.h"

#include "currency.h"
#include "number_text.h"

#include <QTest>
#include <limits>

// QTest keeps column values as Qt meta-types, which is how a Currency gets into the table below.
Q_DECLARE_METATYPE(Currency)

class TestPriceKeys : public QObject {
    Q_OBJECT

private slots:
    void typesAPriceAsDigits_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("keys");

        QTest::newRow("a whole price has no point") << 72240.0 << QStringLiteral("72240");
        QTest::newRow("zero is one digit") << 0.0 << QStringLiteral("0");
        QTest::newRow("trailing zeros of the cents are dropped")
            << 1234.50 << QStringLiteral("1234.5");
        QTest::newRow("two decimals are kept") << 150.25 << QStringLiteral("150.25");
        QTest::newRow("a fraction below one keeps its leading zero")
            << 0.75 << QStringLiteral("0.75");
        QTest::newRow("a third decimal below five is cut") << 12.344 << QStringLiteral("12.34");
        // Rounding the double itself would give 1234.56; the decimal as written has to decide.
        QTest::newRow("a written half is rounded up, though its double lies below")
            << 1234.565 << QStringLiteral("1234.57");
        // The sum is 0.30000000000000004, which comes down to 0.30 and then loses its zero.
        QTest::newRow("a sum's binary noise is no half") << 0.1 + 0.2 << QStringLiteral("0.3");
        QTest::newRow("rounding carries into the whole part") << 9.995 << QStringLiteral("10");
        QTest::newRow("rounding carries past every digit") << 99.999 << QStringLiteral("100");
        QTest::newRow("less than half a cent is zero") << 0.004 << QStringLiteral("0");
        QTest::newRow("half a cent is a cent") << 0.005 << QStringLiteral("0.01");
        QTest::newRow("a large price has all its digits, no exponent")
            << 1e15 << QStringLiteral("1000000000000000");
        // QString() compares equal to an empty string, so "no keys" may come back as either.
        QTest::newRow("a negative price has no keys") << -5.0 << QString();
        QTest::newRow("infinity has no keys")
            << std::numeric_limits<double>::infinity() << QString();
        QTest::newRow("NaN has no keys") << std::numeric_limits<double>::quiet_NaN() << QString();
    }

    void typesAPriceAsDigits() {
        QFETCH(double, price);
        QFETCH(QString, keys);
        QCOMPARE(PriceKeys(price), keys);
    }

    void pricesInBothCurrenciesAsTheSheetWould_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<Currency>("currency");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("ue");
        QTest::addColumn<QString>("tenge");

        QTest::newRow("у.е. times the rate") << 12.5 << Currency::Ue << QStringLiteral("150")
                                             << QStringLiteral("12.5") << QStringLiteral(" 1875");
        // 1000 / 505.12 = 1.9797, rounded to 1.98. The leading blank is part of a converted
        // figure; the supplier's own has none.
        QTest::newRow("тенге over the rate, to the cent")
            << 1000.0 << Currency::Tenge << QStringLiteral("505.12") << QStringLiteral(" 1.98")
            << QStringLiteral("1000");
        // 1234.57 × 2 = 2469.14. Converting the unrounded 1234.565 would give 2469.13, so the
        // conversion has to start from the keys.
        QTest::newRow("the figure is the keys' rounding of the supplier's")
            << 1234.565 << Currency::Ue << QStringLiteral("2") << QStringLiteral("1234.57")
            << QStringLiteral(" 2469.14");
        QTest::newRow("a rate of 0 converts no у.е.")
            << 12.5 << Currency::Ue << QStringLiteral("0") << QStringLiteral("12.5") << QString();
        QTest::newRow("an empty rate converts no тенге")
            << 1000.0 << Currency::Tenge << QString() << QString() << QStringLiteral("1000");
        QTest::newRow("тенге worth less than a cent convert to nothing")
            << 1.0 << Currency::Tenge << QStringLiteral("505") << QString() << QStringLiteral("1");
        QTest::newRow("a product past the price limit converts to nothing")
            << 1e14 << Currency::Ue << QStringLiteral("150") << QStringLiteral("100000000000000")
            << QString();
    }

    // The figures are the ones the sheet's row shows once the item's keys are
    // typed into its cell and converted.
    void pricesInBothCurrenciesAsTheSheetWould() {
        QFETCH(double, price);
        QFETCH(Currency, currency);
        QFETCH(QString, rate);
        QFETCH(QString, ue);
        QFETCH(QString, tenge);

        const Amount prices =
            PricesAtRate({{}, QStringLiteral("model"), price, currency, {}}, TextToNumber(rate));
        QCOMPARE(prices, (Amount{ue, tenge}));
        if (TextToNumber(rate) == 0)
            return; // the sheet writes 0 тенге at a rate of 0; the list shows none
        PriceSheet sheet = StartSheet();
        sheet.header.rate = rate;
        constexpr int row = RowIndex(SheetRow::Case);
        // Only the cell of the item's own currency is filled; the other figure must come from
        // ConvertPrice.
        sheet.rows[row].price.in(currency) = PriceKeys(price);
        ConvertPrice(sheet, row, currency);
        QCOMPARE(sheet.rows[row].price, prices);
    }
};

QTEST_GUILESS_MAIN(TestPriceKeys)
#include "test_price_keys.moc"
